/*
 * Keeps the player's switches as plain flags and holds three things in step: the flag, its pair of
 * images and its key in the save record. Start reads the stored settings and then draws the
 * images; from then on every toggle passes through Flip, which changes, redraws and writes in that
 * order. Update runs the full-pen watch each frame, which compares the pen with its state one
 * update earlier. The credits rows are built once from the name list, and the link methods hand
 * their address to the app.
 */
#include "extras/SettingsManager.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "extras/AudioManager.h"
#include "extras/Credits.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// A switch shows its first image when on, its second when off.
void ShowSwitch(bool on, GameObject* onImage, GameObject* offImage) {
  // Either image may be unassigned; the other one still follows the switch.
  if (onImage) onImage->SetActive(on);
  if (offImage) offImage->SetActive(!on);
}

}  // namespace

void SettingsManager::Start() {
  gameManager = GameManager::MyInstance();
  InstantiateCredits();
  if (versionText) versionText->text = "v. " + engine().app.version;
  // The read has to come before the two lines below it: the images are drawn from the flags, and
  // themePlaying starts as a copy of the music flag.
  gameManager->save_M->record.Read(SaveGroup::Settings);
  ShowSwitches();
  themePlaying = music;
}

void SettingsManager::Update(float) { TellAFullPen(); }

// Tells on the change from not full to full, and at most once per absence. With room for 20, going
// from 19 to 20 while paused sends the note; dropping to 19 and filling again in the same absence
// does not, because penTold_ stays set until the app is seen running again.
void SettingsManager::TellAFullPen() {
  const DinoManager& dm = *gameManager->dino_M;
  const bool full = dm.popZoo >= dm.dinoMaxNumber;
  if (!engine().app.paused()) {
    penTold_ = false;
  } else if (notification && full && !penWasFull_ && !penTold_) {
    // Only a pen that filled while the player was away: one left full needs no reminder.
    engine().app.Notify("Quarrytail", "Your pen is full: the eggs are waiting for you to merge them");
    penTold_ = true;
  }
  // Stored last, so the test above still sees the previous update's value. It is kept up in the
  // foreground and with notifications off too, so a pen that was already full when the player left
  // does not count as newly filled.
  penWasFull_ = full;
}

void SettingsManager::ShowSwitches() {
  ShowSwitch(sound, soundGO, soundGO2);
  ShowSwitch(music, musicGO, musicGO2);
  ShowSwitch(vibration, vibrationGO, vibrationGO2);
  ShowSwitch(notification, notificationGO, notificationGO2);
}

// `flag` refers to the member itself. Write receives only the key and no value, so the member must
// hold its new state before the call.
void SettingsManager::Flip(bool& flag, const char* key) {
  flag = !flag;
  ShowSwitches();
  gameManager->save_M->record.Write(key);
}

void SettingsManager::ToggleSound() { Flip(sound, "Sound"); }

// The choice is flipped and stored before the audio manager is looked up, so it is kept even where
// there is none to act on it.
void SettingsManager::ToggleMusic() {
  Flip(music, "Music");
  AudioManager* audio = AudioManager::MyInstance();
  if (!audio) return;
  if (music) {
    audio->PlayNewTheme();
  } else {
    themePlaying = false;
    audio->StopThemes();
  }
}

void SettingsManager::ToggleVibration() { Flip(vibration, "Vibration"); }

void SettingsManager::ToggleNotification() { Flip(notification, "Notification"); }

void SettingsManager::VibrateNow() {
  if (vibration) engine().app.Vibrate();
}

// Rows already in allCredits stop the build, so a second call cannot double the list.
void SettingsManager::InstantiateCredits() {
  if (!creditParent || !allCredits.empty()) {
    engine().log.Write("SETTINGS: No credits list to build, or it is built already");
    return;
  }
  for (const std::string& name : creditedNames) {
    auto* row = engine().scene->Instantiate(creditTemplate, creditParent, {})->GetComponent<Credits>();
    if (row->creditNameText) row->creditNameText->text = name;
    allCredits.push_back(row);
    engine().registry.Add(row, true);
  }
}

void SettingsManager::_RandomFirstCredit() {
  if (allCredits.empty()) return;
  // k is used as an index, so it must stay below the size: with 5 rows it may be 0 to 4.
  const int k = engine().random.Range(0, static_cast<int>(allCredits.size()));
  // Only the order on screen changes; allCredits keeps its own order.
  allCredits[static_cast<size_t>(k)]->gameObject->SetSiblingIndex(0);
}

void SettingsManager::ResetSettings() {
  // The erase gives every switch its absent value, which is on.
  gameManager->save_M->record.Erase(SaveGroup::Settings);
  // The images do not follow the flags by themselves, so they are redrawn once the erase has
  // changed them.
  ShowSwitches();
  if (AudioManager* audio = AudioManager::MyInstance()) audio->PlayNewTheme();
}

void SettingsManager::OpenPrivacyPolicy() { engine().app.OpenURL(privacyPolicyUrl); }
void SettingsManager::OpenTermsOfService() { engine().app.OpenURL(termsOfServiceUrl); }
void SettingsManager::OpenDiscord() { engine().app.OpenURL(discordUrl); }
void SettingsManager::OpenPatreon() { engine().app.OpenURL(patreonUrl); }
void SettingsManager::OpenSocials() { engine().app.OpenURL(socialsUrl); }

void SettingsManager::Reflect(Reflector& r) {
  r.Ref("versionText", versionText);
  r.Field("sound", sound);
  r.Field("music", music);
  r.Field("themePlaying", themePlaying);
  r.Field("vibration", vibration);
  r.Field("notification", notification);
  r.Ref("soundGO", soundGO);
  r.Ref("soundGO2", soundGO2);
  r.Ref("musicGO", musicGO);
  r.Ref("musicGO2", musicGO2);
  r.Ref("vibrationGO", vibrationGO);
  r.Ref("vibrationGO2", vibrationGO2);
  r.Ref("notificationGO", notificationGO);
  r.Ref("notificationGO2", notificationGO2);
  r.Ref("creditParent", creditParent);
  r.RefList("allCredits", allCredits);
  r.Field("creditedNames", creditedNames);
  r.Field("privacyPolicyUrl", privacyPolicyUrl);
  r.Field("termsOfServiceUrl", termsOfServiceUrl);
  r.Field("discordUrl", discordUrl);
  r.Field("patreonUrl", patreonUrl);
  r.Field("socialsUrl", socialsUrl);
  r.Field("storePageAndroid", storePageAndroid);
  r.Field("storePageIOS", storePageIOS);
  r.Op("ToggleSound", this, &SettingsManager::ToggleSound);
  r.Op("ToggleMusic", this, &SettingsManager::ToggleMusic);
  r.Op("ToggleVibration", this, &SettingsManager::ToggleVibration);
  r.Op("ToggleNotification", this, &SettingsManager::ToggleNotification);
  r.Op("VibrateNow", this, &SettingsManager::VibrateNow);
  r.Op("_RandomFirstCredit", this, &SettingsManager::_RandomFirstCredit);
  r.Op("ResetSettings", this, &SettingsManager::ResetSettings);
  r.Op("OpenPrivacyPolicy", this, &SettingsManager::OpenPrivacyPolicy);
  r.Op("OpenTermsOfService", this, &SettingsManager::OpenTermsOfService);
  r.Op("OpenDiscord", this, &SettingsManager::OpenDiscord);
  r.Op("OpenPatreon", this, &SettingsManager::OpenPatreon);
  r.Op("OpenSocials", this, &SettingsManager::OpenSocials);
}

}  // namespace qt
