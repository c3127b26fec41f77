#pragma once
#include <optional>
#include <string>

#include "platform/app/Backend.h"

namespace qt {

// The window backend: an SDL2 window for events and pacing, drawing sprites from `assetsDir`/sprites and text
// with the font file `fontSetting` (empty: the game's rounded font as fontconfig finds it), SDL2_mixer sound from
// `assetsDir`/sounds, capture of the drawn frame, and sharing into the pictures folder and the clipboard. The window
// opens where `placementFile` says the player left it, or as the largest portrait the screen holds. Nothing, with
// `error` set, when the window cannot open.
std::optional<Backend> OpenSdlBackend(const std::string& assetsDir, const std::string& fontSetting,
                                      const std::string& placementFile, std::string& error);

}  // namespace qt
