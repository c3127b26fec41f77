#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class Animator;
class Text;

// The guide's speech: a sentence typed into its label one character at a time, and the calls the step animations
// make of the tutorial. It lives on the object whose animator plays the steps.
class TutorialText : public Component {
 public:
  TutorialText() { wantsUpdate = true; }
  const char* ClassName() const override { return "TutorialText"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // Empties the label and types `sentence` into it, `timePerCharacter` seconds a character; a long frame types
  // several at once.
  void TypingSentence(const std::string& sentence);
  void Type(const std::string& s) { TypingSentence(s); }
  void _ButtonToggle(int toggle);
  // Shows roar bubble `rawrNumber` and plays a dinosaur's roar.
  void _EnableRawrNumber(int rawrNumber);
  void _HideAllTexts();
  void _SetTrigger(const std::string& TRIGGER);
  // Ends the step: the bubbles and the speech go, and with them the step's panels.
  void _EndTutorial();
  void _EnableTut4Arrow();
  void _EnableTut6Arrow();

  GameManager* gameManager = nullptr;
  Animator* animator = nullptr;
  Text* sentencesText = nullptr;
  float timePerCharacter = 0.02f;

 private:
  std::string textToWrite;
  int characterIndex = 0;
  float timer = 0;
  bool startTimer = false;
};

}  // namespace qt
