// Start-up of the real game: loading phase, first income credit, pause hooks, content faults, the console.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "GameProcess.h"
#include "TestGame.h"
#include "persistence/SaveManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ScrollGrid.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::ContentCopy;
using test::Edit;
using test::RunGame;
using test::TestGame;

// The five delays add up to 3.33 s, so the checks at 3.2 s and 3.4 s close in on the end of
// loading from both sides. A delay changed enough to push the sum out of that window fails here.
TEST(Startup, LoadingLastsThroughTheWalkersAndThenEnds) {
  TestGame game;
  SaveManager& save = *game.hub().save_M;
  EXPECT_TRUE(save.isLoading);
  game.Advance(3.2);
  EXPECT_TRUE(save.isLoading);
  game.Advance(0.2);
  EXPECT_FALSE(save.isLoading) << "1.05 + 0.95 + 0.63 + 0.4 + 0.3 s";
}

TEST(Startup, TheFirstIncomeCreditComesOneSecondAfterTheSceneStarts) {
  TestGame game;
  GameManager& gm = game.hub();
  // Steps the game first and reads the balance afterwards, so each call below checks one stretch
  // of time.
  auto moneyAfter = [&](double seconds) {
    game.Advance(seconds);
    return gm.money;
  };
  // Fifty-nine sixtieths of a second must bring nothing and the next sixtieth the whole credit,
  // which pins the credit to one second exactly rather than to some moment near it.
  EXPECT_EQ(moneyAfter(59.0 / 60), 0);
  // The expected credit comes from the game's own rate and multiplier, so the test holds whatever
  // the content gives a new game.
  const float rate = gm.moneyPerSec * gm.EffectiveMultiplier();
  gm.money = 0;
  EXPECT_EQ(moneyAfter(1.0 / 60), rate);
  gm.money = 0;
  // The second period uses known numbers: 2 a second at a multiplier of 1 has to give exactly 2.
  // It also shows that the credit repeats after another full second and not sooner.
  gm.moneyPerSec = 2;
  gm.currencyMultiplier = 1;
  EXPECT_EQ(moneyAfter(59.0 / 60), 0);
  EXPECT_EQ(moneyAfter(1.0 / 60), 2);
}

TEST(Startup, TheShinyChanceIsBackAtItsDefaultAfterEveryStart) {
  TestGame game;
  // The value is changed only in the running game. After the restart the hub is asked for again
  // instead of being kept in a reference, and the result is compared with the default field, not
  // with a fixed number.
  game.hub().currentShinyChance = 3;
  game.Run("restart");
  EXPECT_EQ(game.hub().currentShinyChance, game.hub().defaultShinyChance);
}

// Values any save writes: the player record's best dino and the coins of the currency record.
void ChangeSavedValues(GameManager& gm) {
  // Both values change in memory only; the tests then look into the prefs to learn whether a pause
  // wrote them. 4321 is a whole number that a float holds exactly, so it can be compared for
  // equality after a round trip.
  gm.highestDinoUnlocked = 3;
  gm.money = 4321;
}

TEST(Startup, PausingWhileLoadingWritesNothing) {
  TestGame game;
  // Half a second is well inside the 3.33 s of loading, so the pause below arrives while isLoading
  // is still set.
  game.Advance(0.5);
  ChangeSavedValues(game.hub());
  // The snapshot is taken after the values were changed in memory. A save made by the pause or the
  // resume would therefore put 3 and 4321 into the store and make the two sets differ.
  const auto before = game.engine.prefs->All();
  game.Run("pause\nresume");
  EXPECT_EQ(game.engine.prefs->All(), before);
}

TEST(Startup, PausingAfterLoadingSavesTheGame) {
  TestGame game;
  // Four seconds outlast the loading phase, which is the one thing that separates this test from
  // the one above.
  game.Advance(4);
  ChangeSavedValues(game.hub());
  game.Run("pause");
  // The values are read from the store and not from the game's fields, which would hold them even
  // if nothing had been saved.
  EXPECT_EQ(game.engine.prefs->GetInt("highestDinoUnlocked"), 3);
  EXPECT_EQ(game.engine.prefs->GetFloat("money"), 4321);
}

