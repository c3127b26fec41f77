/*
 * Gives tests a throwaway copy of the real content, a way to edit its JSON, and the message of a
 * start that stops on it. A test spoils the copy first and then starts the game on that same
 * folder.
 */
#include "ContentFixture.h"

#include <filesystem>
#include <fstream>

#include "TestGame.h"

namespace qt::test {

std::string ContentCopy() {
  const std::string dir = TempDir() + "/content";
  std::filesystem::copy(ContentDir(), dir, std::filesystem::copy_options::recursive);
  return dir;
}

void Edit(const std::string& file, const std::function<void(nlohmann::ordered_json&)>& change) {
  nlohmann::ordered_json j;
  {
    // The inner block closes the input stream before the same path is opened for writing below.
    std::ifstream in(file);
    j = nlohmann::ordered_json::parse(in);
  }
  change(j);
  std::ofstream(file) << j.dump(1);
}

nlohmann::ordered_json& Child(nlohmann::ordered_json& node, const std::string& name) {
  // On a node without children, the lookup adds a null entry, the loop finds nothing to visit and
  // the throw follows.
  for (auto& ch : node["children"])
    if (ch["name"] == name) return ch;
  throw std::invalid_argument("no child " + name);
}

std::string StartFault(const std::string& contentDir) {
  try {
    TestGame game({}, contentDir);
  } catch (const ContentError& e) {
    return e.what();
  }
  // Only ContentError becomes a return value; an exception of another type goes on to the calling
  // test.
  return {};
}

}  // namespace qt::test
