// The save carried as one line of text (export, import, refused texts), the backups beside the store (made on full
// saves, before imports and erases, rotated, offered when the store is damaged).
#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "SaveGame.h"
#include "persistence/Backups.h"
#include "persistence/SaveTransfer.h"
#include "platform/codec/Codec.h"
#include "platform/scene/GameObject.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefValue>;

// Looks the object up afresh on each call, because a confirmed import starts the scene again: a
// reference kept from before it would point into the old scene. The result is dereferenced
// unchecked, so the scene must hold a SaveTransfer.
SaveTransfer& Transfer(const SaveGame& game) { return *game.engine.scene->FindObjectOfType<SaveTransfer>(); }

// The record's keys as the store holds them.
Values Record(const SaveGame& game) {
  Values out;
  // A key the store lacks is left out rather than given a default, so comparing two records also
  // shows a key that went missing or came in extra.
  for (const std::string& key : Transfer(game).RecordKeys())
    if (const auto v = game.store().Get(key)) out[key] = *v;
  return out;
}

// The paths keep the order of List(), newest first, which the tests rely on when they take the
// front as the latest backup.
std::vector<std::string> BackupFiles(const std::string& store) {
  std::vector<std::string> out;
  for (const auto& e : Backups(store).List()) out.push_back(e.path);
  return out;
}

// A game late on: every environment open, final dinos, shinies, upgrades, paints, achievements, a rest running.
void PlayLate(SaveGame& game) {
  game.Play();
  // The order of the script counts: the paint is put into the store before PrefsGetPainter is
  // called, and SaveData comes last so that the values set in the managers reach the store, where
  // Record reads them.
  game.Run(
      "press Canvas/WatchTut/No\nset GameManager.currentEggSpawnTimer 1000000\n"
      "set GameManager.highestDinoUnlocked 35\nset GameManager.unlockedCountry true\nset GameManager.unlockedSpace "
      "true\n"
      "set GameManager.unlockedDivine true\nset GameManager.unlockedShiny true\nset GameManager.money 987654321\n"
      "set GameManager.cosmodons 4321.5\nset GameManager.dinochrons 77.25\nset GameManager.DNA 42\n"
      "set GameManager.currentMaxMoneyOfflineHours 6\nset SaveManager.totEarnCoins 1.5e12\n"
      "set SaveManager.spentCoins 3.25e9\nset ShopUpgButton[0].timesBought 5\nset ShopUpgButton[3].timesBought 2\n"
      "set ShopEggButton[4].timesBought 19\nset AchievementButton[1].achievementCompleted true\n"
      "set AchievementButton[1].achievementClaimed true\nspawn 3 2\nspawn 30 2\nspawn 34 1\n"
      "call SaveManager.InstantiateShiny 20\ncall DinoManager.StartAdvertRest SHOWER\n"
      "store set colorsSaved5 int 3\ncall SaveManager.PrefsGetPainter\ncall SaveManager.SaveData");
}

// `body` as an import text of this version with a checksum that matches.
std::string Wrapped(const std::string& body, int version = 1) {
  // Eight hex digits and the closing zero byte. The %08x pads a small checksum, so 0x1a2b is
  // written as 00001a2b and the field keeps its width.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", codec::Crc32(body));
  // The checksum is taken over the plain body, before Base64. As it matches, a bad value in the
  // body is refused for its own sake and not as an altered text.
  return "quarrytail-save-" + std::to_string(version) + ":p:" + codec::Base64(body) + ":" + crc;
}

// The settings' save page, opened as a finger would.
const std::string kToSavePage = "press Canvas/CurrencyBar/SettingsButton\npress Canvas/Settings/Main/SaveButton\n";

// One game at a time: the managers are found through the current scene.
std::string LateText(Values* record = nullptr) {
  // This game ends when the function returns, so a caller must take its text from here before it
  // makes its own SaveGame.
  SaveGame from;
  PlayLate(from);
  if (record) *record = Record(from);
  return Transfer(from).ExportText();
}

