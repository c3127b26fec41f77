/*
 * Prices an amount set on four digit dials and swaps one currency for another at the shop's rate.
 * Way picks the direction from exchangesCosmodons, and the other methods take currency names, rate
 * and sprite from it. Rate returns 0 for an unusable rate, which makes _SetMax and _Exchange stop
 * before they set dials or move money. Start must run first, since it fetches the manager the rest
 * relies on. Balances on the panel are redrawn on reset and whenever a CurrencyChanged event names
 * either currency.
 */
#include "shops/ExchangeRate.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

constexpr int kDials = 4;
constexpr int kMostAmount = 9999;
// What each dial is worth, thousands first.
constexpr int kDialWorth[kDials] = {1000, 100, 10, 1};

// The dial and the direction each button text moves.
struct DialButton {
  const char* text;
  // Index into kDialWorth and digits, so 0 is the thousands dial.
  int digit;
  bool add;
};
constexpr DialButton kDialButtons[] = {{"ADD1000", 0, true}, {"SUB1000", 0, false}, {"ADD100", 1, true},
                                       {"SUB100", 1, false}, {"ADD10", 2, true},    {"SUB10", 2, false},
                                       {"ADD1", 3, true},    {"SUB1", 3, false}};

// The exchange's own short form: up to three decimals in K and M (1.234K), exactly three in B.
std::string CostText(float v) {
  ShortFormat f;
  f.small = ShortFormat::Small::General;
  f.thousands = ShortFormat::Quotient::General;
  f.billions = ShortFormat::Quotient::F3;
  // When the formatter returns no value, the label reads "0".
  return FormatShort(v, f).value_or("0");
}

std::string Plain(float v) { return numtext::General(v, engine().locale); }

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// What one panel pays with and receives, at which of the shop's rates, and how its log lines name them.
struct ExchangeRate::Direction {
  // These two names are matched against CurrencyChanged events and passed to Balance and
  // ModifyCurrency, so their spelling matters; the words further down are only for display and
  // logs.
  const char* source;
  const char* target;
  // Pointers to members, so the rate and the sprite are read from the live managers at each use
  // and not copied into the static tables.
  float ShopManager::*rate;
  std::string GameManager::*targetSprite;
  const char* sourceWord;
  const char* paidWord;
  const char* targetWord;
  const char* oneTarget;
};

// The flag is read on each call, so a change takes effect at the next use; the target picture
// follows at the next _ResetCounters.
const ExchangeRate::Direction& ExchangeRate::Way() const {
  static const Direction toCosmodons{
      "COINS",     "COSMODONS", &ShopManager::coinToCosmodon, &GameManager::cosmodonSprite, "coins", "dinocoins",
      "cosmodons", "cosmodon"};
  static const Direction toDinochrons{"COSMODONS",
                                      "DINOCHRONS",
                                      &ShopManager::cosmodonToDinochron,
                                      &GameManager::dinochronSprite,
                                      "cosmodons",
                                      "cosmodons",
                                      "dinochrons",
                                      "dinochron"};
  return exchangesCosmodons ? toCosmodons : toDinochrons;
}

void ExchangeRate::Start() {
  gameManager = GameManager::MyInstance();
  // Needs gameManager, which is why that is fetched first.
  _ResetCounters();
  listener_ = gameManager->events.Subscribe<CurrencyChanged>([this](const CurrencyChanged& e) {
    const Direction& w = Way();
    if (e.currency == w.source || e.currency == w.target) ShowBalances();
  });
  // With an unusable rate, the label keeps the text it had.
  if (const float rate = Rate(); rate > 0)
    SetText(rateText, CostText(rate) + " " + Way().sourceWord + " = 1 " + Way().oneTarget);
}

void ExchangeRate::OnDestroy() {
  // The subscribed lambda captures this, so it must be removed before the object goes. The manager
  // is fetched anew and the step is skipped if there is none.
  if (GameManager* g = GameManager::MyInstance()) g->events.Unsubscribe<CurrencyChanged>(listener_);
}

