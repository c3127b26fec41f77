/*
 * Carries a save out to the clipboard and a file, and brings one back from either or from a
 * backup. Imported text is checked and held in pending_ with a summary on screen until the player
 * confirms or cancels; a backup is offered by path and read again when accepted. Both ways end in
 * RestartWith, which hands the application a function that replaces the store's contents, so
 * nothing is poured into the fields of the running scene.
 */
#include "persistence/SaveTransfer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/Dinosaur.h"
#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "persistence/Backups.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/share/DesktopShare.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace fs = std::filesystem;

namespace {

// Follows the game manager to its save manager without a null check, so both must exist before any
// call that uses it.
SaveManager& Save() { return *GameManager::MyInstance()->save_M; }

float FloatOf(const std::map<std::string, PrefValue>& v, const char* key) {
  const auto it = v.find(key);
  // An integer under the key also gives 0; nothing is converted.
  return it != v.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : 0.f;
}

std::string Amount(const std::map<std::string, PrefValue>& v, const char* key) {
  ShortFormat f;
  f.small = ShortFormat::Small::FloorGeneral;
  return FormatShort(FloatOf(v, key), f).value_or("0");
}

void ShowPanel(Panel* p, bool on) {
  if (p) p->Show(on);
}

}  // namespace

void SaveTransfer::Start() {
  // ExportPath reads the store's path through this pointer, so it must be tested first.
  if (!engine().prefs) return;
  if (exportPathText) exportPathText->text = ExportPath().empty() ? "" : ShownPath(ExportPath());
}

void SaveTransfer::OfferNewestBackup() {
  const Prefs& store = *engine().prefs;
  // Backups are looked up by the store's path, so a store without one has nothing to offer.
  if (store.path.empty()) return;
  // The newest backup that opens whole; the damaged file itself stays where the opening put it.
  for (const Backups::Entry& e : Backups(store.path).List()) {
    // The first entry that reads without error is offered, so the loop relies on the list running
    // from newest to oldest.
    const StoreFile f = ReadSqliteStore(e.path);
    if (!f.error.empty()) {
      engine().log.Write("SAVE: the backup " + e.path + " does not open whole (" + f.error + ")");
      continue;
    }
    offeredBackup = e.path;
    if (backupOfferText)
      backupOfferText->text = "Your saved game was damaged. The newest backup that opens whole brings:\n" +
                              Summary(f.values, GameManager::MyInstance()->dino_M->dinoMaster);
    ShowPanel(canvasBackupOffer, true);
    return;
  }
}

std::string SaveTransfer::ExportPath() const {
  const std::string& store = engine().prefs->path;
  // Export and file import share this path beside the store, so a file written by one is found by
  // the other. A store without a path gives an empty string.
  return store.empty() ? std::string() : (fs::path(store).parent_path() / "quarrytail-save.txt").string();
}

std::string SaveTransfer::ExportText() const {
  // Reads the store, not the fields; _ExportSave saves the game first so that the text holds the
  // current state.
  return SaveText::Write(Save().record, *engine().prefs, engine().locale);
}

SaveText::Read SaveTransfer::Check(const std::string& text) const {
  return SaveText::Parse(text, Save().record, engine().locale);
}

std::vector<std::string> SaveTransfer::RecordKeys() const {
  std::vector<std::string> keys;
  for (const SaveKey& k : Save().record.Keys())
    for (size_t i = 0, n = k.count(); i < n; ++i) keys.push_back(k.name(i));
  return keys;
}

