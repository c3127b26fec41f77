#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;
class GameObject;
class Text;
class Credits;

// The settings screen: the four player switches (sound effects, music, vibration, notifications), each shown as an
// on or an off image and stored at once under its own key; the version label; the credits; the web links.
class SettingsManager : public Component {
 public:
  SettingsManager() { wantsUpdate = true; }
  const char* ClassName() const override { return "SettingsManager"; }
  void Start() override;
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  void ToggleSound();
  // Off stops the theme; on starts it again from its beginning.
  void ToggleMusic();
  void ToggleVibration();
  // Stored and shown; while it is on, a full pen is told to a player whose window is in the background.
  void ToggleNotification();
  // One vibration, when vibration is on.
  void VibrateNow();
  // One credits row per credited name, in order.
  void InstantiateCredits();
  // Moves a random credits row to the top of the list.
  void _RandomFirstCredit();
  // Every switch on again, the theme started anew, and the four keys removed (the erase).
  void ResetSettings();
  // Each opens one page in the browser.
  void OpenPrivacyPolicy();
  void OpenTermsOfService();
  void OpenDiscord();
  void OpenPatreon();
  void OpenSocials();

  Text* versionText = nullptr;
  GameManager* gameManager = nullptr;
  bool sound = true;
  bool music = true;
  bool themePlaying = true;
  bool vibration = true;
  bool notification = false;
  // The on image and the off image of each switch.
  GameObject* soundGO = nullptr;
  GameObject* soundGO2 = nullptr;
  GameObject* musicGO = nullptr;
  GameObject* musicGO2 = nullptr;
  GameObject* vibrationGO = nullptr;
  GameObject* vibrationGO2 = nullptr;
  GameObject* notificationGO = nullptr;
  GameObject* notificationGO2 = nullptr;
  // The credits: their list, the rows built from `creditTemplate`, the names in display order.
  GameObject* creditParent = nullptr;
  Prefab creditTemplate;
  std::vector<Credits*> allCredits;
  std::vector<std::string> creditedNames;
  // The pages the links open (authored).
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
  std::string discordUrl;
  std::string patreonUrl;
  std::string socialsUrl;
  // The game's store pages, which shares link to (authored).
  std::string storePageAndroid;
  std::string storePageIOS;

 private:
  // Shows each switch's image for its state.
  void ShowSwitches();
  // Flips a switch, shows it and writes its key as 1 or 0.
  void Flip(bool& flag, const char* key);
  // With notifications on, a pen that fills while the window is in the background is told once.
  void TellAFullPen();
  bool penWasFull_ = false;
  bool penTold_ = false;
};

}  // namespace qt
