/*
 * Writes the record's counters into the rows of the statistics page. PopulateStats sets the names
 * first, then fills the lists indexed by dino number and the single rows, reading from
 * SaveManager, the shop and the GameManager. The values are those at the moment of the call, so a
 * later change shows only after another call.
 */
#include "persistence/StatisticsRows.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/Stat.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Ui.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

template <class T>
void Fill(Stat* row, T value) {
  // A null row is skipped, so the page may lack it.
  if (row) row->FillStats(value);
}

// Row i of a per-dino list shows element i of `counts`, 0 past its end.
void FillEach(const std::vector<Stat*>& rows, const std::vector<int>& counts) {
  // Counts beyond the last row are left unshown.
  for (size_t i = 0; i < rows.size(); ++i) Fill(rows[i], i < counts.size() ? counts[i] : 0);
}

}  // namespace

void StatisticsRows::PopulateStats() {
  HideStatNames();
  const DinoManager& d = *s_.dino_M;
  const GameManager& g = *s_.gameManager;
  // The final dino has no egg button: its row stays 0.
  std::vector<int> bought;
  // A null button still adds a 0, so the entries after it keep their own dino's index.
  for (const ShopEggButton* b : s_.shop_M->allEggButtons) bought.push_back(b ? b->timesBought : 0);
  FillEach(d.allDinoBoughtStats, bought);
  FillEach(d.allDinoMergedStats, s_.mergedStatNumbers);
  FillEach(d.allDinoShinyStats, s_.shinyStatNumbers);
  Fill(d.specialEggClickedStats, s_.specialClicked);
  Fill(d.specialShinyClicked, s_.shinyClicked);
  Fill(d.specialShinySold, s_.shop_M->numberOfShinySold);
  Fill(d.specialDinoClicked, g.totalDinoClicks);
  Fill(d.specialEggEvolvedStats, s_.specialEvolved);
  Fill(d.coinsEarnedStats, s_.totEarnCoins);
  Fill(d.coinsSpentStats, s_.spentCoins);
  Fill(d.cosmodonsEarnedStats, s_.totEarnCosmodons);
  Fill(d.cosmodonsSpentStats, s_.spentCosmodons);
  Fill(d.dinochronsEarnedStats, s_.totEarnDinochrons);
  Fill(d.dinochronsSpentStats, s_.spentDinochrons);
  Fill(d.dnaEarnedStats, s_.dinoEarnedDNA);
  Fill(d.dnaSpentStats, s_.spentDNA);
}

void StatisticsRows::HideStatNames() {
  const DinoManager& d = *s_.dino_M;
  const int highest = s_.gameManager->highestDinoUnlocked;
  // With `highest` at 2, rows 0 to 2 carry names and row 3 onward shows "---". The comparison is
  // signed, so a `highest` of -1 hides them all.
  for (const std::vector<Stat*>* rows : {&d.allDinoBoughtStats, &d.allDinoMergedStats, &d.allDinoShinyStats})
    for (size_t i = 0; i < rows->size() && i < d.dinoMaster.size(); ++i)
      if (Stat* row = (*rows)[i]; row && row->NameLabel())
        row->NameLabel()->text = static_cast<int>(i) > highest ? "---" : d.dinoMaster[i].name;
}

}  // namespace qt