TEST(SaveTransfer, ALateGameComesBackWithEveryKeyEqual) {
  Values exported;
  const std::string text = LateText(&exported);
  EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with"; the
  // tests below use it the same way.
  EXPECT_EQ(text.rfind("quarrytail-save-1:z:", 0), 0u) << text.substr(0, 30);
  // Guards the comparison at the end: two nearly empty records would be equal too and prove
  // nothing.
  ASSERT_GT(exported.size(), 200u);

  SaveGame to;
  to.Play();
  // The text goes into the script as the rest of one line, which works only because the export
  // holds no line break.
  to.Run("press Canvas/WatchTut/No\nclipboard " + text + "\n" + kToSavePage +
         "press Canvas/Settings/SaveGame/ImportClipboard");
  // Fatal on failure, since the summary and the Replace button mean nothing without an open card;
  // the status text then tells why the import was refused.
  ASSERT_TRUE(Transfer(to).canvasImportConfirm->IsOpen()) << Transfer(to).transferStatusText->text;
  const std::string& summary = Transfer(to).importSummaryText->text;
  EXPECT_NE(summary.find(to.dm().dinoMaster[35].name), std::string::npos) << summary;
  // The summary shortens amounts to one decimal: 987654321 becomes 987.7M, and the 4321.5
  // cosmodons become 4.3K.
  EXPECT_NE(summary.find("Coins 987.7M"), std::string::npos) << summary;
  EXPECT_NE(summary.find("cosmodons 4.3K"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Saved 2026-01-01 12:00:00"), std::string::npos) << summary;
  EXPECT_EQ(to.hub().money, 0) << "nothing is replaced before the player says so";
  to.Run("press Canvas/ImportConfirm/Replace");
  // Equal here means the same keys, the same kinds and the same values: an int that came back as a
  // float of equal size would fail.
  EXPECT_EQ(Record(to), exported);
  // A float of this size moves in steps of 64, so 987654321 is held as 987654336. The f suffix
  // rounds the expected value the same way, which makes exact equality right.
  EXPECT_EQ(to.hub().money, 987654321.f) << "the scene started again on the imported save";
  EXPECT_EQ(to.hub().highestDinoUnlocked, 35);
  EXPECT_EQ(to.Living(to.dm().envDivine, 34), 1);
  EXPECT_EQ(to.hub().allShinyDinos.size(), 1u);
  EXPECT_EQ(BackupFiles(to.prefsPath()).size(), 2u) << "the settings opened (a full save), the game before the import";
  EXPECT_TRUE(to.engine.log.Contains("SAVE: importing the save from the clipboard"));
}

TEST(SaveTransfer, MomentsTravelInOneFormWhateverTheLocale) {
  std::string text;
  {
    SaveGame from;
    // Set before the save, because the store writes its moments in the form of the locale; the
    // export has to turn them into the one common form.
    from.engine.locale.dayFirst = true;
    from.Run("call SaveManager.SaveData");
    ASSERT_EQ(from.store().GetString("timeNowStr"), "01/01/2026 12:00:00");
    text = Transfer(from).ExportText();
  }
  SaveGame to;
  // Check reads the text and hands back its values or an error, without importing, so the values
  // can be looked at directly.
  const SaveText::Read r = Transfer(to).Check(text);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(std::get<std::string>(r.values.at("timeNowStr")), "2026-01-01 12:00:00");
}

// Each text is offered through the import file, must be refused with its own reason, and is then
// confirmed all the same. The store, the coins and the creatures must come through unchanged each
// time.
TEST(SaveTransfer, ARefusedTextSaysWhyAndLeavesTheGameAsItWas) {
  const std::string good = LateText();
  std::string flipped = good;
  // Index 40 lies past the 20 characters of "quarrytail-save-1:z:", so the tag stays intact and
  // the payload changes. Choosing between A and B makes sure that the letter really differs.
  flipped[40] = flipped[40] == 'A' ? 'B' : 'A';
  std::string badSum = good;
  // The text ends in the checksum, so its last character is a hex digit; it is swapped for another
  // hex digit, which keeps the form valid and the sum wrong.
  badSum.back() = badSum.back() == '0' ? '1' : '0';
  // `what` labels a failure and `says` is a piece of the message expected. A body line is key,
  // kind and value parted by tabs, with f for a float, i for an int and s for a text.
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
      {"cut in the checksum", good.substr(0, good.size() - 3), "cut short"},
      {"cut in the tag", good.substr(0, 10), "cut short"},
      {"a letter changed", flipped, "altered (its checksum does not match)"},
      {"the checksum changed", badSum, "altered (its checksum does not match)"},
      {"a newer version", Wrapped("money\tf\t5\n", 2), "newer version of the game (save format 2)"},
      {"coins below nothing", Wrapped("money\tf\t-5\n"), "out of range: \"money\" is -5, below its limit 0"},
      {"a creature beyond the catalogue", Wrapped("highestDinoUnlocked\ti\t99\n"),
       "out of range: \"highestDinoUnlocked\" is 99, above its limit 36"},
      {"a flag of 7", Wrapped("unlockedSpace\ti\t7\n"), "out of range: \"unlockedSpace\" is 7, above its limit 1"},
      {"a number that is none", Wrapped("money\tf\tnan\n"), "out of range: \"money\" is not a number"},
      {"a text for a number", Wrapped("money\ts\t2026-01-01 12:00:00\n"), "\"money\" holds a value of the wrong kind"},
      {"a moment that is none", Wrapped("timeNowStr\ts\tyesterday\n"), "\"timeNowStr\" is not a moment"},
      {"another program's text", "hello there", "not a Quarrytail save text"},
      {"nothing", "", "there is no save text"},
  };
  SaveGame game;
  game.Play();
  game.Run("spawn 2 2\nset GameManager.money 77\ncall SaveManager.SaveData");
  // The whole store and not just the record's keys, so a stray write to some other key would show
  // as well.
  const auto before = game.store().All();
  for (const auto& c : cases) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the import reads it. Opening it anew also drops the text of the case before.
    std::ofstream(Transfer(game).ExportPath()) << c.text;
    game.Run("call SaveTransfer._ImportFile");
    const std::string& told = Transfer(game).transferStatusText->text;
    EXPECT_NE(told.find(c.says), std::string::npos) << c.what << ": " << told;
    EXPECT_EQ(told.rfind("Nothing was imported from ", 0), 0u) << c.what << ": " << told;
    EXPECT_FALSE(Transfer(game).canvasImportConfirm->IsOpen()) << c.what;
    // A refused text must leave nothing pending: confirming now, without an open card, may not
    // import this text or an earlier one.
    game.Run("call SaveTransfer._ConfirmImport");
    EXPECT_EQ(game.store().All(), before) << c.what;
    EXPECT_EQ(game.hub().money, 77) << c.what;
    EXPECT_EQ(game.Living(game.dm().envZoo, 2), 2) << c.what;
  }
  // Nothing was put on the clipboard in this game, so this takes the empty case through the other
  // source and checks that the message names it.
  game.Run("call SaveTransfer._ImportClipboard");
  EXPECT_NE(Transfer(game).transferStatusText->text.find("from the clipboard: there is no save text"),
            std::string::npos);
}

