/*
 * Builds one row per authored record and keeps the rows' visibility, their progress and the claim
 * indicator in step with the game. InstantiateAchievement comes first, since the other methods
 * work on the row list it fills; SetAchievement then reads the claimed flags to decide which tiers
 * show. The rows measure their own progress: a game event asks the visible rows of a few feats,
 * and CheckAchievements asks them all. The list keeps the order of the records, and both the tiers
 * and the save keys depend on that order.
 */
#include "rewards/AchievementManager.h"

#include <algorithm>
#include <set>

#include "core/GameManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveRecord.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementButton.h"
#include "shops/ScrollGrid.h"

namespace qt {

namespace {

void ShowImage(Image* i, bool on) {
  if (i) i->gameObject->SetActive(on);
}

// The row's two keys in the save record.
std::string KeyOf(const AchievementButton& b, const char* word) {
  // A row named "Merge" at index 4 gives "Merge4 completed" and "Merge4 claimed". The index is the
  // record's place in masterAchievements, so inserting or reordering records changes the keys of
  // the rows behind them.
  return SaveRecord::Fill(std::string("{0}{1} ") + word, b.achievementName, std::to_string(b.achivementLevel));
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test must come first: the subtraction is unsigned and would wrap for a string shorter
  // than its tail. For "Foo3 claimed" and " claimed" it compares from 12 - 8 = 4.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void AchievementManager::Start() {
  gameManager = GameManager::MyInstance();
  // CheckFeats does not recompute canClaim itself, so this repeating call is what brings the
  // indicator up to date after an event.
  engine().scheduler.InvokeRepeating(
      this, "CanClaimAchievement", [this] { CanClaimAchievement(); }, 1.0, 5.0);
  // The repeating checks come every ten seconds; what moves a feat now is checked at once.
  GameEvents& events = gameManager->events;
  // The identifiers are stored in the order written here, and OnDestroy pairs each position with
  // its event type. A new subscription has to be added in both places, along with the expected
  // count there.
  subscriptions_ = {
      events.Subscribe<DinosMerged>([this](const DinosMerged&) {
        CheckFeats({AchievementFeat::AllTimeMerge, AchievementFeat::DinoLevelUnlocked, AchievementFeat::AllDinos});
      }),
      events.Subscribe<Purchased>([this](const Purchased&) {
        CheckFeats({AchievementFeat::UpgradeCount, AchievementFeat::EggCount, AchievementFeat::UsedDinoCoins,
                    AchievementFeat::UsedCosmodons, AchievementFeat::UsedDinochrons, AchievementFeat::UsedDNA});
      }),
      events.Subscribe<DinoTapped>([this](const DinoTapped&) {
        CheckFeats({AchievementFeat::DinoClick, AchievementFeat::EarnedDNA, AchievementFeat::SpecialEggClick,
                    AchievementFeat::ShinyEggClick, AchievementFeat::Quillop});
      })};
}

void AchievementManager::OnDestroy() {
  // Without the three identifiers from Start there is nothing to unsubscribe. The handlers capture
  // `this`, so they must not outlive the component.
  if (subscriptions_.size() != 3 || !gameManager) return;
  gameManager->events.Unsubscribe<DinosMerged>(subscriptions_[0]);
  gameManager->events.Unsubscribe<Purchased>(subscriptions_[1]);
  gameManager->events.Unsubscribe<DinoTapped>(subscriptions_[2]);
}

void AchievementManager::InstantiateAchievement() {
  // A list that already has rows counts as built; a second pass would give every record a second
  // row with the same keys.
  if (!achievementParent || !allAchievementButtons.empty()) {
    engine().log.Write("ACHIEVEMENT: No achievement list to build, or it is built already");
    return;
  }
  GameManager* gm = GameManager::MyInstance();
  const Prefab& row = achievementTemplate;
  int tier = 0;
  for (size_t i = 0; i < masterAchievements.size(); ++i) {
    const Achievement& a = masterAchievements[i];
    engine().log.Write("ACH: " + std::to_string(i));
    auto* b = engine().scene->Instantiate(row, achievementParent, {})->GetComponent<AchievementButton>();
    b->gameManager = gm;
    b->achManager = this;
    // Tiers are counted by comparing neighbours, so the records of one feat must stand together.
    // Feats A, A, A, B, B get tiers 0, 1, 2, 0, 1; a later A after B would start again at 0.
    tier = i > 0 && masterAchievements[i - 1].achFeat == a.achFeat ? tier + 1 : 0;
    b->Configure(a, static_cast<int>(i), tier);
    allAchievementButtons.push_back(b);
    if (a.achFeat == AchievementFeat::EarnedDinoCoins) earnedDinoAchivements.push_back(b);
    engine().registry.Add(b, true);
  }
  // The fillers go behind the rows just added, and this has to happen before the grid lays its
  // children out.
  for (GameObject* o : achievementEmpties)
    if (o) o->SetAsLastSibling();
  grid_ = achievementParent->GetComponent<ScrollGrid>();
  if (!grid_) {
    engine().log.Write("ACHIEVEMENT: " + achievementParent->name + " has no grid to lay its rows out");
    return;
  }
  grid_->pageText = achPageText;
  grid_->Layout();
}

void AchievementManager::SetAchievement() {
  auto& rows = allAchievementButtons;
  // Walks from the last row down to index 1, so that each row has a predecessor to compare with;
  // three rows visit 2, then 1. Row 0 is handled after the loop. An empty list fails the test at
  // once.
  for (size_t k = rows.size(); k-- > 1;) {
    AchievementButton& r = *rows[k];
    AchievementButton& p = *rows[k - 1];
    if (r.achievementFeat == p.achievementFeat) {
      // A later tier shows only once the tier before it is claimed. With three tiers and only the
      // first claimed, the second appears and the third stays hidden.
      r.gameObject->SetActive(p.achievementClaimed);
      if (p.achievementClaimed) {
        ShowImage(p.notifierImage, true);
        if (p.currentFeatText) p.currentFeatText->text = "COMPLETED";
      }
      ShowImage(r.notifierImage, false);
      ShowImage(r.checkmarkImage, false);
    } else {
      // A row whose predecessor has another feat is the first tier of its own, so it shows
      // whatever has been claimed.
      r.gameObject->SetActive(true);
      if (r.achievementClaimed && r.currentFeatText) r.currentFeatText->text = "COMPLETED";
      ShowImage(r.notifierImage, r.achievementClaimed);
      ShowImage(r.checkmarkImage, r.achievementClaimed);
    }
  }
  if (!rows.empty()) {
    AchievementButton& first = *rows.front();
    first.gameObject->SetActive(true);
    ShowImage(first.notifierImage, first.achievementCompleted);
    ShowImage(first.checkmarkImage, first.achievementCompleted && first.achievementClaimed);
  }
  // Comes after the loop, so what the rows set from their own flags replaces the images chosen
  // above.
  for (AchievementButton* b : rows) b->ShowState();
  CheckAchievementCount();
}

void AchievementManager::CheckAchievements() {
  // Opening the screen recounts the claimed rows, so a count that drifted from them is put right.
  numberCompleted = static_cast<int>(std::count_if(allAchievementButtons.begin(), allAchievementButtons.end(),
                                                   [](const AchievementButton* b) { return b->achievementClaimed; }));
  // Hidden tiers are refreshed here too, unlike in CheckFeats.
  for (AchievementButton* b : allAchievementButtons) b->CurrentFeatNumber();
}

// Rows of tiers not yet revealed are inactive and are passed over; they are measured when
// CheckAchievements next runs.
void AchievementManager::CheckFeats(std::initializer_list<AchievementFeat> feats) {
  for (AchievementButton* b : allAchievementButtons)
    if (b->gameObject->ActiveSelf() && std::find(feats.begin(), feats.end(), b->achievementFeat) != feats.end())
      b->CurrentFeatNumber();
}

void AchievementManager::CanClaimAchievement() {
  // With no rows this is false, so the indicator is switched off.
  canClaim = std::any_of(allAchievementButtons.begin(), allAchievementButtons.end(),
                         [](const AchievementButton* b) { return b->achievementCompleted && !b->achievementClaimed; });
  if (achIndicator) achIndicator->SetActive(canClaim);
}

void AchievementManager::AchTextTracker(const std::string& toReplace) {
  const Panel* screen = gameManager ? gameManager->ui->canvasAch : nullptr;
  // Only a fully opaque panel counts as open; while it fades in or out the labels are left alone.
  if (!screen || screen->alpha != 1.f) return;
  for (AchievementButton* b : earnedDinoAchivements)
    if (!b->achievementCompleted && b->currentFeatText) b->currentFeatText->text = "Earned: " + toReplace;
}

void AchievementManager::CheckAchievementCount() { numberCompleted = std::max(0, numberCompleted); }

void AchievementManager::AchievementsLoaded() {
  // Gathers the two valid keys of every row, so that the stored keys can be compared with them
  // below. An unmatched key is only logged, and its value stays in the preferences.
  std::set<std::string> keys;
  for (AchievementButton* b : allAchievementButtons) {
    if (b->achievementClaimed) b->achievementButton->interactable = false;
    keys.insert(KeyOf(*b, "completed"));
    keys.insert(KeyOf(*b, "claimed"));
  }
  for (const auto& [key, value] : engine().prefs->All())
    if ((EndsWith(key, " completed") || EndsWith(key, " claimed")) && !keys.count(key))
      engine().log.Write("ACHIEVEMENT: \"" + key + "\" is the key of no achievement; ignored");
}

// Clears none of the completed or claimed flags itself. They must be reset before this runs,
// because SetAchievement and CanClaimAchievement read them to decide what shows.
void AchievementManager::ResetAchievements() {
  for (AchievementButton* b : allAchievementButtons) {
    ShowImage(b->notifierImage, false);
    ShowImage(b->checkmarkImage, false);
    b->achievementButton->interactable = true;
    b->ShowRecordTexts();
  }
  SetAchievement();
  CanClaimAchievement();
}

void AchievementManager::_ScrollAchievements(int pages) {
  // The grid is known only after InstantiateAchievement has found one on the parent; until then
  // paging does nothing.
  if (grid_) grid_->_Page(pages);
}

void AchievementManager::Reflect(Reflector& r) {
  r.RefList("allAchievementButtons", allAchievementButtons);
  r.Ref("achievementParent", achievementParent);
  r.RefList("achievementEmpties", achievementEmpties);
  r.Ref("achPageText", achPageText);
  r.Field("canClaim", canClaim);
  r.Field("socialFeed", socialFeed);
  r.Ref("achIndicator", achIndicator);
  r.Field("numberCompleted", numberCompleted);
  r.RefList("earnedDinoAchivements", earnedDinoAchivements);
  r.Field("shiniesUnlockedNumber", shiniesUnlockedNumber);
  r.Op("SetAchievement", this, &AchievementManager::SetAchievement);
  r.Op("CheckAchievements", this, &AchievementManager::CheckAchievements);
  r.Op("CanClaimAchievement", this, &AchievementManager::CanClaimAchievement);
  r.Op("AchTextTracker", this, &AchievementManager::AchTextTracker);
  r.Op("CheckAchievementCount", this, &AchievementManager::CheckAchievementCount);
  r.Op("_ScrollAchievements", this, &AchievementManager::_ScrollAchievements);
}

}  // namespace qt
