#include "core/DevPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// What the panel gives of each currency: all at once, and per step of the money dial.
struct Gift {
  const char* currency;
  float all;
  float step;
};

constexpr Gift kGifts[] = {{"COINS", 10000000000.f, 100000},
                           {"COSMODONS", 999999, 1000000},
                           {"DINOCHRONS", 999, 1000000},
                           {"DNA", 99999, 10000}};

// A dial turned one notch round a ring of `count` values; a value out of the ring comes back into it.
int Turn(int value, bool add, int count) {
  const int next = (value + (add ? 1 : -1)) % count;
  return next < 0 ? next + count : next;
}

void Show(Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

void WriteLog(const std::string& line) { engine().log.Write("GAME MANAGER: " + line); }

}  // namespace

std::string DevPanel::SequenceFault(const std::vector<int>& sequence) {
  if (sequence.size() != kHiddenButtons) return "expected the " + std::to_string(kHiddenButtons) + " hidden buttons";
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] < 0 || sequence[i] >= kHiddenButtons)
      return "button " + std::to_string(sequence[i]) + " is not one of the hidden buttons 0 to 3";
    if (std::count(sequence.begin(), sequence.end(), sequence[i]) > 1)
      return "button " + std::to_string(sequence[i]) + " comes twice";
  }
  return {};
}

void DevPanel::HiddenTap(int position) {
  GameManager& g = g_;
  if (position < 0 || position >= kHiddenButtons) {
    WriteLog("There is no hidden button " + std::to_string(position));
    return;
  }
  // The start refuses a bad sequence in the content; only a changed setting can bring one here.
  if (!SequenceFault(g.devSequence).empty()) {
    WriteLog("The hidden buttons have no usable order");
    return;
  }
  const int step = std::clamp(g.devNumber, 0, kHiddenButtons - 1);
  if (g.devSequence[static_cast<size_t>(step)] != position) {
    g.devNumber = 0;
    return;
  }
  if (step == kHiddenButtons - 1) {
    Trick();
    return;
  }
  g.devNumber = step + 1;
}

void DevPanel::Trick() {
  g_.devNumber = 0;
  ShowNumbers();
  g_.ui->ShowPanel(g_.canvasDevMode);
}

void DevPanel::ShowNumbers() {
  Show(g_.cheatMoneyNumberText, g_.cheatMoneyNumber);
  Show(g_.cheatDinoNumberText, g_.cheatDinoNumber);
}

void DevPanel::Cheat() {
  for (const Gift& gift : kGifts) g_.ModifyCurrency("ADD", gift.currency, gift.all);
}

void DevPanel::ChangeMoneyNumber(bool add) {
  g_.cheatMoneyNumber = Turn(g_.cheatMoneyNumber, add, kMoneySteps);
  ShowNumbers();
}

void DevPanel::MoneyCheat(const std::string& currency) {
  for (const Gift& gift : kGifts)
    if (currency == gift.currency) {
      g_.ModifyCurrency("ADD", currency, gift.step * static_cast<float>(g_.cheatMoneyNumber));
      return;
    }
  WriteLog("There is no currency \"" + currency + "\" to give");
}

void DevPanel::ChangeDinoNumber(bool add) {
  const int rows = static_cast<int>(g_.dino_M->dinoMaster.size());
  if (rows == 0) return;
  g_.cheatDinoNumber = Turn(g_.cheatDinoNumber, add, rows);
  ShowNumbers();
}

void DevPanel::DinoCheat() { g_.CheatSpawn(g_.cheatDinoNumber, 1); }

void DevPanel::DinoShinyCheat() {
  g_.save_M->InstantiateShiny(g_.cheatDinoNumber);
  // The census counts it, and the dino record keeps it.
  g_.dino_M->GetAllPopulation();
}

void DevPanel::UnlockAllEggs() {
  for (ShopEggButton* b : g_.shop_M->allEggButtons) b->gameObject->SetActive(true);
}

void DevPanel::ResetRewardedAds() {
  // A running rest ends on the next frame; the clocks and buttons follow there.
  g_.currentAdRewardDelay = g_.currentEggShowerDelay = g_.currentUpgCoinsDelay = 0;
}

void DevPanel::GuaranteedShiny() { g_.dino_M->addShinyEgg = true; }

void DevPanel::ClearShinyDinos() {
  g_.save_M->DeleteShinies();
  g_.dino_M->GetAllPopulation();
  g_.CheckMoneyPerSec(0, "");
}

}  // namespace qt
