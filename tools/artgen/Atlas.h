#pragma once
#include "Content.h"
#include "Sprites.h"

#include <string>
#include <vector>

// Packs the sprites already written to `spritesDir` into pages under `outDir`, one set of pages for each group of
// sprites the game draws together, and writes `outDir`/atlases.json saying where each sprite landed. Pictures larger
// than a UI piece fill the screen on their own and stay single files.
void WriteAtlases(const Content& content, const std::vector<SpriteJob>& jobs, const std::string& spritesDir,
                  const std::string& outDir);
