/*
 * Fills a two-label row with a name and an integer count, skipping a label that is not wired, and
 * exposes both labels and FillStats by name.
 */
#include "eggs/StatBought.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void StatBought::FillStats(const std::string& dinoNameFed, int statNumberFed) {
  if (dinoNameText) dinoNameText->text = dinoNameFed;
  if (statNumberText) statNumberText->text = std::to_string(statNumberFed);
}

void StatBought::Reflect(Reflector& r) {
  r.Ref("dinoNameText", dinoNameText);
  r.Ref("statNumberText", statNumberText);
  r.Op("FillStats", this, &StatBought::FillStats);
}

}  // namespace qt
