#pragma once
#include <string>
#include <vector>

namespace qt {

class GameManager;

// The hidden developer panel's work for the hub, on the hub's own fields: the unlock by the four hidden buttons, the
// panel's two dials, and the gifts of currencies, dinos and shinies, the unlocked eggs and the ended advert rests.
class DevPanel {
 public:
  static constexpr int kHiddenButtons = 4;
  // The money dial's steps: 0 … 9.
  static constexpr int kMoneySteps = 10;

  explicit DevPanel(GameManager& g) : g_(g) {}

  // Empty when `sequence` names each of the four hidden buttons (positions 0 … 3) once; else what is wrong with it.
  static std::string SequenceFault(const std::vector<int>& sequence);

  // A tap on the hidden button at `position`: the expected one advances the unlock, any other starts it over.
  void HiddenTap(int position);
  void Trick();
  void Cheat();
  void ChangeMoneyNumber(bool add);
  void MoneyCheat(const std::string& currency);
  void ChangeDinoNumber(bool add);
  void DinoCheat();
  void DinoShinyCheat();
  void UnlockAllEggs();
  void ResetRewardedAds();
  void GuaranteedShiny();
  void ClearShinyDinos();

 private:
  void ShowNumbers();
  GameManager& g_;
};

}  // namespace qt
