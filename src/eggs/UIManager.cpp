#include "eggs/UIManager.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void UIManager::Awake() {
  gameManager = GameManager::MyInstance();
  ShowPanel(canvasSihlouette);
  Scheduler& s = engine().scheduler;
  s.InvokeRepeating(this, "CheckAdEggShowerCanvas", [this] { CheckAdEggShowerCanvas(); }, 1.0, adEggShowerTimer);
  s.InvokeRepeating(this, "CheckAdGoodsCanvases", [this] { CheckAdGoodsCanvases(); }, 1.0, adGoodsTimer);
}

void UIManager::ShowPanel(Panel* p) {
  if (p) p->Show(true);
}

void UIManager::HidePanel(Panel* p) {
  if (p) p->Show(false);
}

void UIManager::SihlouetteLoaded() {
  ShowPanel(canvasLoading);
  engine().scheduler.StartRoutine(this, LoadingDelay());
}

Routine UIManager::LoadingDelay() {
  static constexpr double kWaits[] = {1.05, 0.95, 0.63, 0.4, 0.3};
  for (size_t i = 0; i < std::size(kWaits); ++i) {
    if (i < walker.size() && walker[i]) walker[i]->SetActive(true);
    co_await wait(kWaits[i]);
  }
  if (walker.size() > 5 && walker[5]) walker[5]->SetActive(true);
  HidePanel(canvasLoading);
  ShowPanel(canvasPressStart);
  if (canvasSihlouette)
    if (auto* b = canvasSihlouette->gameObject->GetComponent<Button>()) b->interactable = true;
  GameManager* gm = gameManager;
  gm->dino_M->UnlockNewEnvironment(gm->highestDinoUnlocked);
  gm->dino_M->EnableZooInteraction();
  gm->save_M->isLoading = false;
  if (gm->currentMaxMoneyOfflineHours > 0) ShowOfflineEarnings();
}

void UIManager::ShowOfflineEarnings() { ShowPanel(canvasOfflineEarn); }

void UIManager::CheckAdEggShowerCanvas() { NotBuilt("UIManager.CheckAdEggShowerCanvas"); }
void UIManager::CheckAdGoodsCanvases() { NotBuilt("UIManager.CheckAdGoodsCanvases"); }

void UIManager::Reflect(Reflector& r) {
  r.Ref("canvasTracker", canvasTracker);
  r.Ref("canvasInstaReward", canvasInstaReward);
  r.Ref("canvasLoading", canvasLoading);
  r.Ref("canvasPressStart", canvasPressStart);
  r.Ref("canvasSihlouette", canvasSihlouette);
  r.Ref("canvasOfflineEarn", canvasOfflineEarn);
  r.RefList("walker", walker);
  r.Ref("moneyFromGoodsAd", moneyFromGoodsAd);
  r.Ref("cosmodonFromGoodsAd", cosmodonFromGoodsAd);
  r.Ref("dinochronFromGoodsAd", dinochronFromGoodsAd);
  r.Ref("moneyFromInstaAd", moneyFromInstaAd);
  r.Ref("cosmodonFromInstaAd", cosmodonFromInstaAd);
  r.Ref("dinochronFromInstaAd", dinochronFromInstaAd);
  r.Field("adEggShowerTimer", adEggShowerTimer);
  r.Field("adGoodsTimer", adGoodsTimer);
  r.Op("SihlouetteLoaded", this, &UIManager::SihlouetteLoaded);
  r.Op("_ShowCanvas", this, &UIManager::_ShowCanvas);
  r.Op("_HideCanvas", this, &UIManager::_HideCanvas);
}

}  // namespace qt
