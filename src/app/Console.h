#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/scene/Math.h"

namespace qt {

class GameObject;

// A script fault: the line and what is wrong; the program stops with exit status 2.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs console scripts against the game, one command a line, and writes the state dump.
class Console {
 public:
  Console(Engine& engine, Game& game) : engine_(engine), game_(game) {}
  // Runs every line of the file; throws ScriptError naming the line.
  void RunFile(const std::string& path);
  // Runs one command (line number for messages).
  void Run(const std::string& line, int lineNumber = 0);
  // The whole state as the dump writes it.
  nlohmann::ordered_json Dump() const;
  void WriteDump(const std::string& path) const;
  // Advances the game by whole frames of the fixed step.
  void Frames(long n);

  // Window runs draw each frame and may take screenshots.
  std::function<bool(const std::string&)> screenshot;
  // Called after every frame (the window pumps its events and paces frames here).
  std::function<void()> afterFrame;
  double frameTime = 1.0 / 60.0;
  // The prefs file, so `restart` and `reload` reopen the same store.
  std::function<void()> reopenStore;
  // Called once a restarted scene is running (the window makes its pointer router again).
  std::function<void()> afterRestart;
  // Window runs: a raw pointer press, move or release at a point of the 1080 x 1920 reference layout.
  std::function<void(const std::string& action, Vec2 reference)> pointer;

 private:
  GameObject* Select(const std::vector<std::string>& words, size_t& at) const;
  // Where an object shows, in reference pixels: its collider's centre, else its position.
  Vec2 ReferencePoint(const GameObject* o) const;
  void PointerDrag(GameObject* from, GameObject* onto);
  void Restart(bool notify);

  Engine& engine_;
  Game& game_;
  // The close notification went out since the scene started.
  bool closed_ = false;
};

// The roster of the five environments as the dump writes it.
nlohmann::ordered_json DumpWorld();
// The idle pool counts.
nlohmann::ordered_json DumpPool();

}  // namespace qt
