#pragma once
#include <string>
#include <vector>

namespace qt {

struct Dinosaur;

// The save from the command line. Export and import run on the game started headless on its store; each returns the
// program's exit status (2 for a file or a text that cannot be used, with a message).
int ExportFromCommandLine(const std::string& file);
int ImportFromCommandLine(const std::string& file);
// Lists the store's backups (`choice` empty) or restores backup number `choice` of that list, the store backed up
// first. Runs without the game.
int RestoreFromCommandLine(const std::string& storePath, const std::string& choice,
                           const std::vector<Dinosaur>& catalogue);

}  // namespace qt
