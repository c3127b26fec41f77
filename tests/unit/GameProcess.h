#pragma once
// The real program as a separate process, for what only the command line shows: exit status and messages.
#include <string>

namespace qt::test {

// Runs the program headless with `args`; returns its exit status and what it wrote to stderr.
int RunGame(const std::string& args, std::string& err);
// Runs the script text headless in `dir` (store p.db, dump dump.json there); returns the exit status.
int RunScript(const std::string& script, const std::string& dir, std::string& err);

}  // namespace qt::test
