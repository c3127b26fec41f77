#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qt {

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

  std::string version = "0.1.0";
  // The platform the game runs on ("Linux", later "Android" or "iOS").
  std::string operatingSystem = "Linux";
  std::string cacheFolder = "/tmp";
  // Web addresses opened, in order (headless runs record them; the window opens them).
  std::vector<std::string> openedUrls;
  std::function<void(const std::string&)> openUrl;
  void OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    if (openUrl) openUrl(url);
  }
  int vibrations = 0;
  void Vibrate() { ++vibrations; }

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
