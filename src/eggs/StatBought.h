#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class Text;

// A plain statistics row of a name and a count. The statistics page is built of Stat rows; this simpler row is kept
// for layouts that want only the two labels.
class StatBought : public Component {
 public:
  const char* ClassName() const override { return "StatBought"; }
  void Reflect(Reflector& r) override;

  // Writes the name and the count as a plain integer.
  void FillStats(const std::string& dinoNameFed, int statNumberFed);

  Text* dinoNameText = nullptr;
  Text* statNumberText = nullptr;
};

}  // namespace qt
