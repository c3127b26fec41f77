/*
 * Drives one achievement row, from measuring its feat to paying its DNA once. Configure copies the
 * record into the row, and Start schedules CurrentFeatNumber, which turns the result of Measure
 * into texts, images and the completed flag. ClaimAchievement needs that flag; it pays through
 * ClaimReward, shows the next tier's row and saves. What the rows share, such as the row list and
 * the number of claims, lives in the AchievementManager.
 */
#include "rewards/AchievementButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

std::string Ratio(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// Switches the image's whole object on or off, not just the component; an unset image is skipped.
void ShowImage(Image* i, bool on) {
  if (i) i->gameObject->SetActive(on);
}

void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}

// The title and description a hidden row takes once completed.
struct Revealed {
  AchievementFeat feat;
  const char* name;
  const char* desc;
};
constexpr Revealed kHidden[] = {{AchievementFeat::Corrupted, "Corruption", "404 ERRAWR"},
                                {AchievementFeat::Quillop, "Quillop", "The bear"},
                                {AchievementFeat::AllShinies, "All Shinies", "You are a star"},
                                {AchievementFeat::ShinySoldCount, "Stardust", "Nom Nom"}};

// Null means the feat has no secret, and callers use the result as that test as well as for the
// texts.
const Revealed* HiddenOf(AchievementFeat f) {
  for (const Revealed& h : kHidden)
    if (h.feat == f) return &h;
  return nullptr;
}

// Bronze, silver, then gold for every higher tier; a hidden row keeps its secret until completed.
std::string MedalOf(int tier) {
  static const char* kMedals[] = {"ach_medal_bronze", "ach_medal_silver", "ach_medal_gold"};
  // Tiers count from 0: tier 1 is silver, and tier 5 is clamped to 2, gold.
  return kMedals[std::clamp(tier, 0, 2)];
}

}  // namespace

// The row's achievementButton must be set beforehand. `index` has to be the row's place in the
// manager's allAchievementButtons, because EnableNextAchievement steps on from it.
void AchievementButton::Configure(const Achievement& a, int index, int tierOfFeat) {
  achievementButton->interactable = true;
  achivementLevel = index;
  tier = tierOfFeat;
  neededToComplete = a.neededToComplete;
  achievementName = a.name;
  achievementTierNumber = a.tierNumber;
  dnaEarned = a.dnaEarned;
  achievementFeat = a.achFeat;
  achDesc = a.achDesc;
  ShowRecordTexts();
  SetText(rewardText, std::to_string(dnaEarned));
  // This feat shows its progress straight away; for the others the text is first filled in by
  // CurrentFeatNumber.
  if (achievementFeat == AchievementFeat::DinoLevelUnlocked)
    SetText(currentFeatText,
            std::to_string(gameManager->highestDinoUnlocked) + " / " + std::to_string(neededToComplete));
  ShowState();
}

void AchievementButton::Start() {
  SetText(achievementNameText, achievementName + " " + achievementTierNumber);
  // Progress is polled, so a goal met between two runs can take up to 10 seconds to show unless
  // CurrentFeatNumber is called by other means.
  engine().scheduler.InvokeRepeating(
      this, "CurrentFeatNumber", [this] { CurrentFeatNumber(); }, 1.0, 10.0);
}

void AchievementButton::ShowRecordTexts() {
  SetText(achievementNameText, achievementName + " " + achievementTierNumber);
  SetText(achievementDescText, achDesc);
}

