#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Text;

// Which labels of a statistics row carry its name and its number.
enum class Statistic { Bought = 0, Merged = 1, Special = 2, Currency = 3 };

// One row of the statistics page: a name and a number.
class Stat : public Component {
 public:
  const char* ClassName() const override { return "Stat"; }
  void Reflect(Reflector& r) override;

  // A count, as a plain integer.
  void FillStats(int n);
  // An amount: currency rows in grouped thousands without decimals, the others in the plain number form.
  void FillStats(float x);
  // The label that carries the row's name, by its kind.
  Text* NameLabel() const;
  // The label that carries the row's number, by its kind; nullptr for an unknown kind.
  Text* NumberLabel() const;

  Statistic myStat = Statistic::Bought;
  Text* dinoNameBoughtText = nullptr;
  Text* statNumberBoughtText = nullptr;
  Text* dinoNameMergedText = nullptr;
  Text* statNumberMergedText = nullptr;
  Text* statNumberSpecialEggText = nullptr;
};

}  // namespace qt
