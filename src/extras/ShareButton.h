#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace qt {

class GameObject;
class GameManager;

// A share button of the reveal screens: the screen that shows it sets the occasion and the dinosaur's name; a press
// shares a boast with the store page and a screenshot of the screen, and counts for the SocialFeed achievement.
class ShareButton : public Component {
 public:
  const char* ClassName() const override { return "ShareButton"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // The share button on a button object, added the first time it is asked for; a press shares.
  static ShareButton& Of(GameObject& o);
  // A field that refers to a share button, wired by its button's path; the share button lives on that object.
  static void ReflectField(Reflector& r, const char* name, ShareButton*& share);

  void ClickShareButton();
  // Clears the occasions a reveal sets (not `lastDino` or `dinoUnlocked`).
  void ResetDynamicBools();
  // The message of the occasions set now (the last one set wins); the previous message when none is.
  std::string MessageFor(const std::string& url) const;

  bool lastDino = false;
  bool dinoUnlocked = false;
  bool shinyUnlocked = false;
  bool shinyEgg = false;
  bool specialEgg = false;
  bool dinoEvo = false;
  std::string dinoNameFed = "???";

  // The picture taken for a share, replaced by the next one.
  static constexpr const char* kPictureName = "shared img.png";

 private:
  // After the frame is drawn: the screen into the picture, then the picture and the message to the share sheet.
  Routine TakeScreenshotAndShare();
  std::string shareMessage;
  std::string shareUrl;
  GameManager* gameManager = nullptr;
};

}  // namespace qt
