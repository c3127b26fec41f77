// libFuzzer target: one content file replaced by the input, then the whole start (content read, scene built from the
// layout). A fault must end as a ContentError; anything else is a finding.
//   input: the file's path under content/ on the first line, its text after it
#include <filesystem>
#include <fstream>
#include <string>

#include "TestGame.h"

namespace fs = std::filesystem;

namespace {

std::string& ContentCopy() {
  static std::string dir = [] {
    const std::string d = qt::test::TempDir() + "/content";
    fs::copy(qt::test::ContentDir(), d, fs::copy_options::recursive);
    return d;
  }();
  return dir;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  if (eol == std::string::npos) return 0;
  const std::string name = input.substr(0, eol);
  // Only files the content already has: the input never writes anywhere else.
  const fs::path original = fs::path(qt::test::ContentDir()) / name;
  std::error_code ec;
  if (name.empty() || !fs::path(name).is_relative() || name.find("..") != std::string::npos ||
      !fs::is_regular_file(original, ec) || original.extension() != ".json")
    return 0;
  const std::string file = ContentCopy() + "/" + name;
  std::ofstream(file, std::ios::binary) << input.substr(eol + 1);
  // A fresh store each time, so an input plays the same wherever it comes in a run.
  const std::string store = ContentCopy() + "/../store";
  fs::remove_all(store);
  try {
    qt::test::TestGame game(store + "/prefs.db", ContentCopy());
  } catch (const qt::ContentError&) {}
  std::ofstream(file, std::ios::binary) << ReadFile(original.string());
  return 0;
}
