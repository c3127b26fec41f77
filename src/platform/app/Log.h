#pragma once
#include <set>
#include <string>
#include <vector>

namespace qt {

// The debug log: every line since start, kept in memory for the dump; echoed to stdout with --log.
class Log {
 public:
  // Appends one line.
  void Write(std::string line);
  // Appends the line unless WriteOnce already wrote the same line since the log was made.
  void WriteOnce(const std::string& line);
  // Every line written since the log was made or cleared, in order.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether a line equal to `line` was written.
  bool Contains(const std::string& line) const;
  // Counts the lines that start with `prefix`.
  int CountPrefix(const std::string& prefix) const;
  void Clear() { lines_.clear(); }
  bool echo = false;

 private:
  std::vector<std::string> lines_;
  std::set<std::string> once_;
};

}  // namespace qt
