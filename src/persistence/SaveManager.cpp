#include "persistence/SaveManager.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "platform/app/Engine.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "shops/ShopManager.h"

namespace qt {

void SaveManager::Awake() {
  gameManager = GameManager::MyInstance();
  dino_M = gameManager->dino_M;
  ach_M = gameManager->ach_M;
  shop_M = gameManager->shop_M;
  RecordNow();
  shop_M->CreateShopButtons();
  dino_M->InstantiateStats();
  ach_M->InstantiateAchievement();
  LoadData();
  shop_M->PopulateShops();
  PopulateStats();
  gameManager->CheckMoneyPerSec(0, "");
  AdManager::MyInstance()->RefreshUpgCoinsButton();
  if (dino_M->finalDino) dino_M->LoadFinalShopEggs();
  ach_M->SetAchievement();

  engine().app.Subscribe(this, [this](bool paused) { OnApplicationPause(paused); }, [this] { OnApplicationQuit(); });
}

SaveManager::~SaveManager() { engine().app.Unsubscribe(this); }

void SaveManager::RecordNow() {
  currentTime = engine().clock->Now();
  currentTimeText = engine().locale.FormatDateTime(currentTime);
}

void SaveManager::LoadData() {
  isLoading = true;
  NotBuilt("SaveManager.LoadData");
  if (!gameManager->noPoolDebugOnly) gameManager->SpawnDinoPool();
  gameManager->ui->SihlouetteLoaded();
}

void SaveManager::SaveData() { NotBuilt("SaveManager.SaveData"); }
void SaveManager::SaveCurrency() { NotBuilt("SaveManager.SaveCurrency"); }
void SaveManager::PopulateStats() { NotBuilt("SaveManager.PopulateStats"); }

void SaveManager::OnApplicationPause(bool paused) {
  if (!paused) {
    RecordNow();
    if (gameManager->currentMaxMoneyOfflineHours > 0) gameManager->ui->ShowOfflineEarnings();
    return;
  }
  if (isLoading || AdManager::MyInstance()->watchingAd) return;
  NotBuilt("SaveManager.ReadSavedTime");
  SaveData();
}

void SaveManager::OnApplicationQuit() { SaveData(); }

void SaveManager::Reflect(Reflector& r) {
  r.Field("isLoading", isLoading);
  r.Field("currentTimeText", currentTimeText);
  r.Field("totEarnCoins", totEarnCoins);
  r.Field("totEarnCosmodons", totEarnCosmodons);
  r.Field("totEarnDinochrons", totEarnDinochrons);
  r.Field("dinoEarnedDNA", dinoEarnedDNA);
  r.Field("spentCoins", spentCoins);
  r.Field("spentCosmodons", spentCosmodons);
  r.Field("spentDinochrons", spentDinochrons);
  r.Field("spentDNA", spentDNA);
  r.Op("SaveData", this, &SaveManager::SaveData);
  r.Op("LoadData", this, &SaveManager::LoadData);
}

}  // namespace qt
