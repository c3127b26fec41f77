/*
 * Runs the save commands of the command line and turns each outcome into an exit status. Export
 * and import work through the SaveTransfer found in the running scene, while restore opens the
 * store by its path. Both commands that replace a save keep one order: read and check the new
 * values, back up the present game, replace, then ask the store whether it is still saving. A
 * failure before the replacement returns early, leaving the saved values as they were.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/Dinosaur.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/Backups.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveTransfer.h"
#include "platform/app/Engine.h"

namespace qt {

namespace {

// Hands the status back so that a caller can report and leave in a single return statement.
int Fail(const std::string& what, int status) {
  std::fprintf(stderr, "quarrytail: %s\n", what.c_str());
  return status;
}

// Needs a started scene that holds a SaveTransfer, since the result is dereferenced without a
// check.
SaveTransfer& Transfer() { return *engine().scene->FindObjectOfType<SaveTransfer>(); }

// Two spaces before every line of `text`.
std::string Indented(const std::string& text) {
  // The first line gets its indent here and the later ones after each line break, so "a\nb"
  // becomes "  a\n  b". Applying it twice, as the backup list does, indents by four.
  std::string out = "  ";
  for (const char c : text) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
  return out;
}

}  // namespace

int ExportFromCommandLine(const std::string& file) {
  const std::string text = Transfer().ExportText();
  if (file == "-") {
    std::cout << text << "\n";
    return 0;
  }
  // WriteWhole returns the reason for a failure, and an empty string means the file was written.
  if (const std::string why = SaveTransfer::WriteWhole(file, text); !why.empty()) return Fail("export: " + why, 2);
  // Notes go to stderr here, so stdout carries nothing but the save text when "-" is used.
  std::fprintf(stderr, "quarrytail: the save was exported to %s\n", file.c_str());
  return 0;
}

int ImportFromCommandLine(const std::string& file) {
  std::string text;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("import: cannot read " + file, 2);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  SaveTransfer& t = Transfer();
  // Check only yields values or an error; the store is not replaced until the backup below has
  // succeeded.
  const SaveText::Read r = t.Check(text);
  if (!r.error.empty()) return Fail("import: nothing was imported: " + r.error, 2);
  std::printf("The save brings:\n%s\n",
              Indented(SaveTransfer::Summary(r.values, GameManager::MyInstance()->dino_M->dinoMaster)).c_str());
  if (!GameManager::MyInstance()->save_M->BackUp("Nothing was imported"))
    return Fail("import: nothing was imported: the game now could not be backed up first (see the log with --log)", 1);
  SaveTransfer::Replace(*engine().prefs, t.RecordKeys(), r.values, false);
  // Replace returns no result that is looked at, so a refused write shows only by asking the store
  // afterwards.
  if (!engine().prefs->Saving())
    return Fail("import: the store refused the save (" + engine().prefs->Problem() + "); nothing was imported", 1);
  std::printf("Imported; the game before it is the newest backup in %s\n",
              Backups(engine().prefs->path).Folder().c_str());
  return 0;
}

int RestoreFromCommandLine(const std::string& storePath, const std::string& choice,
                           const std::vector<Dinosaur>& catalogue) {
  // The store stays open for the whole function, and even a plain listing fails with status 1 when
  // it cannot be opened.
  PrefsOpenResult opened = OpenSqlitePrefs(storePath);
  if (!opened.prefs) return Fail("cannot open the saved game: " + opened.error, 1);
  const Backups backups(storePath);
  const std::vector<Backups::Entry> all = backups.List();
  if (choice.empty()) {
    if (all.empty()) {
      std::printf("There are no backups in %s\n", backups.Folder().c_str());
      return 0;
    }
    std::printf("Backups in %s, the newest first:\n", backups.Folder().c_str());
    for (size_t i = 0; i < all.size(); ++i) {
      // Every backup is opened to tell whether it is whole. Damaged ones keep their place and
      // number, because the number chosen later counts them too.
      const StoreFile f = ReadSqliteStore(all[i].path);
      std::printf("%3zu  %s  %s\n", i + 1, Locale{}.FormatDateTime(all[i].moment).c_str(),
                  f.error.empty() ? "whole" : ("damaged: " + f.error).c_str());
      if (f.error.empty()) std::printf("%s\n", Indented(Indented(SaveTransfer::Summary(f.values, catalogue))).c_str());
    }
    std::printf("Restore one with --restore-backup N.\n");
    return 0;
  }
  // When std::stol throws, `used` and `n` stay 0 and the range test refuses the choice. "2x" is
  // refused because only 1 of its 2 characters was used. Testing n < 1 before the cast keeps a
  // negative number from turning into a huge size.
  size_t used = 0;
  long n = 0;
  try {
    n = std::stol(choice, &used);
  } catch (const std::exception&) {}
  if (used != choice.size() || n < 1 || static_cast<size_t>(n) > all.size())
    return Fail(
        "--restore-backup needs a number from the list (1 to " + std::to_string(all.size()) + "), not '" + choice + "'",
        2);
  // The list was read before Make adds a backup, so the new one cannot shift the numbers. Printed
  // numbers start at 1, hence n - 1.
  const Backups::Entry chosen = all[static_cast<size_t>(n - 1)];
  const StoreFile f = ReadSqliteStore(chosen.path);
  if (!f.error.empty()) return Fail("the backup " + chosen.path + " does not open whole: " + f.error, 2);
  std::string why;
  const std::string before = backups.Make(SystemClock().Now(), why);
  if (before.empty()) return Fail("nothing was restored: the game now could not be backed up first (" + why + ")", 1);
  SaveTransfer::Replace(*opened.prefs, {}, f.values, true);
  if (!opened.prefs->Saving())
    return Fail("the store refused the backup (" + opened.prefs->Problem() + "); nothing was restored", 1);
  std::printf("Restored the backup of %s:\n%s\nThe game before it was backed up to %s\n",
              Locale{}.FormatDateTime(chosen.moment).c_str(),
              Indented(SaveTransfer::Summary(f.values, catalogue)).c_str(), before.c_str());
  return 0;
}

}  // namespace qt
