// Content that could crash, hang or overflow the game: every such fault stops the start with one message naming
// the file, the entry and the field, and the program exits with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "GameProcess.h"
#include "TestGame.h"

namespace qt {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using test::Edit;

// Reaches the node by index, as the first child of the first world root, while the expected
// messages call it world/Environments/Zoo. Reordering the real layout.json would make these cases
// spoil another node and fail on the path.
void EditZoo(const std::string& dir, const std::function<void(ordered_json&)>& change) {
  Edit(dir + "/layout.json", [&](auto& j) { change(j["world"][0]["children"][0]); });
}
// The change gets the first world node of this file, which the messages name world/EggArea.
void EditEggArea(const std::string& dir, const std::function<void(ordered_json&)>& change) {
  Edit(dir + "/layout/20-creatures.json", [&](auto& j) { change(j["world"][0]); });
}
// The change gets the first ui node of this file, which the messages name ui/BottomShops.
void EditBottomShops(const std::string& dir, const std::function<void(ordered_json&)>& change) {
  Edit(dir + "/layout/30-screens.json", [&](auto& j) { change(j["ui"][0]); });
}
// The row is a zero-based index into dinoMaster, and the messages count the same way: a change to
// row 4 is expected back as "row 4".
void EditRow(const std::string& dir, size_t row, const std::function<void(ordered_json&)>& change) {
  Edit(dir + "/dinos.json", [&](auto& j) { change(j["dinoMaster"][row]); });
}
// Creates the file or replaces all of it. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the game reads it.
void Write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

// A UI node with `levels` of children, each the only child of the one above.
std::string DeepNode(int levels) {
  // Wraps from the inside out, as text: with 2 levels the Leaf sits in a Box that sits in another
  // Box, which makes three nodes on one path.
  std::string node = R"({"name": "Leaf"})";
  for (int i = 0; i < levels; ++i) node = R"({"name": "Box", "children": [)" + node + "]}";
  return node;
}

// One fault and the pieces of the message it must cause. The name only labels a failure in the
// test output.
struct Case {
  const char* name;
  // Gets the root of a fresh copy and should put in a single fault, since the start reports one
  // message and a second fault could be the one it names.
  std::function<void(const std::string& dir)> spoil;
  std::vector<std::string> message;  // every piece must appear
};

// Each entry is started twice, once in this process and once as a program, so a new fault needs
// only a new entry here. The function gets the folder as a parameter because each case has its own
// copy.
std::vector<Case> Cases() {
  return {
      // Layout values of the wrong type or shape.
      {"a text in a rect",
       [](auto& d) { EditBottomShops(d, [](auto& n) { n["rect"][1] = "top"; }); },
       {"layout/30-screens.json", "ui/BottomShops", "\"rect\""}},
      {"a text in a position",
       [](auto& d) { EditZoo(d, [](auto& n) {
                       // The braces make a JSON array of a text and a number, so the length is
                       // right and only the type of the first value is wrong.
                       n["position"] = {"left", 0};
                     }); },
       {"layout.json", "world/Environments/Zoo", "\"position\""}},
      {"an empty position",
       [](auto& d) { EditZoo(d, [](auto& n) { n["position"] = ordered_json::array(); }); },
       {"layout.json", "world/Environments/Zoo", "\"position\""}},
      {"a text in a collider size",
       [](auto& d) { EditEggArea(d, [](auto& n) {
                       n["collider"]["size"] = {"wide", 1};
                     }); },
       {"layout/20-creatures.json", "world/EggArea", "\"collider\"", "\"size\""}},
      {"active as a text",
       [](auto& d) { EditZoo(d, [](auto& n) { n["active"] = "yes"; }); },
       {"layout.json", "world/Environments/Zoo", "\"active\"", "true or false"}},
      {"a world of nodes that is not a list",
       [](auto& d) { Write(d + "/layout/99-odd.json", R"({"world": {"name": "Rock"}})"); },
       {"layout/99-odd.json", "\"world\"", "list of nodes"}},
      {"a part of layout.json in a screen file",
       [](auto& d) { Write(d + "/layout/99-odd.json", R"({"camera": {"halfHeight": 3}})"); },
       {"layout/99-odd.json", "\"camera\"", "layout.json"}},
      {"a call with an open quote",
       [](auto& d) {
         // The escaped quote before EGG opens an argument that is never closed, so the call text
         // itself is the fault while the JSON around it stays valid.
         EditBottomShops(d, [](auto& n) { n["button"] = {{"onClick", {"UIManager._ToggleShop \"EGG"}}}; });
       },
       {"layout/30-screens.json", "ui/BottomShops", "onClick", "quote"}},
      // Layout numbers out of range: far positions trip the physics, huge floats overflow.
      {"a far position",
       [](auto& d) { EditZoo(d, [](auto& n) {
                       // 1e30 still fits in a float, so a check for float overflow alone would let
                       // it through; the message has to name the limit of 10000.
                       n["position"] = {1e30, 0};
                     }); },
       {"layout.json", "world/Environments/Zoo", "\"position\"", "10000"}},
      {"a far collider",
       [](auto& d) { EditEggArea(d, [](auto& n) {
                       // A negative value, so the limit has to hold on both sides of zero.
                       n["collider"]["offset"] = {0, -1e12};
                     }); },
       {"layout/20-creatures.json", "world/EggArea", "\"offset\""}},
      {"a rect past any screen",
       [](auto& d) { EditBottomShops(d, [](auto& n) { n["rect"][2] = 1e300; }); },
       {"layout/30-screens.json", "ui/BottomShops", "\"rect\"", "100000"}},
      {"a sprite size past a float",
       [](auto& d) { EditZoo(d, [](auto& n) { n["children"][0]["sprite"]["size"] = 1e300; }); },
       {"layout.json", "world/Environments/Zoo/Background", "\"size\""}},
      {"a font size of a billion",
       [](auto& d) {
         // Two name and value pairs in braces make a JSON object, which gives the first child a
         // text of its own. The expected path stops after the slash, so the case does not depend
         // on that child's name.
         EditBottomShops(d, [](auto& n) { n["children"][0]["text"] = {{"text", "Hi"}, {"size", 1000000000}}; });
       },
       {"layout/30-screens.json", "ui/BottomShops/", "\"size\"", "from 1 to 500"}},
      {"children thousands deep",
       [](auto& d) { Write(d + "/layout/99-deep.json", R"({"ui": [)" + DeepNode(3000) + "]}"); },
       {"layout/99-deep.json", "nested deeper than 64 levels"}},
      // Paths that are not files.
      {"a content file that is a folder",
       [](auto& d) {
         // The file goes first so that a folder can take its name: the path still exists and only
         // its kind is wrong.
         fs::remove(d + "/sounds.json");
         fs::create_directory(d + "/sounds.json");
       },
       {"sounds.json", "not a regular file"}},
      {"a layout file that is a folder",
       [](auto& d) { fs::create_directory(d + "/layout/99-odd.json"); },
       {"layout/99-odd.json", "not a regular file"}},
      // Catalogue, sound, advert and tuning numbers out of range.
      {"a negative price",
       [](auto& d) { EditRow(d, 4, [](auto& r) { r["eggCost"] = -5; }); },
       {"dinos.json", "row 4", "\"eggCost\"", "0 or more"}},
      {"a negative rate",
       [](auto& d) { EditRow(d, 2, [](auto& r) { r["moneyPerSec"] = -1; }); },
       {"dinos.json", "row 2", "\"moneyPerSec\"", "0 or more"}},
      {"a rate that wraps to a small one",
       [](auto& d) { EditRow(d, 2, [](auto& r) { r["moneyPerSec"] = 18446744073709551615ull; }); },
       {"dinos.json", "row 2", "\"moneyPerSec\""}},
      {"a float of 1e300",
       [](auto& d) { EditRow(d, 7, [](auto& r) { r["rewardWhenClicked"] = 1e300; }); },
       {"dinos.json", "row 7", "\"rewardWhenClicked\""}},
      {"a negative size",
       [](auto& d) { EditRow(d, 1, [](auto& r) { r["prefab"]["size"] = -2.4; }); },
       {"dinos.json", "row 1", "\"size\"", "above 0"}},
      {"more per environment than a pool can make",
       [](auto& d) { Edit(d + "/dinos.json", [](auto& j) { j["dinoMaxNumber"] = 2000000000; }); },
       {"dinos.json", "\"dinoMaxNumber\"", "from 1 to 100"}},
      {"a loud sound",
       [](auto& d) { Edit(d + "/sounds.json", [](auto& j) { j[1]["volume"] = 5; }); },
       {"sounds.json", "entry 1", "\"volume\"", "from 0 to 1"}},
      {"an advert of 1e300 seconds",
       [](auto& d) {
         Edit(d + "/ads.json", [](auto& j) {
           // The binding refers to the value inside the document, so the assignment changes the
           // file's content. Each unit gets the bad number, so the case does not depend on what
           // the units are called.
           for (auto& [unit, seconds] : j["localService"]["units"].items()) seconds = 1e300;
         });
       },
       {"ads.json", "\"units\""}},
      {"a negative timer",
       [](auto& d) { Edit(d + "/tuning.json", [](auto& j) { j["GameManager.defaultEggSpawnTimer"] = -1; }); },
       {"tuning.json", "GameManager.defaultEggSpawnTimer", "0 or more"}},
      {"a clip of 1e300 seconds",
       [](auto& d) {
         // Replaces the whole of anim.json, so sway is the only clip the message can name.
         Write(d + "/anim.json", R"({"clips": {"sway": {"length": 1e300, "loop": true}}, "controllers": {}})");
       },
       {"anim.json", "clip \"sway\"", "\"length\""}},
  };
}

// Judges each fault twice: in this process for the exact message, then through the real program
// for the exit status and the text on its error output.
TEST(ContentInput, EachFaultStopsTheStartWithOneMessageAndStatusTwo) {
  const std::string script = test::TempDir() + "/script.txt";
  std::ofstream(script) << "advance 1\n";
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps the faults from adding up, so the message can only come from
    // the fault just put in.
    const std::string dir = test::ContentCopy();
    c.spoil(dir);
    const std::string message = test::StartFault(dir);
    // An assertion rather than an expectation: if one fault does not stop the start, the test ends
    // here and the cases after it are not tried.
    ASSERT_FALSE(message.empty()) << "the start did not stop";
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // The pieces are looked for one by one, so their order in the message is not checked.
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
    std::string err;
    // The program gets its own preferences file in a temporary folder and the shared one-line
    // script; status 2 is the one that stands for a content fault.
    EXPECT_EQ(test::RunGame({"--content", dir, "--prefs", test::TempDir() + "/p.db", "--script", script}, err), 2);
    // The folder must follow the prefix directly, so the program has to name the faulty path in
    // full and not just the file.
    EXPECT_NE(err.find("content error: " + dir), std::string::npos) << err;
  }
}

// The counterpart of the faults above: if the real content did not start, those cases could pass
// for a reason other than their own fault.
TEST(ContentInput, TheRealContentStartsAndNotesAreAllowedInLayoutFiles) {
  const std::string dir = test::ContentCopy();
  // An extra layout file with an empty ui list adds no nodes. The _notes key must be let through,
  // although a key such as camera is refused in the same folder.
  Write(dir + "/layout/99-notes.json", R"({"_notes": ["a screen to come"], "ui": []})");
  EXPECT_EQ(test::StartFault(dir), "");
}

}  // namespace
}  // namespace qt