// Returns an empty string on success. The text goes to a ".partial" file that is renamed over the
// target, so a write that fails halfway leaves the earlier export as it was.
std::string SaveTransfer::WriteWhole(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  {
    // The inner block closes the stream before the rename, since Windows can refuse to rename an
    // open file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) out << text << "\n";
    // Pushes the buffered text out now, so that a full disk shows in the stream's state at the
    // next test.
    if (out) out.flush();
    if (!out) {
      // Taken before the removal below, which could overwrite errno.
      const std::string why = std::strerror(errno);
      std::error_code ec;
      fs::remove(partial, ec);
      return "cannot write " + ShownPath(path) + " (" + why + ")";
    }
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  if (!ec) return {};
  fs::remove(partial, ec);
  return "cannot write " + ShownPath(path) + " (" + ec.message() + ")";
}

void SaveTransfer::Tell(const std::string& line) {
  engine().log.Write("SAVE: " + line);
  if (transferStatusText) transferStatusText->text = line;
}

void SaveTransfer::_ExportSave() {
  Save().SaveData();
  const std::string text = ExportText();
  // An empty string means success for both the copy and the file. Each is tried whatever became of
  // the other, which gives the four messages below.
  const std::string copied = engine().clipboard ? engine().clipboard->Copy(text) : "there is no clipboard";
  const std::string path = ExportPath();
  const std::string written = path.empty() ? "there is no folder to write it in" : WriteWhole(path, text);
  if (copied.empty() && written.empty())
    Tell("Your save is on the clipboard and in " + ShownPath(path) + ".");
  else if (copied.empty())
    Tell("Your save is on the clipboard. The file was not written: " + written + ".");
  else if (written.empty())
    Tell("Your save is in " + ShownPath(path) + ". The clipboard refused it: " + copied + ".");
  else
    Tell("The save could not be exported: the clipboard refused it (" + copied + ") and " + written + ".");
}

void SaveTransfer::_ImportClipboard() {
  // Without a clipboard the text is empty, and the check answers that there is no save text to
  // import.
  Offer(engine().clipboard ? engine().clipboard->Paste() : std::string(), "the clipboard");
}

void SaveTransfer::_ImportFile() {
  const std::string path = ExportPath();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Tell("There is no save file to import: put one at " + ShownPath(path) + ".");
    return;
  }
  // The extra parentheses keep this from being read as a function declaration. The line break that
  // the export adds at the end is dropped by the parser.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Offer(text, ShownPath(path));
}

void SaveTransfer::Offer(const std::string& text, const std::string& from) {
  const SaveText::Read r = Check(text);
  if (!r.error.empty()) {
    // Drops an earlier accepted text too, so a later confirm cannot import something other than
    // what was last offered.
    pending_.clear();
    Tell("Nothing was imported from " + from + ": " + r.error + ".");
    return;
  }
  pending_ = r.values;
  pendingFrom = from;
  if (importSummaryText)
    importSummaryText->text = "From " + from + ":\n" + Summary(pending_, GameManager::MyInstance()->dino_M->dinoMaster);
  ShowPanel(canvasImportConfirm, true);
}

void SaveTransfer::_CancelImport() {
  pending_.clear();
  ShowPanel(canvasImportConfirm, false);
}

void SaveTransfer::_ConfirmImport() {
  ShowPanel(canvasImportConfirm, false);
  // Empty after a cancel or a refused text, and also when an accepted text held no key of the
  // record.
  if (pending_.empty()) return;
  // The current game is backed up before anything is replaced; if that fails, the import ends with
  // the store untouched.
  if (!Save().BackUp("Nothing was imported")) {
    Tell("Nothing was imported: the game now could not be backed up first.");
    pending_.clear();
    return;
  }
  engine().log.Write("SAVE: importing the save from " + pendingFrom);
  RestartWith(std::move(pending_), false);
  // A moved-from map is left in an unspecified state, so it is emptied explicitly.
  pending_.clear();
}

void SaveTransfer::_RestoreBackup() {
  ShowPanel(canvasBackupOffer, false);
  // Read afresh, because the file may have changed or gone since it was offered.
  const StoreFile f = ReadSqliteStore(offeredBackup);
  if (!f.error.empty()) {
    Tell("The backup could not be restored: " + f.error + ".");
    return;
  }
  engine().log.Write("SAVE: restoring the backup " + offeredBackup);
  RestartWith(f.values, true);
}

