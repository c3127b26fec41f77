#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace qt {

class GameManager;
class Panel;
class Text;
class Button;
class GameObject;

// Screens and prompts: panels shown and hidden, the loading screen, the advert-button checks.
class UIManager : public Component {
 public:
  const char* ClassName() const override { return "UIManager"; }
  void Awake() override;
  void Reflect(Reflector& r) override;

  // A panel shown: alpha 1 and input blocked; hidden: alpha 0 and input passed through.
  void ShowPanel(Panel* p);
  void HidePanel(Panel* p);
  void _ShowCanvas(Panel* p) { ShowPanel(p); }
  void _HideCanvas(Panel* p) { HidePanel(p); }
  // Starts the loading screen.
  void SihlouetteLoaded();
  Routine LoadingDelay();
  void ShowOfflineEarnings();
  void CheckAdEggShowerCanvas();
  void CheckAdGoodsCanvases();

  GameManager* gameManager = nullptr;
  Panel* canvasTracker = nullptr;
  Panel* canvasInstaReward = nullptr;
  Panel* canvasLoading = nullptr;
  Panel* canvasPressStart = nullptr;
  Panel* canvasSihlouette = nullptr;
  Panel* canvasOfflineEarn = nullptr;
  std::vector<GameObject*> walker;
  Text* moneyFromGoodsAd = nullptr;
  Text* cosmodonFromGoodsAd = nullptr;
  Text* dinochronFromGoodsAd = nullptr;
  Text* moneyFromInstaAd = nullptr;
  Text* cosmodonFromInstaAd = nullptr;
  Text* dinochronFromInstaAd = nullptr;
  float adEggShowerTimer = 5;
  float adGoodsTimer = 5;
};

}  // namespace qt
