#pragma once
#include <string>

#include "platform/clock/Clock.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class DinoManager;
class AchievementManager;
class ShopManager;

// Drives start-up (it builds the rows, then loads the save) and writes the save record.
class SaveManager : public Component {
 public:
  const char* ClassName() const override { return "SaveManager"; }
  void Awake() override;
  ~SaveManager() override;
  void Reflect(Reflector& r) override;

  void LoadData();
  void SaveData();
  void SaveCurrency();
  void PopulateStats();
  // Application hooks.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  AchievementManager* ach_M = nullptr;
  ShopManager* shop_M = nullptr;

  bool isLoading = false;
  DateTime currentTime;
  std::string currentTimeText;

  // Lifetime totals.
  float totEarnCoins = 0;
  float totEarnCosmodons = 0;
  float totEarnDinochrons = 0;
  float dinoEarnedDNA = 0;
  float spentCoins = 0;
  float spentCosmodons = 0;
  float spentDinochrons = 0;
  float spentDNA = 0;

 private:
  void RecordNow();
};

}  // namespace qt