TEST(SaveTransfer, KeepMineChangesNothing) {
  const std::string text = LateText();
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No\nset GameManager.money 12\ncall SaveManager.SaveData\nclipboard " + text + "\n" +
           kToSavePage + "press Canvas/Settings/SaveGame/ImportClipboard");
  ASSERT_TRUE(Transfer(game).canvasImportConfirm->IsOpen());
  // Taken only now, because opening the settings makes a full save of its own; an earlier copy
  // could differ for that reason alone.
  const auto before = game.store().All();
  // The confirm after Keep shows that the pending import was dropped and the card not merely
  // hidden.
  game.Run("press Canvas/ImportConfirm/Keep\ncall SaveTransfer._ConfirmImport");
  EXPECT_FALSE(Transfer(game).canvasImportConfirm->IsOpen());
  EXPECT_EQ(game.store().All(), before);
  EXPECT_EQ(game.hub().money, 12);
}

// The import card is a card like the others: it dims the settings and nothing behind it takes a press.
TEST(SaveTransfer, TheImportCardShadesAndBlocksWhatIsBehindIt) {
  const std::string text = LateText();
  SaveGame game;
  game.Play();
  game.Run("press Canvas/WatchTut/No\nclipboard " + text + "\n" + kToSavePage +
           "press Canvas/Settings/SaveGame/ImportClipboard");
  // Holding this reference is sound here because Keep leaves the scene standing; after Replace it
  // would have to be fetched again.
  const Panel& card = *Transfer(game).canvasImportConfirm;
  ASSERT_TRUE(card.IsOpen());
  EXPECT_TRUE(card.IsCard()) << "a card dims what it covers";
  const Button& close = *game.engine.scene->FindPath("Canvas/Settings/Close")->GetComponent<Button>();
  EXPECT_FALSE(IsReachable(close));
  game.Run("press Canvas/ImportConfirm/Keep");
  // Reachable again once the card is gone, which shows that the card was what blocked the button
  // before.
  EXPECT_TRUE(IsReachable(close));
}

