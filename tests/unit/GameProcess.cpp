/*
 * Runs the game's binary as a child process and reports how it ended. RunScript writes the script
 * and builds the arguments, RunGame waits for the process and reads its stderr back from a file,
 * and StartGame does the spawning. Whoever calls StartGame directly must wait for the process and
 * check for -1, which means that it was not started.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "TestGame.h"

extern char** environ;

namespace qt::test {

pid_t StartGame(const std::vector<std::string>& args, const std::string& errFile, const std::string& preload) {
  std::vector<std::string> all = {QT_GAME_BINARY, "--headless"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, so nothing may be added to it from here on; the
  // same holds for `env` below.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (!preload.empty()) {
    // The loader splits LD_PRELOAD at spaces: the library goes in under a name without any.
    static const std::string folder = TempDir();
    const std::string link = folder + "/" + std::to_string(std::hash<std::string>{}(preload)) + ".so";
    std::error_code made;
    // The link's name is a hash of the library's path, so a second start with the same library
    // finds the link already there. The error code keeps that from throwing.
    std::filesystem::create_symlink(preload, link, made);
    env.push_back("LD_PRELOAD=" + link);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

std::string ShellWord(const std::string& s) {
  std::string w = "'";
  // A quote closes the word, adds an escaped quote and opens the word again: it's becomes
  // 'it'\''s'.
  for (char c : s) w += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return w + "'";
}

int RunGame(const std::vector<std::string>& args, std::string& err) {
  const std::string errFile = TempDir() + "/stderr.txt";
  const pid_t pid = StartGame(args, errFile);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  std::ifstream in(errFile);
  err.assign((std::istreambuf_iterator<char>(in)), {});
  // An exit status is 0 to 255, so -1 stands apart as "ended by a signal".
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunScript(const std::string& script, const std::string& dir, std::string& err,
              const std::vector<std::string>& more) {
  std::ofstream(dir + "/script.txt") << script;
  std::vector<std::string> args = {"--prefs",           dir + "/p.db", "--script",
                                   dir + "/script.txt", "--dump",      dir + "/dump.json"};
  args.insert(args.end(), more.begin(), more.end());
  return RunGame(args, err);
}

}  // namespace qt::test
