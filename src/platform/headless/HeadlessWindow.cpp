/*
 * Paces headless frames by sleeping until one frame length after the previous call woke.
 */
#include "platform/headless/HeadlessWindow.h"

#include <thread>

namespace qt {

void HeadlessWindow::Pace(int fps) {
  const auto frame = std::chrono::microseconds(1000000 / fps);
  std::this_thread::sleep_until(lastFrame_ + frame);
  lastFrame_ = std::chrono::steady_clock::now();
}

}  // namespace qt
