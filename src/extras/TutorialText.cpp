/*
 * Types the guide's speech into a label over successive frames and passes calls on to the tutorial
 * manager. TypingSentence stores the sentence and raises startTimer; Update then advances
 * characterIndex by elapsed time and rewrites the label from textToWrite until the whole sentence
 * stands. The underscored methods reach the tutorial through gameManager, which Awake sets, so
 * Awake has to run before them.
 */
#include "extras/TutorialText.h"

#include "core/GameManager.h"
#include "extras/AudioManager.h"
#include "extras/TutorialManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// Characters, not bytes: a letter written in several UTF-8 bytes is typed whole.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

int CharacterCount(const std::string& s) {
  int n = 0;
  for (char c : s) n += StartsCharacter(c);
  return n;
}

// Stops at the byte that begins the character after the first `count`, so a letter is never split.
// For "né!" and 2, that byte is the "!" at index 3, and the first 3 bytes are returned. A count
// past the end gives the whole string.
std::string FirstCharacters(const std::string& s, int count) {
  size_t end = 0;
  for (int seen = 0; end < s.size(); ++end)
    if (StartsCharacter(s[end]) && seen++ == count) break;
  return s.substr(0, end);
}

void ShowObject(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void TutorialText::Awake() {
  gameManager = GameManager::MyInstance();
  animator = gameObject->GetComponent<Animator>();
}

void TutorialText::Start() {
  if (sentencesText) TypingSentence(sentencesText->text);
}

void TutorialText::TypingSentence(const std::string& sentence) {
  startTimer = true;
  // Copied before the label is cleared: Start passes the label's own text by reference, and
  // clearing first would lose the sentence.
  textToWrite = sentence;
  characterIndex = 0;
  if (!sentencesText) return;
  sentencesText->text.clear();
  // The speech shows again once there is something to say (a step's end hid it).
  if (!sentence.empty()) ShowObject(sentencesText->gameObject, true);
}

void TutorialText::Update(float dt) {
  if (!startTimer) return;
  const int length = CharacterCount(textToWrite);
  if (characterIndex >= length) {
    startTimer = false;
    return;
  }
  timer -= dt;
  // Time left over carries into the next frame. With 0.02 a character and a first frame of 0.05,
  // timer runs -0.05, -0.03, -0.01, 0.01, so three characters appear. The length test ends the
  // loop even when timePerCharacter is zero.
  while (characterIndex < length && timer <= 0) {
    ++characterIndex;
    timer += timePerCharacter;
  }
  if (sentencesText) sentencesText->text = FirstCharacters(textToWrite, characterIndex);
  if (characterIndex >= length) startTimer = false;
}

void TutorialText::_ButtonToggle(int toggle) { gameManager->tutorial_M->ToggleTutButtons(toggle != 0); }

void TutorialText::_EnableRawrNumber(int rawrNumber) {
  const auto& bubbles = gameManager->tutorial_M->tutText1;
  if (rawrNumber < 0 || rawrNumber >= static_cast<int>(bubbles.size())) {
    engine().log.Write("TUTORIAL: There is no roar bubble " + std::to_string(rawrNumber));
    return;
  }
  ShowObject(bubbles[static_cast<size_t>(rawrNumber)], true);
  if (AudioManager* audio = AudioManager::MyInstance()) audio->PlayRandomDino();
}

void TutorialText::_HideAllTexts() {
  for (GameObject* bubble : gameManager->tutorial_M->tutText1) ShowObject(bubble, false);
}

void TutorialText::_SetTrigger(const std::string& TRIGGER) {
  if (animator) animator->SetTrigger(TRIGGER);
}

void TutorialText::_EndTutorial() {
  _HideAllTexts();
  // Otherwise Update would go on typing an unfinished sentence into the hidden label.
  startTimer = false;
  if (sentencesText) ShowObject(sentencesText->gameObject, false);
  gameManager->tutorial_M->EndStep();
}

void TutorialText::_EnableTut4Arrow() { gameManager->tutorial_M->Tut4Arrow(); }

void TutorialText::_EnableTut6Arrow() { gameManager->tutorial_M->Tut6Arrow(); }

void TutorialText::Reflect(Reflector& r) {
  r.Ref("sentencesText", sentencesText);
  r.Field("timePerCharacter", timePerCharacter);
  r.Field("textToWrite", textToWrite);
  r.Field("characterIndex", characterIndex);
  r.Field("timer", timer);
  r.Field("startTimer", startTimer);
  r.Op("TypingSentence", this, &TutorialText::TypingSentence);
  r.Op("Type", this, &TutorialText::Type);
  r.Op("_ButtonToggle", this, &TutorialText::_ButtonToggle);
  r.Op("_EnableRawrNumber", this, &TutorialText::_EnableRawrNumber);
  r.Op("_HideAllTexts", this, &TutorialText::_HideAllTexts);
  r.Op("_SetTrigger", this, &TutorialText::_SetTrigger);
  r.Op("_EndTutorial", this, &TutorialText::_EndTutorial);
  r.Op("_EnableTut4Arrow", this, &TutorialText::_EnableTut4Arrow);
  r.Op("_EnableTut6Arrow", this, &TutorialText::_EnableTut6Arrow);
}

}  // namespace qt
