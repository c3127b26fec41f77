/*
 * Turns a press into a share in two stages. ClickShareButton records the achievement, picks the
 * store page and fixes the message from the occasion flags; the routine it starts then captures
 * the screen, sends picture and message, and reports the result in a toast. The flags and the
 * dinosaur's name must therefore be set before the press. A failure to capture, save or copy ends
 * in a log line or a toast and does not stop the later steps.
 */
#include "extras/ShareButton.h"

#include "core/GameManager.h"
#include "extras/SettingsManager.h"
#include "extras/Toast.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/share/DesktopShare.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"

namespace qt {

namespace {

// What the player reads once a share is done: where the picture went, and where the message is.
std::string Told(const Share::Outcome& o, const std::string& captureProblem, const std::string& picture) {
  // The capture problem is tested first, since without a picture there is also no saved path to
  // speak of. For a saved picture only the folder is named: "/pics/a.png" is cut at its last slash
  // to "/pics".
  std::string where;
  if (!captureProblem.empty())
    where = "No picture could be taken";
  else if (o.savedTo.empty())
    where = "The picture could not be saved; it waits in " + ShownPath(picture);
  else
    where = std::string(o.fallback ? "Pictures folder unavailable: saved in " : "Picture saved in ") +
            ShownPath(o.savedTo.substr(0, o.savedTo.rfind('/')));
  return where + ". " + (o.textCopied ? "The message is on your clipboard" : "The message could not be copied");
}

}  // namespace

// The press listener is added only together with the component, so asking again for the same
// object returns the existing one and a press still shares once.
ShareButton& ShareButton::Of(GameObject& o) {
  if (auto* s = o.GetComponent<ShareButton>()) return *s;
  auto* s = o.AddComponent<ShareButton>();
  if (auto* b = o.GetComponent<Button>()) b->AddListener([s] { s->ClickShareButton(); });
  engine().registry.Add(s, true);
  return *s;
}

void ShareButton::Start() { gameManager = GameManager::MyInstance(); }

// The tests are separate ifs, not a chain, so a later occasion overwrites an earlier one: with
// dinoUnlocked and shinyUnlocked both set, the Shiny text is returned.
std::string ShareButton::MessageFor(const std::string& url) const {
  std::string message = shareMessage;
  if (lastDino) message = "I have completed my VezeVaz in Quarrytail! " + url;
  if (dinoUnlocked) message = "I just unlocked " + dinoNameFed + " in Quarrytail! " + url;
  if (shinyUnlocked) message = "I just got a Shiny " + dinoNameFed + " in Quarrytail! " + url;
  if (shinyEgg) message = "Lucky me! I just got a Shiny Egg in Quarrytail! " + url;
  if (specialEgg) message = "I hatched " + dinoNameFed + " in Quarrytail! " + url;
  if (dinoEvo) message = "I evolved a dino and got " + dinoNameFed + " in Quarrytail! " + url;
  return message;
}

void ShareButton::ClickShareButton() {
  // Covers a press that comes before Start has run.
  if (!gameManager) gameManager = GameManager::MyInstance();
  AchievementManager* ach = gameManager->ach_M;
  if (ach && !ach->socialFeed) {
    ach->socialFeed = true;
    // The achievement is earned by the press, whatever becomes of the share; a crash must not take it back.
    gameManager->save_M->record.Write("socialFeed");
  }
  const SettingsManager& settings = *gameManager->settings;
  // Every system other than iOS, desktops included, gets the Android page.
  shareUrl = engine().app.operatingSystem == "iOS" ? settings.storePageIOS : settings.storePageAndroid;
  // The result replaces the text MessageFor falls back on, so a later press with no occasion set
  // repeats this message.
  shareMessage = MessageFor(shareUrl);
  engine().log.Write("SHARING: " + shareMessage);
  engine().scheduler.StartRoutine(this, TakeScreenshotAndShare());
}

Routine ShareButton::TakeScreenshotAndShare() {
  co_await endOfFrame();
  const std::string picture = engine().app.cacheFolder + "/" + kPictureName;
  // An empty string means the capture worked; anything else is the reason it did not.
  const std::string captureProblem =
      engine().capture ? engine().capture->Capture(picture) : std::string("there is no screen to capture");
  if (!captureProblem.empty()) engine().log.Write("SHARING: No picture (" + captureProblem + ")");
  // Without a share service the outcome keeps its defaults, and the toast is still shown from
  // them. After a failed capture the message is sent with an empty picture path.
  Share::Outcome outcome;
  if (engine().share)
    outcome = engine().share->Send({"Quarrytail", shareMessage, captureProblem.empty() ? picture : ""});
  if (!outcome.problem.empty()) engine().log.Write("SHARING: " + outcome.problem);
  if (!outcome.savedTo.empty()) engine().log.Write("SHARING: Picture saved as " + outcome.savedTo);
  if (Toast* toast = Toast::MyInstance()) toast->Show(Told(outcome, captureProblem, picture));
  dinoNameFed = "???";
}

// Goes through the button's object rather than the component: the object is what the reflector
// reads or replaces, and Of then finds or adds the share button on it. An empty reference leaves
// `share` null.
void ShareButton::ReflectField(Reflector& r, const char* name, ShareButton*& share) {
  GameObject* o = share ? share->gameObject : nullptr;
  r.Ref(name, o);
  share = o ? &Of(*o) : nullptr;
}

void ShareButton::ResetDynamicBools() { shinyUnlocked = shinyEgg = specialEgg = dinoEvo = false; }

void ShareButton::Reflect(Reflector& r) {
  r.Field("lastDino", lastDino);
  r.Field("dinoUnlocked", dinoUnlocked);
  r.Field("shinyUnlocked", shinyUnlocked);
  r.Field("shinyEgg", shinyEgg);
  r.Field("specialEgg", specialEgg);
  r.Field("dinoEvo", dinoEvo);
  r.Field("dinoNameFed", dinoNameFed);
  r.Field("shareMessage", shareMessage);
  r.Field("shareUrl", shareUrl);
  r.Op("ClickShareButton", this, &ShareButton::ClickShareButton);
  r.Op("ResetDynamicBools", this, &ShareButton::ResetDynamicBools);
}

}  // namespace qt
