/*
 * Runs each of the two asset generators twice on the same content, into separate temporary
 * folders, and compares the results byte for byte. RunTool fills a folder, FilesIn turns it into a
 * map the test can compare, and TempDir deletes it at the end of the loop pass.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace assets;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quarrytail-assets-XXXXXX").string();
    // mkdtemp writes the unique suffix over the XXXXXX in place, so it needs the string's own
    // writable buffer.
    path = mkdtemp(pattern.data());
  }
  // Runs on an early return from a failed ASSERT as well, so a failing run leaves no folder
  // behind.
  ~TempDir() { fs::remove_all(path); }
};

// The art generator also packs its atlases, into a folder inside the output so they are compared too.
int RunTool(const std::string& tool, const fs::path& out) {
  std::string cmd = "\"" + tool + "\" --content \"" + ContentDir().string() + "\" --out \"" + out.string() + "\"";
  if (tool == QT_ARTGEN) cmd += " --atlases \"" + (out / "atlases").string() + "\"";
  return std::system(cmd.c_str());
}

std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir))
    if (f.is_regular_file()) files[fs::relative(f.path(), dir).string()] = ReadBytes(f.path());
  return files;
}

}  // namespace

TEST(Determinism, TwoGenerationRunsProduceIdenticalFiles) {
  for (const std::string tool : {QT_ARTGEN, QT_SOUNDGEN}) {
    SCOPED_TRACE(tool);
    TempDir a, b;
    ASSERT_EQ(RunTool(tool, a.path), 0);
    ASSERT_EQ(RunTool(tool, b.path), 0);
    auto first = FilesIn(a.path), second = FilesIn(b.path);
    ASSERT_FALSE(first.empty());
    if (tool == QT_ARTGEN) {
      ASSERT_TRUE(first.contains("atlases/atlases.json")) << "no atlases written";
    }
    // Equal counts, together with finding each first-run name in the second run, prove that both
    // runs wrote the same set of files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
      auto other = second.find(name);
      ASSERT_NE(other, second.end()) << name << " only in the first run";
      // Comparing inside EXPECT_TRUE keeps the raw file contents out of the failure message.
      EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
  }
}
