#include "persistence/StatisticsRows.h"

#include "core/NotBuilt.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"

namespace qt {

void StatisticsRows::PopulateStats() {
  const Locale& l = engine().locale;
  auto put = [&](Text* label, float total) {
    if (label) label->text = numtext::Grouped(total, l);
  };
  const DinoManager& d = *s_.dino_M;
  put(d.coinsEarnedStats, s_.totEarnCoins);
  put(d.cosmodonsEarnedStats, s_.totEarnCosmodons);
  put(d.dinochronsEarnedStats, s_.totEarnDinochrons);
  HideStatNames();
}

void StatisticsRows::HideStatNames() { NotBuilt("SaveManager.HideStatNames"); }

}  // namespace qt
