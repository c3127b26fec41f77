#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qt {

// The player's own folder for the game's temporary files: "$XDG_CACHE_HOME/quarrytail", else ~/.cache/quarrytail.
std::string DefaultCacheFolder();

// Application services and notifications: paused (minimised or focus lost), resumed, closed.
class Application {
 public:
  // Listens for pause/resume and close; `owner` identifies the listener for Unsubscribe.
  void Subscribe(const void* owner, std::function<void(bool paused)> onPause, std::function<void()> onQuit);
  void Unsubscribe(const void* owner);

  // Delivers a pause (true) or resume (false) notification to every listener, once per change.
  void NotifyPause(bool paused);
  // Delivers the close notification.
  void NotifyQuit();
  bool paused() const { return paused_; }
  // Asks the main loop to stop after this frame.
  void Quit() { quitRequested = true; }
  bool quitRequested = false;
  // Asks the front end to end the scene once the player's action is over, run `between` while no scene runs (it
  // may rewrite the store), and start the scene again on the same store.
  void RequestRestart(std::function<void()> between) {
    restartRequested = true;
    betweenScenes = std::move(between);
  }
  bool restartRequested = false;
  std::function<void()> betweenScenes;

  // The build's version.
  std::string version = QT_VERSION;
  // The platform the game runs on ("Linux", later "Android" or "iOS").
  std::string operatingSystem = "Linux";
  // The folder for temporary files: the player's own, never one that others can write into.
  std::string cacheFolder = DefaultCacheFolder();
  // Web addresses opened, in order: both backends record them, the window opens them.
  std::vector<std::string> openedUrls;
  std::function<void(const std::string&)> openUrl;
  void OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    if (openUrl) openUrl(url);
  }
  // Vibrations asked for: counted by both backends, felt as a shake of the window.
  int vibrations = 0;
  std::function<void()> vibrate;
  void Vibrate() {
    ++vibrations;
    if (vibrate) vibrate();
  }
  // Desktop notifications asked for, as "title: text" in order: both backends record them, the window shows them.
  std::vector<std::string> notifications;
  std::function<void(const std::string&, const std::string&)> notify;
  void Notify(const std::string& title, const std::string& text) {
    notifications.push_back(title + ": " + text);
    if (notify) notify(title, text);
  }

 private:
  struct Listener {
    const void* owner;
    std::function<void(bool)> pause;
    std::function<void()> quit;
  };
  std::vector<Listener> listeners_;
  bool paused_ = false;
};

}  // namespace qt
