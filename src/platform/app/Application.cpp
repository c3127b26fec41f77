#include "platform/app/Application.h"

#include <algorithm>

namespace qt {

void Application::Subscribe(const void* owner, std::function<void(bool)> onPause, std::function<void()> onQuit) {
  listeners_.push_back({owner, std::move(onPause), std::move(onQuit)});
}

void Application::Unsubscribe(const void* owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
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