TEST(SaveTransfer, ExportPutsTheTextOnTheClipboardAndInTheFile) {
  SaveGame game;
  game.Play();
  // The coins are set but not saved, so the 5 found in the text at the end can only come from a
  // save made by the export itself.
  game.Run("set GameManager.money 5\ncall SaveTransfer._ExportSave");
  const std::string copied = game.engine.clipboard->Paste();
  EXPECT_EQ(copied.rfind("quarrytail-save-1:", 0), 0u);
  // The file ends in a line break that the clipboard text does not have.
  EXPECT_EQ(FileBytes(Transfer(game).ExportPath()), copied + "\n");
  EXPECT_EQ(game.Dump()["platform"]["clipboard"], copied);
  EXPECT_NE(Transfer(game).transferStatusText->text.find("on the clipboard and in"), std::string::npos);
  EXPECT_EQ(std::get<float>(Transfer(game).Check(copied).values.at("money")), 5) << "it saved first";
}

TEST(SaveTransfer, AnExportOrABackupThatCannotBeWrittenIsToldAndChangesNothing) {
  SaveGame game;
  game.Play();
  game.Run("set GameManager.money 9\ncall SaveManager.SaveData");
  const auto before = game.store().All();
  // A folder where the file would go, and a file where the backups' folder would go.
  fs::create_directory(Transfer(game).ExportPath());
  const std::string folder = Backups(game.prefsPath()).Folder();
  // The save above may have made the folder with a backup in it, and a file can take its name only
  // once it is gone. A file in the way stops the folder from being made whatever the user's rights
  // are.
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
  game.Run("call SaveTransfer._ExportSave");
  EXPECT_NE(Transfer(game).transferStatusText->text.find("The file was not written: cannot write"), std::string::npos)
      << Transfer(game).transferStatusText->text;
  game.Run("call SaveManager.EraseData");
  EXPECT_EQ(game.hub().money, 9) << "no erase without its backup";
  EXPECT_TRUE(
      game.engine.log.Contains("SAVE: the backup could not be written (the folder " + folder + " cannot be made)"));
  // ExportText builds the text directly and needs no file, so the import gets as far as the
  // confirm, where the backup it must make first fails.
  game.Run("clipboard " + Transfer(game).ExportText() +
           "\ncall SaveTransfer._ImportClipboard\n"
           "call SaveTransfer._ConfirmImport");
  EXPECT_NE(Transfer(game).transferStatusText->text.find("Nothing was imported: the game now could not be backed up"),
            std::string::npos);
  EXPECT_EQ(game.store().All(), before);
  EXPECT_EQ(FileBytes(folder), "in the way") << "a file the game did not write stays";
}

