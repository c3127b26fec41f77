/*
 * Chooses the cache folder and passes pause and quit notices to listeners, which are kept under an
 * owner pointer so that one Unsubscribe removes all of an owner's entries.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <cstdlib>

namespace qt {

std::string DefaultCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // An empty variable counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/quarrytail";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.cache/quarrytail";
}

void Application::Subscribe(const void* owner, std::function<void(bool)> onPause, std::function<void()> onQuit) {
  listeners_.push_back({owner, std::move(onPause), std::move(onQuit)});
}

void Application::Unsubscribe(const void* owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Calling from a copy lets a listener subscribe or unsubscribe without disturbing the loop.
  auto listeners = listeners_;
  for (auto& l : listeners)
    if (l.pause) l.pause(paused);
}

void Application::NotifyQuit() {
  auto listeners = listeners_;
  for (auto& l : listeners)
    if (l.quit) l.quit();
}

}  // namespace qt
