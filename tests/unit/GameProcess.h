#pragma once
// The real program as a separate process, for what only the command line shows: exit status and messages. Arguments
// go to it as they are, through no shell, so a path may hold spaces or quotes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace qt::test {

// Starts the program headless with `args`, its output to /dev/null and its errors to `errFile`, with `preload` put
// into it when given; the process id.
pid_t StartGame(const std::vector<std::string>& args, const std::string& errFile = "/dev/null",
                const std::string& preload = {});
// `s` as one word of a shell command line, spaces, quotes and all.
std::string ShellWord(const std::string& s);
// Runs the program headless with `args`; returns its exit status and what it wrote to stderr.
int RunGame(const std::vector<std::string>& args, std::string& err);
// Runs the script text headless in `dir` (store p.db, dump dump.json there), with `more` arguments; returns the exit
// status.
int RunScript(const std::string& script, const std::string& dir, std::string& err,
              const std::vector<std::string>& more = {});

}  // namespace qt::test