TEST(SaveBackups, AFullSaveBacksUpAtMostOnceInTenMinutesAndEveryEraseFirst) {
  SaveGame game;
  game.Play();
  // The first save makes the backup; the second, at once, and the third, 300 seconds on, fall
  // within the ten minutes and add none.
  game.Run("call SaveManager.SaveData\ncall SaveManager.SaveData\nadvance 300\ncall SaveManager.SaveData");
  EXPECT_EQ(BackupFiles(game.prefsPath()).size(), 1u);
  // Now 601 seconds after the first backup, just past the limit of 600.
  game.Run("advance 301\ncall SaveManager.SaveData");
  EXPECT_EQ(BackupFiles(game.prefsPath()).size(), 2u);
  // This save falls within ten minutes of the second backup and makes none, so the third one comes
  // from the erase and holds the 31 coins.
  game.Run("set GameManager.money 31\ncall SaveManager.SaveData\ncall SaveManager.EraseData");
  const auto all = Backups(game.prefsPath()).List();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(std::get<float>(ReadSqliteStore(all.front().path).values.at("money")), 31) << "the game before the erase";
  // The name is made of the store's file name, the running number, the date and the time. Only the
  // hour is compared, so the minutes gone by do not matter.
  EXPECT_EQ(fs::path(all.front().path).filename().string().rfind("prefs.db-3-20260101-12", 0), 0u) << all.front().path;
}

// The path stays empty because the rotation is worked out from numbers and moments alone. The
// moment must parse, as the result is dereferenced unchecked.
Backups::Entry At(long number, const char* moment) { return {"", number, *ParseIsoDateTime(moment)}; }

TEST(SaveBackups, TheRotationKeepsTheLastTenAndOneADayForAWeek) {
  // Thirty backups, three a day over ten days, the newest first.
  std::vector<Backups::Entry> all;
  // Number 30 falls on day 10 at 10:00 and number 1 on day 1 at 08:00. The latest of each day is a
  // multiple of 3, hence 18, 15 and 12 among those kept below.
  for (int i = 30; i >= 1; --i) {
    char moment[32];
    std::snprintf(moment, sizeof moment, "2026-01-%02d %02d:00:00", 1 + (i - 1) / 3, 8 + (i - 1) % 3);
    all.push_back(At(i, moment));
  }
  std::vector<long> kept;
  for (const auto& e : Backups::Kept(all)) kept.push_back(e.number);
  // The last ten (30 to 21: days 10 to 7), then the latest of days 6, 5 and 4.
  EXPECT_EQ(kept, (std::vector<long>{30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 18, 15, 12}));
  // A clock set back does not decide the order: the numbers do.
  const std::vector<Backups::Entry> skewed = {At(3, "2020-01-01 00:00:00"), At(2, "2026-01-02 00:00:00"),
                                              At(1, "2099-01-01 00:00:00")};
  // Three entries are fewer than ten, so all stay, however far apart their clocks are.
  EXPECT_EQ(Backups::Kept(skewed).size(), 3u);
}

