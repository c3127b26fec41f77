/*
 * Keeps a bounded queue of log lines, dropping the oldest, which the searches scan in full.
 */
#include "platform/app/Log.h"

#include <algorithm>
#include <cstdio>

namespace qt {

void Log::Write(std::string line) {
  if (echo) std::printf("%s\n", line.c_str());
  if (lines_.size() == kKept) lines_.pop_front();
  lines_.push_back(std::move(line));
}

bool Log::Contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Log::CountPrefix(const std::string& prefix) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

void Log::WriteOnce(const std::string& line) {
  // The set outlives both Clear and dropped lines, so a line stays suppressed here even when
  // Contains no longer finds it.
  if (once_.insert(line).second) Write(line);
}

}  // namespace qt
