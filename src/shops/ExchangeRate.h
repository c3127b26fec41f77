#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class Image;
class Text;

// One direction of the currency exchange: coins into cosmodons, or cosmodons into dinochrons, at the shop's whole
// rate. Four digit dials choose an amount of the target currency from 0 to 9999; the panel shows what it costs, can
// jump to the most the balance buys, and exchanges.
class ExchangeRate : public Component {
 public:
  const char* ClassName() const override { return "ExchangeRate"; }
  void Start() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

  // "ADD1000", "SUB1000", "ADD100" … "SUB1": one dial up or down; the cost follows.
  void _UpdateCounter(const std::string& STRING);
  void _SetMax();
  void _Exchange();
  void _ResetCounters();
  void ModifyDigit(int digit, bool add);
  // The cost label: the short form of `finalExchangeRate`, with up to three decimals below a billion.
  void UpdateExchangeText(float finalExchangeRate);
  // A dial set from one character of the maximum's digits.
  void SettingMax(int number, char numberText);

  // True: coins into cosmodons; false: cosmodons into dinochrons.
  bool exchangesCosmodons = true;
  // The two balances, kept up to date while the panel lives; the rate as the panel states it.
  Text* sourceBalanceText = nullptr;
  Text* targetBalanceText = nullptr;
  Text* rateText = nullptr;

 private:
  struct Direction;
  const Direction& Way() const;
  // The dialled amount of the target currency, and the rate (0 when the content gives none that is usable).
  int Amount() const;
  float Rate() const;
  float Balance(const char* currency) const;
  // The largest amount the balance pays for, exactly as the exchange itself compares, at most 9999.
  int MostAffordable(float balance, float rate) const;
  void ShowCost();
  void ShowBalances();

  GameManager* gameManager = nullptr;
  // Index 0 thousands … 3 ones, each 0 to 9.
  std::vector<int> digits{0, 0, 0, 0};
  std::vector<Text*> digitsText;
  float finalNumber = 0;
  float finalExchangeRate = 0;
  Text* finalNumberText = nullptr;
  Image* exchangedCoinImage = nullptr;
  int listener_ = 0;
};

}  // namespace qt
