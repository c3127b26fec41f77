#pragma once
#include <cstddef>
#include <deque>
#include <set>
#include <string>

namespace qt {

// The debug log: the last lines, kept in memory for the dump, so that a long session holds no more than these; every
// line is echoed to stdout with --log.
class Log {
 public:
  // How many of the latest lines are kept.
  static constexpr size_t kKept = 10000;
  // Appends one line.
  void Write(std::string line);
  // Appends the line unless WriteOnce already wrote the same line since the log was made.
  void WriteOnce(const std::string& line);
  // The last kKept lines written since the log was made or cleared, in order.
  const std::deque<std::string>& Lines() const { return lines_; }
  // Whether a line equal to `line` was written.
  bool Contains(const std::string& line) const;
  // Counts the lines that start with `prefix`.
  int CountPrefix(const std::string& prefix) const;
  void Clear() { lines_.clear(); }
  bool echo = false;

 private:
  std::deque<std::string> lines_;
  std::set<std::string> once_;
};

}  // namespace qt