void SaveTransfer::_DeclineBackup() { ShowPanel(canvasBackupOffer, false); }

void SaveTransfer::RestartWith(std::map<std::string, PrefValue> values, bool whole) {
  // The key names are worked out now, while this scene's record exists, and the function owns its
  // keys and values. The store is looked up when the function runs.
  engine().app.RequestRestart(
      [keys = RecordKeys(), values = std::move(values), whole] { Replace(*engine().prefs, keys, values, whole); });
}

void SaveTransfer::Replace(Prefs& store, const std::vector<std::string>& recordKeys,
                           const std::map<std::string, PrefValue>& values, bool whole) {
  // Groups the deletions and writes below, so they belong to one transaction.
  PrefsGroup one(store);
  // What is written now is a whole save: no damaged file stands behind it any more.
  store.movedAsideTo.clear();
  // A backup stands for the entire store, so keys outside the record go as well. An imported text
  // covers record keys alone and leaves the others in place.
  if (whole) store.DeleteAll();
  // A record key missing from the new values must not keep its old one: if a text lacks "DNA", the
  // key is deleted and the next load gives 0, not the former balance.
  for (const std::string& key : recordKeys)
    if (!values.count(key)) store.DeleteKey(key);
  for (const auto& [key, v] : values) store.Set(key, v);
}

std::string SaveTransfer::Summary(const std::map<std::string, PrefValue>& v, const std::vector<Dinosaur>& catalogue) {
  const auto highest = v.find("highestDinoUnlocked");
  // A missing or wrongly typed entry counts as 0, the first creature of the catalogue.
  const int h = highest != v.end() && std::holds_alternative<int>(highest->second) ? std::get<int>(highest->second) : 0;
  // A backup's values have not passed the record's limits, so the index is tested here; outside
  // the catalogue the name is "?".
  const std::string best =
      h >= 0 && h < static_cast<int>(catalogue.size()) ? catalogue[static_cast<size_t>(h)].name : "?";
  const auto saved = v.find("timeNowStr");
  const std::string day = saved != v.end() && std::holds_alternative<std::string>(saved->second)
                              ? std::get<std::string>(saved->second)
                              : "an unknown day";
  return "Best creature: " + best + " (no. " + std::to_string(h) + ")\nCoins " + Amount(v, "money") + ", cosmodons " +
         Amount(v, "cosmodons") + "\nDinochrons " + Amount(v, "dinochrons") + ", DNA " + Amount(v, "DNA") + "\nSaved " +
         day;
}

// Gives the panels, labels and handlers the names by which the reflector knows them. The values
// waiting in pending_ are not registered, though their source is.
void SaveTransfer::Reflect(Reflector& r) {
  r.Ref("canvasImportConfirm", canvasImportConfirm);
  r.Ref("importSummaryText", importSummaryText);
  r.Ref("transferStatusText", transferStatusText);
  r.Ref("exportPathText", exportPathText);
  r.Ref("canvasBackupOffer", canvasBackupOffer);
  r.Ref("backupOfferText", backupOfferText);
  r.Field("offeredBackup", offeredBackup);
  r.Field("pendingFrom", pendingFrom);
  r.Op("_ExportSave", this, &SaveTransfer::_ExportSave);
  r.Op("_ImportClipboard", this, &SaveTransfer::_ImportClipboard);
  r.Op("_ImportFile", this, &SaveTransfer::_ImportFile);
  r.Op("_ConfirmImport", this, &SaveTransfer::_ConfirmImport);
  r.Op("_CancelImport", this, &SaveTransfer::_CancelImport);
  r.Op("_RestoreBackup", this, &SaveTransfer::_RestoreBackup);
  r.Op("_DeclineBackup", this, &SaveTransfer::_DeclineBackup);
}

}  // namespace qt