// Gives the label while in progress, whether the goal is met, and the label once completed. It is
// more than a read: AllShinies stores its count in the manager, and the upgrade and egg counts
// call the shop's tracking before reading its numbers.
AchievementButton::Progress AchievementButton::Measure() {
  const GameManager& g = *gameManager;
  const SaveManager& s = *g.save_M;
  const DinoManager& d = *g.dino_M;
  ShopManager& shop = *g.shop_M;
  const Locale& l = engine().locale;
  const int goal = neededToComplete;
  const int rows = static_cast<int>(d.dinoMaster.size());
  // The completed text stops at the goal: with goal 50 and v 63 the label is "63/50" and the
  // completed text "50/50".
  auto count = [goal](int v) { return Progress{Ratio(v, goal), v >= goal, Ratio(goal, goal)}; };
  // A lifetime total, grouped; `head` may differ before and after completion.
  auto total = [goal, &l](const char* head, float v, const char* doneHead) {
    // Only the running value is grouped. With goal 1000 and v 1500, the label shows 1500 with a
    // group separator, while the completed text ends in a plain 1000.
    return Progress{head + numtext::Grouped(v, l), v >= static_cast<float>(goal), doneHead + std::to_string(goal)};
  };
  // Yes-or-no feats ignore neededToComplete; the flag alone completes them.
  auto flag = [](bool on, const char* before) { return Progress{before, on, "1/1"}; };
  switch (achievementFeat) {
    case AchievementFeat::DinoLevelUnlocked: return count(g.highestDinoUnlocked);
    case AchievementFeat::AllTimeMerge: return count(g.totalNumberOfMerges);
    // Completion comes from finalDino, not from the ratio shown: with 30 rows and 12 unlocked the
    // label is "12/29".
    case AchievementFeat::AllDinos: return {Ratio(g.highestDinoUnlocked, rows - 1), d.finalDino, "Good Job!"};
    case AchievementFeat::UsedDinoCoins: return total("Spent: ", s.spentCoins, "Spent: ");
    case AchievementFeat::UsedCosmodons: return total("Spent: ", s.spentCosmodons, "Spent: ");
    case AchievementFeat::UsedDinochrons: return total("Spent: ", s.spentDinochrons, "Spent: ");
    case AchievementFeat::UsedDNA: return total("Spent: ", s.spentDNA, "Spent: ");
    case AchievementFeat::EarnedDinoCoins: return total("Earned: ", s.totEarnCoins, "Earned: ");
    case AchievementFeat::EarnedDNA: return total("Earned:  ", s.dinoEarnedDNA, "Earned: ");
    case AchievementFeat::ExchangeDinoCoins: return total("Exchanged: ", s.currencyExchanged, "Exchanged: ");
    case AchievementFeat::SocialFeed: return flag(achManager->socialFeed, "0/1");
    case AchievementFeat::TutorialCompleted: return flag(g.unlockedEggShop, "0/1");
    case AchievementFeat::AdWatched: return flag(s.watchedEggShower, "0/1");
    case AchievementFeat::SpecialEggClick: return count(s.specialClicked);
    case AchievementFeat::ShinyEggClick: return count(s.shinyClicked);
    case AchievementFeat::DinoClick: return total("Tapped: ", static_cast<float>(g.totalDinoClicks), "Tapped: ");
    case AchievementFeat::Corrupted: return flag(d.corruptedDino, "???");
    case AchievementFeat::Quillop: return flag(s.quillopFound, "???");
    case AchievementFeat::Evolve: return count(s.specialEvolved);
    case AchievementFeat::AllShinies: {
      // Counts the entries above 0, not their sum: 3, 0, 1 gives 2. The goal here is the number of
      // dino rows, not neededToComplete.
      const int n = static_cast<int>(
          std::count_if(s.shinyDinoNumbers.begin(), s.shinyDinoNumbers.end(), [](int c) { return c > 0; }));
      achManager->shiniesUnlockedNumber = n;
      return {"???", n >= rows, Ratio(n, rows)};
    }
    case AchievementFeat::AchievementCount: return count(achManager->numberCompleted);
    case AchievementFeat::UpgradeCount: shop.TrackShopPurchases(true); return count(shop.numberOfUpgBought);
    case AchievementFeat::EggCount: shop.TrackShopPurchases(false); return count(shop.numberOfEggBought);
    case AchievementFeat::ShinySoldCount: return {"???", shop.numberOfShinySold >= goal, Ratio(goal, goal)};
  }
  // Reached only by a value outside the enum, which shows an empty text and never meets its goal.
  return {"", false, ""};
}

void AchievementButton::CurrentFeatNumber() {
  const Progress p = Measure();
  // Completion latches: a measure that later drops below the goal does not take it back.
  if (p.reached) achievementCompleted = true;
  SetText(currentFeatText, achievementCompleted ? p.done : p.label);
  if (achievementCompleted) {
    if (const Revealed* h = HiddenOf(achievementFeat)) {
      // Replaces the record's own name and description, which Configure and Start put there.
      SetText(achievementNameText, h->name);
      SetText(achievementDescText, h->desc);
    }
    ShowImage(notifierImage, true);
    if (achievementClaimed) {
      achManager->CheckAchievementCount();
      // Overwrites the completed label set above, so a claimed row no longer shows figures.
      SetText(currentFeatText, "COMPLETED");
      ShowImage(checkmarkImage, true);
    } else {
      // A row only ever raises this shared flag; it does not lower it when it has nothing to
      // claim.
      achManager->canClaim = true;
    }
  }
  ShowState();
  achManager->CanClaimAchievement();
}

