/*
 * Turns two creatures into one of a higher number. A dragged pair enters through OnTriggerStay2D
 * and a released nest pair through Automerging; both reach StartMerge, which sets newDinoNumber
 * and picks the ordinary or the final merge. Earnings are worked out before ListMover resets the
 * pair, because resetting clears per-use state and hands the creatures back. newDinoNumber,
 * betterDino and parentTransform are members that carry values between steps, so GetEnvironment
 * depends on StartMerge having set the number first.
 */
#include "core/Merge.h"

#include "core/AutoMerger.h"
#include "core/ClickReward.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/AudioManager.h"
#include "extras/SettingsManager.h"
#include "extras/TutorialManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "shops/ShopManager.h"

namespace qt {

void Merge::Awake() {
  // The manager must already exist with its dino_M set: both are used here and later without a
  // null check. dinoScr may be null, and the contact handlers test for that.
  gameManager = GameManager::MyInstance();
  dino_M = gameManager->dino_M;
  dinoScr = gameObject->GetComponent<Dino>();
  dinoRenderer = gameObject->GetComponent<SpriteRenderer>();
  ID = static_cast<int>(id);
}

void Merge::OnTriggerStay2D(Collider2D& other) {
  if (!beingHeld || !canMerge) return;
  Dino* current = dinoScr;
  Dino* touched = other.gameObject->GetComponent<Dino>();
  if (!current || !touched) return;
  if (current->isShiny || touched->isShiny || current->beingAutomerged || touched->beingAutomerged) return;
  if (other.gameObject->tag != "Merger") return;
  if (current->dinoNumber != touched->dinoNumber) return;
  // Contacts repeat while the two overlap. Dropping the hold first makes the guard at the top turn
  // later ones away, so one drag gives one attempt, even when the next area proves full.
  beingHeld = false;
  if (NextEnvironmentOf(current->dinoNumber) != Environment::None) {
    MergeIntoNextEnvironment(current, touched);
    return;
  }
  StartMerge(current, touched);
}

void Merge::Automerging(Collider2D& collision) {
  GameObject* touched = collision.gameObject;
  if (gameObject->layer != kAutoMergerLayer || touched->layer != kAutoMergerLayer) return;
  Dino* other = touched->GetComponent<Dino>();
  // Both eggs may report the same touch. A finished merge clears both beingAutomerged flags in
  // ResetPrefab, so the second report stops here.
  if (!dinoScr || !other || !dinoScr->beingAutomerged || !other->beingAutomerged) return;
  // A pair left in the nest by switching the merger off waits until it is on again.
  if (!gameManager->automerge) return;
  StartMerge(dinoScr, other);
}

void Merge::MergeIntoNextEnvironment(Dino* current, Dino* other) {
  const Environment next = NextEnvironmentOf(current->dinoNumber);
  // Room for one more is required: with a maximum of 20, a population of 19 merges and 20 brings
  // up the area prompt, leaving the pair as it is.
  if (dino_M->Population(next) < dino_M->dinoMaxNumber) {
    engine().log.Write("TEST: HAS SPACE");
    StartMerge(current, other);
    return;
  }
  engine().log.Write("TEST: NO SPACE");
  gameManager->ui->AreaPrompt(AreaOf(next));
}

void Merge::StartMerge(Dino* currentDino, Dino* otherDino) {
  if (currentDino->isShiny || otherDino->isShiny) return;
  TutorialManager* tut = gameManager->tutorial_M;
  if (tut && tut->tutOn) {
    // Cleared at once, so later merges do not fire the tutorial trigger again while tutOn stays
    // false.
    tut->tutOn = false;
    tut->DisableTutorialScreen();
    tut->SetTutorialTrigger("TUT1D");
  }
  betterDino = nullptr;
  // Creatures numbered 0 do not go to 1 but jump past eggMin. With eggMin 3 the result is 4, and
  // betterDino is template 3, the one just below the result.
  if (currentDino->dinoNumber != 0) {
    newDinoNumber = currentDino->dinoNumber + 1;
  } else {
    newDinoNumber = gameManager->eggMin + 1;
    engine().log.Write("MERGE: Skipped evolution? This dino is 0 and the next dino is " +
                       std::to_string(newDinoNumber));
    betterDino = gameManager->TemplateDino(gameManager->eggMin);
  }
  // With a final number of 30, a pair of 28 makes 29 the ordinary way and a pair of 29 takes the
  // final path. If finalDino is not set, that last pair stays unmerged.
  if (newDinoNumber < dino_M->FinalDinoNumber()) {
    MergeNow(currentDino, otherDino, betterDino);
  } else if (dino_M->finalDino) {
    dino_M->SpecialMerge();
    FinalMergeNow(currentDino, otherDino);
  }
}

void Merge::MergeNow(Dino* currentDino, Dino* otherDino, Dino* better) {
  // Copied now because ListMover clears beingAutomerged before the event goes out at the end.
  const DinosMerged merged{currentDino->dinoNumber, newDinoNumber, currentDino->beingAutomerged, false};
  GetEnvironment();
  if (better) {
    dino_M->GetAllPopulation();
    const Environment env = better->dinoEnvironment;
    if (dino_M->Population(env) > dino_M->dinoMaxNumber) {
      // The merger's pair is simply let go (the merger tries again later): its eggs touch every frame, and the
      // player did not ask for this merge.
      if (currentDino->beingAutomerged) {
        // With both flags down, Automerging ignores the pair's further contacts until the flags
        // are set again.
        currentDino->beingAutomerged = otherDino->beingAutomerged = false;
        return;
      }
      gameManager->ui->AreaPrompt(AreaOf(env));
      return;
    }
    InstantiateNewDino(better, env == Environment::Zoo);
  } else {
    InstantiateNewDino(currentDino, false);
  }
  CalculateMoneyRemoval(currentDino, otherDino);
  CheckIfHighestLevel(newDinoNumber);
  ListMover(currentDino, otherDino);
  dino_M->GetAllPopulation();
  gameManager->events.Publish(merged);
}

// Brings out the template one above the creature passed in, and counts the merge under that
// creature's number. This is why a pair of 0 passes betterDino: template eggMin leads to eggMin +
// 1, the same as newDinoNumber. The effects instead follow dinoScr, the creature that runs the
// merge.
void Merge::InstantiateNewDino(Dino* currentDino, bool automerged) {
  Dino* held = dinoScr;
  GameManager& gm = *gameManager;
  AddMergeStat(currentDino->dinoNumber);
  PlayMergeSound(currentDino);
  if (held->dinoNumber != 0) {
    gm.dinoExactPosition = held->gameObject;
    gm.PlayMergeFX(held->gameObject, false);
  } else if (held->beingAutomerged) {
    // No burst is asked for here, since NestingFXBehaviour plays the nest's own as the nesting
    // state ends.
    gm.PlayHeartFX(gm.nestObject);
  } else {
    gm.dinoExactPosition = held->gameObject;
    gm.PlayMergeFX(held->gameObject, false);
    gm.PlayHeartFX(held->gameObject);
  }
  if (held->dinoNumber == 0 && dino_M->currentEnvironment == dino_M->envZoo) ++gm.specialEggCounter;
  // The flag matters only for the merger's pair of 0, as the other branches above have already set
  // the position. MergeNow passes true for a Zoo result, and the earlier dinoExactPosition then
  // stands.
  if (!automerged) gm.dinoExactPosition = held->gameObject;
  if (gm.noPoolDebugOnly) engine().log.Write("MERGE: Getting dino # " + std::to_string(newDinoNumber));
  gm.MoveOutOfPool(gm.TemplateDino(currentDino->dinoNumber + 1));
}

void Merge::PlayMergeSound(const Dino* merged) {
  // A Zoo creature merges silently while another environment is current. For a pair of 0 the
  // creature judged is betterDino.
  if (merged->dinoEnvironment == Environment::Zoo && dino_M->currentEnvironment != dino_M->envZoo) return;
  if (auto* audio = AudioManager::MyInstance()) audio->Play("Merge Sound", true);
}

void Merge::Vibrate() {
  if (gameManager->settings && gameManager->settings->vibration) engine().app.Vibrate();
}

void Merge::CalculateMoneyRemoval(Dino* currentDino, Dino* otherDino) {
  GameManager& gm = *gameManager;
  // The first flag set on currentDino picks the currency for both, and otherDino's flags are not
  // read. Two creatures earning 5 coins each pass on 10.
  if (currentDino->makesMoney)
    gm.CheckMoneyPerSec(static_cast<float>(currentDino->dinoMoney + otherDino->dinoMoney), "COINS");
  else if (currentDino->makesCosmodons)
    gm.CheckMoneyPerSec(currentDino->dinoCosmodon + otherDino->dinoCosmodon, "COSMODONS");
  else if (currentDino->makesDinochron)
    gm.CheckMoneyPerSec(currentDino->dinoDinochron + otherDino->dinoDinochron, "DINOCHRONS");
}

void Merge::CheckIfHighestLevel(int dinoNumberFed) {
  GameManager& gm = *gameManager;
  gm.UpdateMergeValues();
  if (gm.highestDinoUnlocked >= dinoNumberFed) return;
  // Takes the old best before it is overwritten below: with 6 unlocked and 7 fed, listeners
  // receive 7 and 6.
  const NewBestDino best{dinoNumberFed, gm.highestDinoUnlocked};
  Vibrate();
  gm.highestDinoUnlocked = dinoNumberFed;
  gm.save_M->PrefsSetPlayer();
  gm.shop_M->CheckIfEggShopUnlock(dinoNumberFed);
  dino_M->UnlockNewEnvironment(dinoNumberFed);
  dino_M->UpdateIndexEntries();
  gm.ui->ShowUnlockDino(dinoNumberFed);
  gm.events.Publish(best);
}

void Merge::ListMover(Dino* currentDino, Dino* otherDino) {
  ResetPrefab(currentDino);
  ResetPrefab(otherDino);
}

void Merge::AddMergeStat(int currentDino) {
  SaveManager& s = *gameManager->save_M;
  // A negative number would become a huge index in the casts below.
  if (currentDino < 0) return;
  // The list grows on demand: a first merge of number 5 with 3 entries stored makes it 6 long,
  // slots 3 and 4 stay 0 and slot 5 becomes 1.
  if (s.mergedStatNumbers.size() <= static_cast<size_t>(currentDino))
    s.mergedStatNumbers.resize(static_cast<size_t>(currentDino) + 1, 0);
  ++s.mergedStatNumbers[static_cast<size_t>(currentDino)];
  s.PrefsSetDino();
}

void Merge::GetEnvironment() {
  const auto& master = dino_M->dinoMaster;
  // A number outside the master list, or an environment without a root, leaves parentTransform at
  // its previous value.
  if (newDinoNumber < 0 || newDinoNumber >= static_cast<int>(master.size())) return;
  if (GameObject* root = dino_M->EnvironmentRoot(master[static_cast<size_t>(newDinoNumber)].env))
    parentTransform = root;
}

void Merge::EnvironmentMover() { dino_M->GetAllPopulation(); }

// Unlike MergeNow, this brings no creature out of the pool itself; StartMerge has called
// SpecialMerge just before.
void Merge::FinalMergeNow(Dino* currentDino, Dino* otherDino) {
  const DinosMerged merged{currentDino->dinoNumber, newDinoNumber, currentDino->beingAutomerged, true};
  gameManager->PlayMergeFX(dinoScr->gameObject, false);
  if (auto* audio = AudioManager::MyInstance()) audio->Play("Merge Sound", true);
  Vibrate();
  GetEnvironment();
  dino_M->LoadFinalShopEggs();
  CalculateMoneyRemoval(currentDino, otherDino);
  ListMover(currentDino, otherDino);
  dino_M->GetAllPopulation();
  gameManager->events.Publish(merged);
}

void Merge::ResetPrefab(Dino* dinoFed) {
  GameManager& gm = *gameManager;
  gm.dino_M->ChangeToLayer(dinoFed);
  dinoFed->dinoShinyFace.clear();
  dinoFed->isShiny = false;
  if (dinoFed->popup && dinoFed->popup->spriteToChange) dinoFed->popup->spriteToChange->visible = false;
  dinoFed->beingAutomerged = false;
  // Made ready for its next use: free to merge, but deaf to triggers until it is held again.
  if (auto* m = dinoFed->gameObject->GetComponent<Merge>()) {
    m->canMerge = true;
    m->beingHeld = false;
  }
  gm.MoveBackIntoDinoList(dinoFed);
  // Removes each entry for this creature and does nothing when there is none.
  std::erase(gm.dinosInPool, dinoFed);
}

void Merge::Reflect(Reflector& r) {
  r.Field("canMerge", canMerge);
  r.Field("beingHeld", beingHeld);
  r.Field("ID", ID);
  r.Field("newDinoNumber", newDinoNumber);
  r.Ref("parentTransform", parentTransform);
  r.Op("CheckIfHighestLevel", this, &Merge::CheckIfHighestLevel);
  r.Op("AddMergeStat", this, &Merge::AddMergeStat);
  r.Op("GetEnvironment", this, &Merge::GetEnvironment);
  r.Op("EnvironmentMover", this, &Merge::EnvironmentMover);
}

}  // namespace qt