TEST(SaveBackups, OnlyFilesTheGameWroteAreEverDeleted) {
  SaveGame game;
  const std::string store = game.prefsPath();
  const Backups backups(store);
  fs::create_directories(backups.Folder());
  const std::string folder = backups.Folder() + "/";
  // Each name misses the pattern of a backup in its own way: no likeness at all, an extra ending,
  // another store's name, a letter for the number, a date one digit short.
  const std::vector<std::string> foreign = {"notes.txt", "prefs.db-1-20260101-120000.backup.old",
                                            "other.db-1-20260101-120000.backup", "prefs.db-x-20260101-120000.backup",
                                            "prefs.db-1-2026010-120000.backup"};
  for (const auto& f : foreign) std::ofstream(folder + f) << "mine";
  // A damaged backup, one from a clock far ahead, and a copy a killed game left half-written.
  std::ofstream(folder + "prefs.db-1-20260101-110000.backup") << "not a store";
  std::ofstream(folder + "prefs.db-2-20990101-110000.backup") << "not a store either";
  std::ofstream(folder + "prefs.db-3-20260101-110500.backup.partial") << "half";
  fs::create_symlink(folder + "notes.txt", folder + "prefs.db-4-20260101-111000.backup");
  // Numbers 1 to 4 are taken by the files above, so these fourteen get 5 to 18. Asked for
  // directly, a backup is made each minute without waiting out the ten.
  for (int i = 0; i < 14; ++i) {
    game.Run("set GameManager.money " + std::to_string(i) + "\ncall SaveManager.BackUp \"\"");
    game.Run("clock +60");
  }
  for (const auto& f : foreign) EXPECT_EQ(FileBytes(folder + f), "mine") << f;
  EXPECT_TRUE(fs::is_symlink(folder + "prefs.db-4-20260101-111000.backup"));
  EXPECT_FALSE(fs::exists(folder + "prefs.db-3-20260101-110500.backup.partial"));
  const auto all = backups.List();
  // Numbers 9 to 18 are the last ten. 5 to 8 and the damaged 1 share their day with 18 and go; 2
  // is the only one of its day and stays. The link is not listed.
  ASSERT_EQ(all.size(), 11u) << "the last ten, and the latest of 2099-01-01";
  EXPECT_EQ(all.front().number, 18);
  EXPECT_EQ(all.back().number, 2);
  // Leaves out the last entry, number 2, which was never a store. Adding to i rather than
  // subtracting from the size keeps the unsigned count from wrapping on an empty list.
  for (size_t i = 0; i + 1 < all.size(); ++i) EXPECT_EQ(ReadSqliteStore(all[i].path).error, "") << all[i].path;
}

// The store damaged at start: it is set aside as before, and the newest backup that opens whole is offered.
TEST(SaveBackups, ADamagedStoreOffersTheNewestWholeBackup) {
  std::string store;
  {
    SaveGame game;
    store = game.prefsPath();
    game.Play();
    game.Run("press Canvas/WatchTut/No\nspawn 4 2\nset GameManager.money 640\ncall SaveManager.SaveData\nclose");
  }
  // A newer backup that is damaged is passed over.
  std::ofstream(Backups(store).Folder() + "/prefs.db-9-20260101-130000.backup") << "damaged";
  // SQLite keeps its write-ahead log and shared memory in these two files. They go too, so that
  // nothing of the good store is left to be read along with the damaged one; a missing file is no
  // error here.
  for (const char* side : {"-wal", "-shm"}) fs::remove(store + side);
  std::ofstream(store, std::ios::trunc) << "this is no longer a store";
  SaveGame game(store);
  ASSERT_FALSE(game.store().movedAsideTo.empty());
  EXPECT_TRUE(fs::exists(game.store().movedAsideTo)) << "the damaged file stays set aside";
  // The notice of the fresh start, then the offer, each in its turn after "Tap to play".
  game.Play();
  ASSERT_TRUE(game.ui().canvasStoreNotice->IsOpen());
  EXPECT_TRUE(Transfer(game).canvasBackupOffer->IsWaiting());
  game.Run("press Canvas/StoreNotice/Ok");
  ASSERT_TRUE(Transfer(game).canvasBackupOffer->IsOpen());
  // The 640 coins tell which backup is offered: the one from the first game, not the damaged
  // number 9.
  EXPECT_NE(Transfer(game).backupOfferText->text.find("Coins 640"), std::string::npos)
      << Transfer(game).backupOfferText->text;
  game.Run("press Canvas/BackupOffer/Restore");
  EXPECT_EQ(game.hub().money, 640);
  EXPECT_EQ(game.Living(game.dm().envZoo, 4), 2);
  EXPECT_FALSE(Transfer(game).canvasBackupOffer->IsOpen()) << "a restored store is whole";
  // A damaged backup is passed over but not deleted.
  EXPECT_TRUE(fs::exists(Backups(store).Folder() + "/prefs.db-9-20260101-130000.backup"));
}