void AchievementButton::ClaimAchievement() {
  // Refuses both an early and a repeated claim with a log line, before anything is paid or saved.
  if (!achievementCompleted || achievementClaimed) {
    engine().log.Write("ACHIEVEMENT: '" + achievementName + "' is " +
                       (achievementClaimed ? "claimed already" : "not completed yet"));
    return;
  }
  // The DNA and the claim are written together.
  PrefsGroup one(*engine().prefs);
  // Goes first because it sets achievementClaimed, which EnableNextAchievement tests and which
  // must be set before the achievements are saved. The group above lives until the method returns,
  // so it spans the payment and the save.
  ClaimReward();
  ShowImage(notifierImage, true);
  ShowImage(checkmarkImage, true);
  SetText(currentFeatText, "COMPLETED");
  EnableNextAchievement();
  gameManager->save_M->PrefsSetAchievements();
  ShowState();
  achManager->CanClaimAchievement();
}

void AchievementButton::ClaimReward() {
  if (achievementClaimed) return;
  ++achManager->numberCompleted;
  // Set before the currency is added, so a call that came back here during the payment would
  // return at the guard.
  achievementClaimed = true;
  achievementButton->interactable = false;
  engine().log.Write("ACHIEVEMENT: Rewarded " + std::to_string(dnaEarned) + " DNA");
  gameManager->ModifyCurrency("ADD", "DNA", static_cast<float>(dnaEarned));
}

void AchievementButton::EnableNextAchievement() {
  if (!achievementClaimed) return;
  const auto& rows = achManager->allAchievementButtons;
  // Tiers of one feat must sit next to each other in ascending order: claiming row 4 shows row 5,
  // and only when both have the same feat.
  const size_t next = static_cast<size_t>(achivementLevel) + 1;
  if (next >= rows.size()) {
    engine().log.Write("Achievement " + std::to_string(next) + " does not exist");
    return;
  }
  AchievementButton* n = rows[next];
  // After a feat's last tier the neighbour belongs to another feat and is left as it is.
  if (n->achievementFeat != achievementFeat) return;
  n->gameObject->SetActive(true);
  // The new row starts without badge or tick; its own CurrentFeatNumber turns them on if it is
  // already completed.
  ShowImage(n->notifierImage, false);
  ShowImage(n->checkmarkImage, false);
  engine().log.Write("Achievement " + std::to_string(next) + " exists and is called '" + n->achievementName + "'");
}

void AchievementButton::ShowState() {
  // Once completed, a hidden row gets the medal of its tier like any other, claimed or not.
  const bool secret = HiddenOf(achievementFeat) && !achievementCompleted;
  if (medalImage) medalImage->sprite = secret ? "ach_hidden" : MedalOf(tier);
  if (!achievementButton) return;
  // Green marks the one state in which a press pays: completed but unclaimed. A claimed row goes
  // back to grey.
  if (auto* skin = achievementButton->gameObject->GetComponent<Image>())
    skin->sprite = achievementCompleted && !achievementClaimed ? "ui_button_green" : "ui_button_grey";
}

void AchievementButton::Reflect(Reflector& r) {
  r.Field("achievementName", achievementName);
  r.Field("achievementTierNumber", achievementTierNumber);
  r.Field("achievementFeat", achievementFeat);
  r.Field("neededToComplete", neededToComplete);
  r.Field("dnaEarned", dnaEarned);
  r.Field("achivementLevel", achivementLevel);
  r.Field("tier", tier);
  r.Field("achievementCompleted", achievementCompleted);
  r.Field("achievementClaimed", achievementClaimed);
  r.Ref("achievementButton", achievementButton);
  r.Ref("achievementNameText", achievementNameText);
  r.Ref("achievementDescText", achievementDescText);
  r.Ref("currentFeatText", currentFeatText);
  r.Ref("rewardText", rewardText);
  r.Ref("medalImage", medalImage);
  r.Ref("notifierImage", notifierImage);
  r.Ref("checkmarkImage", checkmarkImage);
  r.Op("CurrentFeatNumber", this, &AchievementButton::CurrentFeatNumber);
  r.Op("ClaimAchievement", this, &AchievementButton::ClaimAchievement);
}

}  // namespace qt
