#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveText.h"
#include "platform/scene/Component.h"

namespace qt {

class Panel;
class Text;
struct Dinosaur;

// The save as the player moves it: export to the clipboard and to a file beside the store, import from either
// (shown first, confirmed, the game before it backed up), and the offer of the newest whole backup when the store
// was found damaged at start. An import or a restore rewrites the store between two scenes, so nothing of the game
// being replaced is written over it.
class SaveTransfer : public Component {
 public:
  const char* ClassName() const override { return "SaveTransfer"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  // Saves, then puts the text on the clipboard and writes it to the export file.
  void _ExportSave();
  // Reads a save text from the clipboard, or from the export file, and shows what it brings.
  void _ImportClipboard();
  void _ImportFile();
  // Backs the game up, then replaces it with the save shown; or leaves everything as it is.
  void _ConfirmImport();
  void _CancelImport();
  // Offers the newest backup that opens whole, if there is one (the store was found damaged).
  void OfferNewestBackup();
  // Restores the backup offered after a damaged store, or starts the fresh game.
  void _RestoreBackup();
  void _DeclineBackup();

  // The text of the save as the store holds it now.
  std::string ExportText() const;
  // What a text brings, or why it is refused.
  SaveText::Read Check(const std::string& text) const;
  // Where exports are written and file imports read: "quarrytail-save.txt" beside the store; empty without one.
  std::string ExportPath() const;
  // What a save brings, in a few lines: best creature, balances, the day it was saved.
  static std::string Summary(const std::map<std::string, PrefValue>& values, const std::vector<Dinosaur>& catalogue);
  // The store rewritten to hold the record `values` brings (wiping every other row too when `whole`), in one
  // transaction; what the record does not hold is removed.
  static void Replace(Prefs& store, const std::vector<std::string>& recordKeys,
                      const std::map<std::string, PrefValue>& values, bool whole);
  // Every key name of the record.
  std::vector<std::string> RecordKeys() const;
  // `text` written to `path` through a file beside it renamed over it; empty, or why it could not.
  static std::string WriteWhole(const std::string& path, const std::string& text);

  Panel* canvasImportConfirm = nullptr;
  Text* importSummaryText = nullptr;
  Text* transferStatusText = nullptr;
  Text* exportPathText = nullptr;
  Panel* canvasBackupOffer = nullptr;
  Text* backupOfferText = nullptr;
  // The backup offered, and the save waiting for the player's yes.
  std::string offeredBackup;
  std::string pendingFrom;

 private:
  void Offer(const std::string& text, const std::string& from);
  void Tell(const std::string& line);
  // The scene starts again on the store `values` were written into.
  void RestartWith(std::map<std::string, PrefValue> values, bool whole);
  std::map<std::string, PrefValue> pending_;
};

}  // namespace qt