int ExchangeRate::Amount() const {
  int a = 0;
  // Dials 1, 2, 0, 5 give 1000 + 200 + 0 + 5 = 1205. The loop checks both lengths because digits
  // is a resizable vector that is also exposed through Reflect.
  for (size_t i = 0; i < digits.size() && i < kDials; ++i) a += kDialWorth[i] * digits[i];
  return a;
}

float ExchangeRate::Rate() const {
  const float rate = gameManager->shop_M->*Way().rate;
  // A rate of 250 passes; 2.5, 0 and negative rates are logged and become 0. NaN also fails, as it
  // is not greater than 0.
  if (rate > 0 && rate == std::floor(rate)) return rate;
  engine().log.Write("EXCHANGE: The rate " + Plain(rate) + " is not a positive whole number; nothing changes");
  return 0;
}

float ExchangeRate::Balance(const char* currency) const {
  const GameManager& g = *gameManager;
  const std::string c = currency;
  // Any name other than the first two falls through to dinochrons.
  return c == "COINS" ? g.money : c == "COSMODONS" ? g.cosmodons : g.dinochrons;
}

void ExchangeRate::_UpdateCounter(const std::string& STRING) {
  // An unknown text moves no dial, but the cost is still redrawn.
  for (const DialButton& b : kDialButtons)
    if (STRING == b.text) ModifyDigit(b.digit, b.add);
  ShowCost();
}

void ExchangeRate::ModifyDigit(int digit, bool add) {
  if (digit < 0 || digit >= static_cast<int>(digits.size())) return;
  int& d = digits[static_cast<size_t>(digit)];
  // A dial stops at 0 and 9 and does not carry: adding ten at 9 tens leaves the hundreds alone.
  d = add ? std::min(d + 1, 9) : std::max(d - 1, 0);
  if (static_cast<size_t>(digit) < digitsText.size())
    SetText(digitsText[static_cast<size_t>(digit)], std::to_string(d));
}

void ExchangeRate::ShowCost() {
  // Here finalNumber holds the cost; in _Exchange the same field holds the amount bought.
  finalNumber = static_cast<float>(Amount()) * Rate();
  UpdateExchangeText(finalNumber);
}

void ExchangeRate::UpdateExchangeText(float value) { SetText(finalNumberText, CostText(value)); }

void ExchangeRate::_ResetCounters() {
  for (size_t i = 0; i < digits.size(); ++i) {
    digits[i] = 0;
    if (i < digitsText.size()) SetText(digitsText[i], "0");
  }
  finalNumber = finalExchangeRate = 0;
  SetText(finalNumberText, "0");
  if (exchangedCoinImage) exchangedCoinImage->sprite = gameManager->*Way().targetSprite;
  ShowBalances();
}

void ExchangeRate::_SetMax() {
  // Reset first, so an early return leaves zeros and the dials to the left of a short maximum stay
  // at 0.
  _ResetCounters();
  const float rate = Rate();
  if (rate <= 0) return;
  const float balance = Balance(Way().source);
  const float most = std::floor(balance / rate);
  // Written as a negation so that NaN stops here as well.
  if (!(most > 0)) return;
  // The largest float prints as 39 digits without decimals, so 64 characters are enough.
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(most));
  engine().log.Write("LENGTH = " + std::to_string(std::string(text).size()) + ", TEXT = " + text);
  // This keeps the uncapped maximum, while the dials stop at 9999.
  finalExchangeRate = most;
  const std::string amount = std::to_string(MostAffordable(balance, rate));
  // Aligns the number to the right. A balance of 12345 at rate 250 buys 49: two characters, so 4
  // goes to dial 4 - 2 + 0 = 2 and 9 to dial 3, and the cost shows 12250. The cap at four digits
  // keeps the index from going below zero.
  if (amount != "0")
    for (size_t i = 0; i < amount.size(); ++i) SettingMax(static_cast<int>(kDials - amount.size() + i), amount[i]);
  ShowCost();
}

