#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/render/SceneDrawer.h"
#include "platform/scene/Math.h"

namespace qt {

class GameObject;
class PointerRouter;
struct Backend;

// A script fault: the line and what is wrong; the program stops with exit status 2.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs console scripts against the game, one command a line, and writes the state dump. Fingers (`tap`, `drag`,
// `pointer`) go through the scene's pointer router exactly as the window's mouse does, in either backend.
class Console {
 public:
  // Serves the restarts the game asks for after a frame (Engine::restartScene) as well as after a command.
  Console(Engine& engine, Game& game, Backend& backend) : engine_(engine), game_(game), backend_(backend) {
    engine_.restartScene = [this] { ServeRestart(); };
  }
  ~Console() { engine_.restartScene = nullptr; }
  // Runs every line of the file; throws ScriptError naming the line.
  void RunFile(const std::string& path);
  // Runs one command (line number for messages).
  void Run(const std::string& line, int lineNumber = 0);
  // The whole state as the dump writes it.
  nlohmann::ordered_json Dump() const;
  void WriteDump(const std::string& path) const;
  // Advances the game by whole frames of the fixed step; the backend's window events are handled after each.
  void Frames(long n);
  // Starts the scene again when the game asked for it (Application::RequestRestart).
  void ServeRestart();

  double frameTime = 1.0 / 60.0;
  // The longest run one `advance` or `frames` line may ask for: a game day (a longer run is several lines).
  double mostSeconds = 24 * 3600;
  // The prefs file, so `restart` and `reload` reopen the same store.
  std::function<void()> reopenStore;
  // What draws the frames (none headless): the dump lists the labels it found too long for their box.
  const SceneDrawer* drawer = nullptr;

 private:
  // `mostSeconds` in frames.
  long MostFrames() const;
  // A selected object and the selector's own words, for messages.
  struct Selected {
    GameObject* object;
    std::string text;
  };
  Selected Select(const std::vector<std::string>& words, size_t& at) const;
  GameObject* SelectObject(const std::vector<std::string>& words, size_t& at) const;
  PointerRouter& Pointer() const;
  // A surface pixel where a press reaches `s` before anything else (skipping `ignore`, the object being dragged);
  // throws with the reason when a finger could not reach it.
  Vec2 Reach(const Selected& s, const GameObject* ignore = nullptr) const;
  void Tap(const Selected& s);
  // Press on `from`, move over a few frames, release on `onto` where it is by then (or at the pixel `to`).
  void Drag(const Selected& from, const Selected* onto, Vec2 to);
  void Restart(bool notify);

  Engine& engine_;
  Game& game_;
  Backend& backend_;
  // The close notification went out since the scene started.
  bool closed_ = false;
};

// The creatures of the five environments as the dump writes them, with their state and their place in the lists.
nlohmann::ordered_json DumpWorld();
// The idle pool: each list's count, and its order by the instances' places in allDinos.
nlohmann::ordered_json DumpPool();
// What the game asked of the platform: web pages opened, vibrations, notifications, shares and what became of them.
nlohmann::ordered_json DumpPlatform(const Engine& engine);

}  // namespace qt