TEST(SaveBackups, ADamagedStoreWithoutBackupsStartsFreshAsBefore) {
  const std::string store = TempDir() + "/prefs.db";
  std::ofstream(store) << "garbage";
  SaveGame game(store);
  game.Play();
  EXPECT_TRUE(game.ui().canvasStoreNotice->IsOpen());
  // Both states are checked because an offer would at this point be waiting behind the open
  // notice, not open itself.
  EXPECT_FALSE(Transfer(game).canvasBackupOffer->IsOpen() || Transfer(game).canvasBackupOffer->IsWaiting());
}

// What the program prints on its standard output.
std::string Printed(const std::vector<std::string>& args) {
  // The line is run by a shell, so every word is quoted; a path with a space stays one argument.
  std::string line = ShellWord(QT_GAME_BINARY);
  for (const std::string& a : args) line += " " + ShellWord(a);
  std::string out;
  if (FILE* p = popen((line + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    // Appends by the count read, so a short last block adds no leftovers of the buffer. If the
    // program cannot be started the result is empty, which fails the caller's search.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(SaveCommandLine, ExportImportAndRestoreBackups) {
  std::string from;
  {
    // The game ends with this block, before the program is run on the same store.
    SaveGame game;
    from = game.prefsPath();
    PlayLate(game);
  }
  const std::string dir = TempDir();
  std::string err;
  ASSERT_EQ(RunGame({"--prefs", from, "--export", dir + "/save.txt"}, err), 0) << err;
  const std::string to = dir + "/to.db";
  ASSERT_EQ(RunGame({"--prefs", to, "--import", dir + "/save.txt"}, err), 0) << err;
  EXPECT_EQ(Committed(to).at("money"), Committed(from).at("money"));
  // The first 100 characters keep the whole tag and cut the payload, so the text is still known as
  // a save and refused as cut short.
  std::ofstream(dir + "/cut.txt") << FileBytes(dir + "/save.txt").substr(0, 100);
  EXPECT_EQ(RunGame({"--prefs", to, "--import", dir + "/cut.txt"}, err), 2);
  EXPECT_NE(err.find("nothing was imported: the save text is cut short"), std::string::npos) << err;
  EXPECT_EQ(RunGame({"--prefs", to, "--import", dir + "/none.txt"}, err), 2);

  // The import backed up the game before it: an empty one. Listing, then restoring it.
  const std::string listing = Printed({"--prefs", to, "--restore-backup"});
  EXPECT_NE(listing.find("  1  "), std::string::npos) << listing;
  EXPECT_NE(listing.find("whole"), std::string::npos) << listing;
  EXPECT_EQ(RunGame({"--prefs", to, "--restore-backup", "99"}, err), 2);
  EXPECT_NE(err.find("needs a number from the list"), std::string::npos) << err;
  // Counted before the restore, which adds a backup of its own. The count is also the last number
  // in the list, and so the oldest backup.
  const size_t before = BackupFiles(to).size();
  ASSERT_EQ(RunGame({"--prefs", to, "--restore-backup", std::to_string(before)}, err), 0) << err;
  EXPECT_EQ(Committed(to).count("money"), 0u) << "the oldest backup: the game before the import";
  EXPECT_EQ(BackupFiles(to).size(), before + 1) << "the game before the restore is backed up too";
}

}  // namespace
}  // namespace qt::test