int ExchangeRate::MostAffordable(float balance, float rate) const {
  const float quotient = std::floor(balance / rate);
  // Compared as a float before the cast, since converting a float too large for int is undefined
  // behaviour.
  int a = quotient >= kMostAmount ? kMostAmount : static_cast<int>(quotient);
  // The division may round up onto the next whole amount, or the product of the next one round down onto the
  // balance: settle on what the exchange itself accepts.
  while (a > 0 && static_cast<float>(a) * rate > balance) --a;
  while (a < kMostAmount && static_cast<float>(a + 1) * rate <= balance) ++a;
  return a;
}

void ExchangeRate::SettingMax(int number, char numberText) {
  // Only a dial that exists and a character from '0' to '9' are accepted; anything else is
  // ignored.
  if (number < 0 || number >= static_cast<int>(digits.size()) || numberText < '0' || numberText > '9') return;
  int& d = digits[static_cast<size_t>(number)];
  d = std::min(numberText - '0', 9);
  if (static_cast<size_t>(number) < digitsText.size())
    SetText(digitsText[static_cast<size_t>(number)], std::to_string(d));
}

void ExchangeRate::_Exchange() {
  const float rate = Rate();
  if (rate <= 0) return;
  const Direction& w = Way();
  const int amount = Amount();
  finalNumber = static_cast<float>(amount);
  const float cost = finalNumber * rate;
  finalExchangeRate = cost;
  GameManager& g = *gameManager;
  // The same float comparison MostAffordable settles on, so an amount from _SetMax is accepted
  // while balance and rate are unchanged. The negated form refuses a NaN cost too. A refusal
  // leaves the dials as they were.
  if (!(cost <= Balance(w.source))) {
    g.ui->ShowPanel(g.ui->canvasShopNoBuy);
    engine().log.Write(std::string("EXCHANGE: You need ") + Plain(cost) + " " + w.sourceWord + " to purchase " +
                       std::to_string(amount) + " " + w.targetWord);
    return;
  }
  {
    // Both balances change in one write: a crash between them must not pay without charging.
    std::optional<PrefsGroup> one;
    // Without a prefs store there is no group to open, but the balances still change. The
    // surrounding block ends the group before the log line and the reset.
    if (engine().prefs) one.emplace(*engine().prefs);
    // The exchanged total counts the coins paid; cosmodons spent on dinochrons are no coins.
    if (exchangesCosmodons) g.save_M->currencyExchanged += cost;
    // The target gains the amount and the source loses the cost: 49 cosmodons at rate 250 add 49
    // and take 12250 coins.
    g.ModifyCurrency("ADD", w.target, finalNumber);
    g.ModifyCurrency("SUB", w.source, cost);
  }
  engine().log.Write("EXCHANGE: Purchased " + std::to_string(amount) + " " + w.targetWord + " for " + Plain(cost) +
                     " " + w.paidWord);
  _ResetCounters();
}

void ExchangeRate::ShowBalances() {
  const Direction& w = Way();
  gameManager->CheckCurrency(Balance(w.source), sourceBalanceText);
  gameManager->CheckCurrency(Balance(w.target), targetBalanceText);
}

void ExchangeRate::Reflect(Reflector& r) {
  r.Field("exchangesCosmodons", exchangesCosmodons);
  r.Field("digits", digits);
  r.RefList("digitsText", digitsText);
  r.Field("finalNumber", finalNumber);
  r.Field("finalExchangeRate", finalExchangeRate);
  r.Ref("finalNumberText", finalNumberText);
  r.Ref("exchangedCoinImage", exchangedCoinImage);
  r.Ref("sourceBalanceText", sourceBalanceText);
  r.Ref("targetBalanceText", targetBalanceText);
  r.Ref("rateText", rateText);
  r.Op("_UpdateCounter", this, &ExchangeRate::_UpdateCounter);
  r.Op("_SetMax", this, &ExchangeRate::_SetMax);
  r.Op("_Exchange", this, &ExchangeRate::_Exchange);
  r.Op("_ResetCounters", this, &ExchangeRate::_ResetCounters);
  r.Op("ModifyDigit", this, &ExchangeRate::ModifyDigit);
  r.Op("UpdateExchangeText", this, &ExchangeRate::UpdateExchangeText);
}

}  // namespace qt
