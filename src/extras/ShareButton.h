#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class GameObject;

// A share button of the reveal screens: the screen that shows it sets the occasion and the dinosaur's name.
class ShareButton : public Component {
 public:
  const char* ClassName() const override { return "ShareButton"; }
  void Reflect(Reflector& r) override;
  // The share button on a button object, added the first time it is asked for; a press shares.
  static ShareButton& Of(GameObject& o);

  void ClickShareButton();
  // Clears the occasions a reveal sets (not `lastDino` or `dinoUnlocked`).
  void ResetDynamicBools();

  bool lastDino = false;
  bool dinoUnlocked = false;
  bool shinyUnlocked = false;
  bool shinyEgg = false;
  bool specialEgg = false;
  bool dinoEvo = false;
  std::string dinoNameFed = "???";
};

}  // namespace qt
