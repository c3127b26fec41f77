/*
 * Hooks the nest's Animator so that leaving the nesting state releases the waiting pair. Awake
 * subscribes and OnDestroy unsubscribes, which matters because the callbacks capture this object.
 * Entering the state fetches gm, which the update and exit handlers need and test for.
 */
#include "core/NestingFXBehaviour.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"

namespace qt {

namespace {

constexpr const char* kNestingState = "Nesting";

}  // namespace

void NestingFXBehaviour::Awake() {
  animator_ = gameObject->GetComponent<Animator>();
  if (!animator_) {
    engine().log.Write("GAME MANAGER: The nest's animation is missing on " + gameObject->Path());
    return;
  }
  animator_->Subscribe(this, kNestingState,
                       {[this](Animator& a) { OnStateEnter(a); }, [this](Animator& a) { OnStateUpdate(a); },
                        [this](Animator& a) { OnStateExit(a); }});
}

void NestingFXBehaviour::OnDestroy() {
  if (animator_) animator_->Unsubscribe(this);
}

void NestingFXBehaviour::OnStateEnter(Animator&) { gm = GameManager::MyInstance(); }

void NestingFXBehaviour::OnStateUpdate(Animator& animator) {
  // automergeTest works as a one-shot: the first update that sees it lowers the flag and clears
  // it, so later frames return here until it is raised again.
  if (!gm || !gm->automergeTest) return;
  animator.SetFlag("NESTING", false);
  engine().log.Write("Nesting = false");
  gm->automergeTest = false;
}

void NestingFXBehaviour::OnStateExit(Animator& animator) {
  if (!gm) return;
  // A pair let go before the nesting ended (switched off, or taken by a finger) merges nothing, so nothing bursts.
  if (gm->dino_M->zooEnabled && gm->dinoToMerge1 && gm->dinoToMerge2) gm->PlayMergeFX(animator.gameObject, true);
  // The release comes after the burst check, which still has to read both members of the pair.
  gm->ReleasePair();
  engine().log.Write("Nesting = merging");
}

void NestingFXBehaviour::Reflect(Reflector& r) { r.Ref("gm", gm); }

}  // namespace qt