// The callback gets the templates object by reference, so what it changes is changed in the
// document that Edit is working on. A template is then reached by its name, as in
// t["ShopUpgButton"].
void EditShops(const std::string& dir, const std::function<void(nlohmann::ordered_json&)>& change) {
  Edit(dir + "/layout/40-shops.json", [&](auto& j) { change(j["templates"]); });
}

// One way to spoil a copy of the content and what the start must say about it. The first piece of
// the message has a second use: it is the one looked for in the stderr of the real program, so it
// should name the file or at least its folder.
struct BadContent {
  const char* name;
  // Gets the root of a copied content folder. Two tests run it, each on a copy of its own, so it
  // must depend on nothing but that folder.
  std::function<void(const std::string& dir)> spoil;
  std::vector<std::string> message;  // every piece must appear
};

// Both the in-process test and the one that starts the program walk this list. Positions count
// from 0 in the edits and in the messages alike: spoiling dinoMaster[5] must be reported as "row
// 5", and erasing index 36 removes the last of 37 rows. A new case should break one thing only, so
// that the expected pieces can come from no other fault.
std::vector<BadContent> BadContentCases() {
  return {
      {"missing file", [](const std::string& d) { fs::remove(d + "/dinos.json"); }, {"dinos.json", "missing"}},
      {"bad syntax",
       [](const std::string& d) { std::ofstream(d + "/dinos.json") << "{\"dinoMaster\": [ {,"; },
       {"dinos.json", "bad syntax"}},
      {"wrong type",
       [](const std::string& d) {
         // Only the type is wrong here: the field is present, so the message has to ask for an
         // integer rather than call the field missing.
         Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"][5]["moneyPerSec"] = "lots"; });
       },
       {"dinos.json", "row 5", "\"moneyPerSec\"", "integer"}},
      {"a price past what a balance holds",
       [](const std::string& d) { Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"][24]["eggCost"] = 1e38; }); },
       {"dinos.json", "row 24", "\"eggCost\"", "overflows"}},
      {"an income past a shiny's 32-bit income",
       [](const std::string& d) {
         // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit integer. The complaint
         // must be about overflow and not about the type, although the number is written with a
         // decimal point.
         Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"][24]["moneyPerSec"] = 3000000000.0; });
       },
       {"dinos.json", "row 24", "\"moneyPerSec\"", "overflows"}},
      {"an upgrade price past what a balance holds",
       [](const std::string& d) {
         // 1e39 is beyond the largest 32-bit float, about 3.4e38. The egg price of 1e38 above
         // still fits into one and must be refused all the same, so the limit for prices is lower
         // than the range of the type.
         Edit(d + "/upgrades.json", [](auto& j) { j["upgrades"][0]["dinoCoinsCost"][2] = 1e39; });
       },
       {"upgrades.json", "entry 0", "\"dinoCoinsCost\"", "overflows"}},
      {"missing field",
       [](const std::string& d) { Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"][12].erase("eggCost"); }); },
       {"dinos.json", "row 12", "\"eggCost\"", "missing"}},
      {"36 rows",
       [](const std::string& d) { Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"].erase(36); }); },
       {"dinos.json", "\"dinoMaster\"", "37 rows, found 36"}},
      {"unknown environment",
       [](const std::string& d) { Edit(d + "/dinos.json", [](auto& j) { j["dinoMaster"][3]["env"] = "MOON"; }); },
       {"dinos.json", "row 3", "\"env\""}},
      {"unresolved layout reference",
       [](const std::string& d) {
         // The binding is still a well-formed string, so the fault shows only when the path is
         // resolved. The message must give both the binding's key and the path that led nowhere.
         Edit(d + "/layout.json", [](auto& j) { j["bindings"]["GameManager.moneyText"] = "Canvas/Nowhere"; });
       },
       {"layout.json", "GameManager.moneyText", "Canvas/Nowhere"}},
      {"bad clip",
       [](const std::string& d) {
         Edit(d + "/anim.json", [](auto& j) {
           // The whole clip is replaced, with a valid length and loop flag, which leaves the text
           // in place of an angle as the one thing to complain about.
           j["clips"]["sway"] = nlohmann::ordered_json::parse(
               R"({"length": 1, "loop": true, "keys": [{"time": 0, "rotation": "left"}]})");
         });
       },
       {"anim.json", "clip \"sway\": key 0", "\"rotation\"", "degrees"}},
      {"unknown animation event",
       [](const std::string& d) {
         Edit(d + "/anim.json", [](auto& j) {
           // The event's time of 0.5 lies inside the clip's length of 1 and GameManager is a known
           // class, so only the operation's name can be at fault.
           j["clips"]["sway"] = nlohmann::ordered_json::parse(
               R"({"length": 1, "loop": true, "events": [{"time": 0.5, "call": "GameManager._SwayNow"}]})");
         });
       },
       {"anim.json", "clip \"sway\": event 0", "\"call\"", "no operation \"_SwayNow\""}},
      {"unknown controller",
       [](const std::string& d) {
         // The file is new and is listed nowhere else, yet the message must name it: the start
         // picks up added files from the layout folder. The object is reported as world/Tree, by
         // its section and name and not by its parent.
         std::ofstream(d + "/layout/99-tree.json")
             << R"({"world": [{"name": "Tree", "parent": "Environments/Zoo", "animator": "Tree"}]})";
       },
       {"layout/99-tree.json", "world/Tree", "\"animator\"", "no controller \"Tree\""}},
      {"unknown behaviour",
       [](const std::string& d) {
         std::ofstream(d + "/layout/99-rock.json")
             << R"({"world": [{"name": "Rock", "parent": "Environments/Zoo", "behaviour": {"class": "Pebble"}}]})";
       },
       {"layout/99-rock.json", "world/Rock", "\"behaviour\"", "no behaviour \"Pebble\""}},
      {"sprite on a layer that is not listed",
       [](const std::string& d) {
         // The layer is taken off the list while sprites still use it. The fault then shows up at
         // a sprite, in whichever layout file that stands, so the expected message asks for the
         // folder only.
         Edit(d + "/layout.json", [](auto& j) {
           auto& layers = j["sortingLayers"];
           // The size is read again on every pass because the erase shortens the array while the
           // loop is running.
           for (size_t i = 0; i < layers.size(); ++i)
             if (layers[i] == "Trees") layers.erase(i);
         });
       },
       {"layout/", "\"Trees\"", "\"sortingLayers\""}},
      {"no sorting layers",
       [](const std::string& d) { Edit(d + "/layout.json", [](auto& j) { j.erase("sortingLayers"); }); },
       {"layout.json", "sortingLayers"}},
      {"row template missing",
       [](const std::string& d) { EditShops(d, [](auto& t) { t.erase("ShopUpgButton"); }); },
       {"layout.json", "template \"ShopUpgButton\"", "missing"}},
      {"row field bound to nothing",
       [](const std::string& d) {
         // The binding names a child that the template lacks. The fault is reported under the
         // template and the field, since the row does not exist as an object yet.
         EditShops(d, [](auto& t) { t["ShopEggButton"]["bindings"]["shopImage"] = "Nose"; });
       },
       {"layout/40-shops.json", "ShopEggButton.shopImage", "\"Nose\""}},
      {"row rect with a negative width",
       [](const std::string& d) {
         // A rect is x, y, width and height, so the -240 in third place is the width.
         EditShops(d, [](auto& t) { Child(t["ShopUpgButton"], "Coin")["rect"] = {690, 65, -240, 120}; });
       },
       {"layout/40-shops.json", "template \"ShopUpgButton\"/Coin", "\"rect\""}},
      {"row label size of the wrong type",
       [](const std::string& d) {
         EditShops(d, [](auto& t) { Child(t["ShopEggButton"], "Name")["text"]["size"] = "big"; });
       },
       {"layout/40-shops.json", "template \"ShopEggButton\"/Name", "\"size\"", "whole number"}},
      {"row button calling an unknown operation",
       [](const std::string& d) {
         // The class is known and only the operation is not. This message puts the operation in
         // single quotes where field names stand in double ones, and the pieces are matched to the
         // letter.
         EditShops(d, [](auto& t) { Child(t["ShopEggButton"], "Buy")["button"]["onClick"][0] = "ShopEggButton._Fly"; });
       },
       {"layout/40-shops.json", "template \"ShopEggButton\"/Buy", "no operation 'ShopEggButton._Fly'"}},
      {"unknown fill method",
       [](const std::string& d) {
         // Child goes down one level at a time, so the nested calls reach Ad/Clock, the same path
         // the message must show. It must also mention "radial", so that a bare "unknown value" is
         // not enough.
         EditShops(d,
                   [](auto& t) { Child(Child(t["ShopUpgButton"], "Ad"), "Clock")["image"]["fillMethod"] = "spiral"; });
       },
       {"layout/40-shops.json", "Ad/Clock", "\"fillMethod\"", "radial"}},
      {"world value of the wrong type",
       [](const std::string& d) {
         // The expected message says world/Nest, so this case relies on Nest being the first
         // object in that file's world list.
         Edit(d + "/layout/40-shops.json", [](auto& j) { j["world"][0]["sprite"]["size"] = "big"; });
       },
       {"layout/40-shops.json", "world/Nest", "\"sprite\"", "\"size\""}},
      {"negative grid spacing",
       [](const std::string& d) {
         // The screen is found by name, so its place in the list does not matter. If it were
         // renamed, nothing would be spoiled and the test would report that the start did not
         // stop.
         Edit(d + "/layout/30-screens.json", [](auto& j) {
           for (auto& n : j["ui"])
             if (n["name"] == "ShopEgg") Child(n, "Content")["grid"]["spacing"] = -5;
         });
       },
       {"layout/30-screens.json", "ShopEgg/Content", "\"spacing\"", "from 0"}},
  };
}

// Each case gets a fresh copy, so faults do not add up. A start that does not stop ends the whole
// test at that case, while a missing piece is only recorded and the other pieces and cases still
// run. The pieces may appear in any order.
TEST(Content, EachFaultStopsTheStartWithOneMessageNamingFileRowAndField) {
  for (const BadContent& c : BadContentCases()) {
    SCOPED_TRACE(c.name);
    const std::string dir = ContentCopy();
    c.spoil(dir);
    const std::string message = test::StartFault(dir);
    ASSERT_FALSE(message.empty()) << "the start did not stop";
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST(Content, ShopRowsAreBuiltFromTheLayoutsTemplatesAndLaidOutByItsGrid) {
  const std::string dir = ContentCopy();
  EditShops(dir, [](auto& t) {
    // The rect, the font size of 30 and the spacing of 35 are looked for again below, which shows
    // that the rows take them from the layout and not from the code.
    Child(Child(t["ShopEggButton"], "Buy"), "Cost")["rect"] = {100, 10, 200, 90};
    Child(t["ShopUpgButton"], "Level")["text"]["size"] = 30;
  });
  Edit(dir + "/layout/30-screens.json", [](auto& j) {
    for (auto& n : j["ui"])
      if (n["name"] == "ShopUpg") Child(n, "Content")["grid"]["spacing"] = 35;
  });
  TestGame game({}, dir);
  const ShopManager& shop = *game.hub().shop_M;
  // Ends the test here if the shop has no egg rows, because the next line reads the first one.
  ASSERT_FALSE(shop.allEggButtons.empty());
  const ShopEggButton& egg = *shop.allEggButtons[0];
  EXPECT_EQ(egg.gameObject->name, "ShopEggButton(Clone)");
  // Comparing the full paths shows that the bound label is the one inside this very row and not a
  // label of the template or of another row.
  EXPECT_EQ(egg.shopCostText->gameObject->Path(), egg.gameObject->Path() + "/Buy/Cost");
  const Rect cost = egg.shopCostText->gameObject->GetComponent<UIRect>()->rect;
  EXPECT_EQ(cost.x, 100);
  EXPECT_EQ(cost.w, 200);
  EXPECT_EQ(shop.allUpgButtons[0]->shopLevel->fontSize, 30);
  // One upgrade row a line: the second starts one row and one spacing below the first.
  shop.upgShopParent->GetComponent<ScrollGrid>()->Layout();
  // A row is 250 high and the spacing was edited to 35, so the second row has to start at 285.
  EXPECT_EQ(shop.allUpgButtons[1]->gameObject->GetComponent<UIRect>()->rect.y, 250 + 35);
  // A row's own buttons call that row.
  game.hub().money = 1e6f;
  // The cost label sits directly under Buy, so its parent carries the button. The balance was
  // raised first so that the purchase can be paid for.
  egg.shopCostText->gameObject->Parent()->GetComponent<Button>()->Click();
  EXPECT_EQ(egg.timesBought, 1);
  EXPECT_EQ(shop.allEggButtons[1]->timesBought, 0);
}

// Repeats the faults against the real binary, where the exit status can be seen. The full wording
// is left to the in-process test; here the first piece is enough. RunGame gives -1 for a process
// killed by a signal, so a crash cannot pass for a reported fault.
TEST(Content, TheProgramExitsWithStatusTwoOnEveryContentFault) {
  const std::string script = test::TempDir() + "/empty.txt";
  // In spite of its name the file holds one short command, so a start that wrongly succeeds still
  // runs to an end and returns a status to compare.
  std::ofstream(script) << "advance 1\n";
  for (const BadContent& c : BadContentCases()) {
    SCOPED_TRACE(c.name);
    const std::string dir = ContentCopy();
    c.spoil(dir);
    std::string err;
    EXPECT_EQ(RunGame({"--content", dir, "--prefs", test::TempDir() + "/p.db", "--script", script}, err), 2);
    EXPECT_NE(err.find(c.message.front()), std::string::npos) << err;
  }
}

// Generated art with one creature's pictures: its own sprite and every frame but `without`.
std::string AssetsWithout(const std::string& without) {
  const std::string dir = test::TempDir() + "/assets";
  fs::create_directories(dir + "/sprites");
  // The files hold the word "png" and no picture. That is enough because the headless start has to
  // succeed with the full set, so the test depends on which files are there and not on what they
  // contain.
  for (const char* name :
       {"dino_5", "dino_5_walk_0", "dino_5_walk_1", "dino_5_walk_2", "dino_5_walk_3", "dino_5_breath"})
    if (name != without) std::ofstream(dir + "/sprites/" + name + ".png") << "png";
  return dir;
}

TEST(Content, AWalkFrameMissingFromTheArtStopsTheStartNamingTheSprite) {
  const std::string script = test::TempDir() + "/empty.txt";
  std::ofstream(script) << "advance 1\n";
  for (const std::string missing : {"dino_5_walk_2", "dino_5_breath", ""}) {
    SCOPED_TRACE(missing);
    std::string err;
    const int status =
        RunGame({"--assets", AssetsWithout(missing), "--prefs", test::TempDir() + "/p.db", "--script", script}, err);
    // With no frame left out the start must succeed. Without this control, a status of 2 might
    // come from the makeshift art as a whole instead of from the one missing sprite.
    if (missing.empty()) {
      EXPECT_EQ(status, 0) << err;
      continue;
    }
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("the sprite " + missing + " is missing"), std::string::npos) << err;
  }
}

TEST(Console, AScriptRunsHeadlessAndDumpsTheState) {
  const std::string dir = test::TempDir();
  // The five seconds go past the loading phase before the currency is changed. The line that
  // begins with # is a comment to the script reader.
  std::ofstream(dir + "/play.txt") << "# earn a little\nadvance 5\ncall GameManager.ModifyCurrency ADD COINS 1500\n"
                                   << "set GameManager.currencyMultiplier 2\nclock +3600\n";
  std::string err;
  // A failed run ends the test here, before the dump is opened and parsed.
  ASSERT_EQ(RunGame({"--prefs", dir + "/p.db", "--seed", "3", "--now", "2026-05-01 08:00:00", "--script",
                     dir + "/play.txt", "--dump", dir + "/dump.json"},
                    err),
            0)
      << err;
  std::ifstream in(dir + "/dump.json");
  const auto d = nlohmann::json::parse(in);
  // Compared with a tolerance, as the time is a floating-point number. It stays near 5 because the
  // clock command does not move the game's time.
  EXPECT_NEAR(d["time"].get<double>(), 5, 1e-6);
  // 08:00:00 plus 3600 s is 09:00:00. The five seconds advanced do not show, so the date and the
  // game's time run apart from each other.
  EXPECT_EQ(d["now"], "2026-05-01 09:00:00");
  // At least 1500 and not exactly that, because income may be credited during the five seconds.
  EXPECT_GE(d["GameManager"]["money"].get<double>(), 1500);
  EXPECT_EQ(d["GameManager"]["currencyMultiplier"], 2);
  EXPECT_EQ(d["GameManager"]["moneyText"]["name"], "MoneyText");
  for (const char* key : {"world", "pool", "prefs", "log", "sounds", "SaveManager", "DinoManager", "UIManager"})
    EXPECT_TRUE(d.contains(key)) << key;
  for (const char* env : {"ZOO", "COUNTRY", "PLANET", "SPACE", "DIVINE"}) EXPECT_TRUE(d["world"].contains(env));
}

TEST(Console, ABadLineStopsTheScriptWithItsNumber) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"fly away", "unknown command 'fly'"},
      {"call GameManager.NoSuchThing", "no operation 'NoSuchThing'"},
      {"call GameManager.ModifyCurrency ADD COINS lots", "not a number"},
      {"set GameManager.nothing 3", "no field 'nothing'"},
      {"tap dragon 3", "unknown selector 'dragon'"},
      {"advance soon", "not a number of seconds"},
  };
  for (const auto& c : cases) {
    std::string err;
    // Each bad line follows a valid one, so the reported number has to be 2, counted from 1. That
    // also shows the message points at the failing line and not just at the start of the script.
    EXPECT_EQ(test::RunScript("advance 0.1\n" + std::string(c.line) + "\n", test::TempDir(), err), 2) << c.line;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST(CommandLine, HelpVersionAndBadOptions) {
  std::string err;
  EXPECT_EQ(RunGame({"--version"}, err), 0);
  EXPECT_EQ(RunGame({"--help"}, err), 0);
  // A bad option ends with 2, the same status as a content fault, so the text on stderr is needed
  // to tell them apart.
  EXPECT_EQ(RunGame({"--bogus"}, err), 2);
  EXPECT_NE(err.find("unknown option '--bogus'"), std::string::npos) << err;
  EXPECT_EQ(RunGame({"--now", "yesterday"}, err), 2);
}

TEST(CommandLine, TheWindowBuildWithoutADisplaySaysSoAndPointsToHeadless) {
  const std::string errFile = test::TempDir() + "/stderr.txt";
  // This goes through a shell because RunGame adds --headless to every run, and the test needs the
  // program without it. Both display variables are taken out of the environment, so the result is
  // the same on a desktop and on a machine with no screen.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + test::ShellWord(QT_GAME_BINARY) + " --prefs " +
                          test::ShellWord(test::TempDir() + "/p.db") + " 2>" + test::ShellWord(errFile) + " >/dev/null";
  const int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  const std::string err((std::istreambuf_iterator<char>(in)), {});
  // std::system returns a wait status and not the exit code, so it has to be taken apart first.
  // The expected 1 differs from the 2 used for bad options and content.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
}  // namespace qt
