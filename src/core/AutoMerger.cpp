/*
 * Pairs Zoo eggs on a timer and puts them in the nest, keeping all its state in the GameManager's
 * fields. Each frame Duty runs the period clock, has AutomergeDino choose a pair when the time is
 * up, and has Carry place both eggs. foundDinos marks a round in progress and blocks another
 * choice until the pair's pointers are cleared or the pair is let go. ReleasePair ends a round but
 * leaves the eggs marked as chosen, while Cancel also removes the marks and scatters the eggs.
 */
#include "core/AutoMerger.h"

#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "extras/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

Collider2D* ColliderOf(const Dino* d) { return d->gameObject->GetComponent<Collider2D>(); }

// A creature without a Merge component counts as not held.
bool Held(const Dino* d) {
  const auto* m = d->gameObject->GetComponent<Merge>();
  return m && m->beingHeld;
}

void MakeSolid(Dino* d) {
  if (Collider2D* c = ColliderOf(d)) c->isTrigger = false;
}

void SwitchCollider(Dino* d, bool on) {
  if (Collider2D* c = ColliderOf(d)) c->enabled = on;
}

}  // namespace

void AutoMerger::Duty(float dt) {
  GameManager& g = g_;
  if (g.automerge) {
    // The clock keeps running during a round and may go below zero. With a period of 5 s and a
    // round of 7 s it stands near -2 at the end, so the next choice comes on the following frame.
    g.automergeCounter -= dt;
    // A pair still on its way or in the nest is finished first: another choice would take the hands and the nest
    // from it, and its eggs could be chosen twice.
    if (g.automergeCounter <= 0 && !g.foundDinos) {
      g.automergeTest = true;
      if (g.nestingFX) g.nestingFX->SetFlag("NESTING", false);
      AutomergeDino();
      // Restarted even when no pair was found, so a failed search waits a whole period before the
      // next.
      g.automergeCounter = g.currentAutomergeTimer;
    }
  }
  if (!g.foundDinos) return;
  if (!g.automerge) {
    // Switched off with a pair chosen: the eggs stay where they are, and stay chosen.
    g.foundDinos = false;
    ReleasePair();
    return;
  }
  // The arrived flags let Carry run once per egg. A pair chosen above is carried in this same
  // call, and later frames only wait for one of the pointers to be cleared.
  if (g.dinoToMerge1 && g.dinoToMerge2) {
    if (!g.dino1Arrived) Carry(g.dinoToMerge1, g.dino1Grab, g.egg1Transform, g.dino1Arrived);
    if (!g.dino2Arrived) Carry(g.dinoToMerge2, g.dino2Grab, g.egg2Transform, g.dino2Arrived);
    return;
  }
  g.foundDinos = false;
  g.dino1Arrived = g.dino2Arrived = false;
}

// The hand is moved first, while the egg still lies where it was found. Without a `place` the egg
// stays there but still counts as arrived, so the round is not held up.
void AutoMerger::Carry(Dino* egg, Animator* hand, const GameObject* place, bool& arrived) {
  GameObject* o = egg->gameObject;
  if (hand) {
    hand->gameObject->position = o->position;
    hand->SetTrigger("GRABBED");
  }
  if (place) o->position = place->position;
  o->z = 0;
  arrived = true;
}

void AutoMerger::AutomergeDino() {
  GameManager& g = g_;
  DinoManager& m = *g.dino_M;
  auto& list = g.dinosInEnvironment;
  list.clear();
  if (m.envZoo)
    for (GameObject* ch : m.envZoo->Children())
      if (Dino* d = ch->GetComponent<Dino>(); d && ch->ActiveSelf()) list.push_back(d);
  g.dinoToMerge1 = g.dinoToMerge2 = nullptr;
  // Only Zoo eggs are paired, none held or shiny, and only while what they hatch into has room.
  if (HatchHasRoom())
    for (Dino* a : list) {
      if (a->dinoNumber != kZooEggNumber || a->isShiny || Held(a)) continue;
      for (Dino* b : list) {
        if (b == a || b->isShiny || b->dinoNumber != a->dinoNumber || Held(b)) continue;
        g.dinoToMerge1 = a;
        MakeSolid(a);
        g.dinoToMerge2 = b;
        MakeSolid(b);
        if (m.zooEnabled)
          if (AudioManager* audio = AudioManager::MyInstance()) audio->Play("Grab Sound", true);
        // Leaves only the inner loop, so a later egg replaces the pair found so far. With free
        // eggs A, B and C, A takes B, B takes A, then C takes A, and the pair is C with A.
        break;
      }
    }
  if (!g.dinoToMerge1 || !g.dinoToMerge2) {
    g.foundDinos = false;
    return;
  }
  g.dinoToMerge1->beingAutomerged = g.dinoToMerge2->beingAutomerged = true;
  g.PlayNestingFX();
  for (Dino* d : {g.dinoToMerge1, g.dinoToMerge2}) {
    // AutoMergeLocation moves only objects on the Zoo layer, so this layer keeps the eggs in the
    // nest; Cancel also finds them by it.
    d->gameObject->layer = kAutoMergerLayer;
    SwitchCollider(d, false);
  }
  g.foundDinos = true;
}

bool AutoMerger::HatchHasRoom() {
  GameManager& g = g_;
  DinoManager& m = *g.dino_M;
  const auto& master = m.dinoMaster;
  // The row after eggMin is what the pair becomes: eggMin 3 gives row 4. If the table ends before
  // that row, there is no room and nothing is paired.
  const size_t hatched = static_cast<size_t>(g.eggMin) + 1;
  if (hatched >= master.size()) return false;
  const Environment env = master[hatched].env;
  if (env != Environment::Zoo) m.DinoCensus(EnvironmentName(env));
  AutomergeMinAllowed(m.Population(env));
  return g.minMergeAllowed;
}

void AutoMerger::AutomergeMinAllowed(int pop) {
  const DinoManager& m = *g_.dino_M;
  g_.minMergeAllowed = pop == m.popZoo ? pop <= m.dinoMaxNumber : pop + 1 < m.dinoMaxNumber;
}

// Only flips the switch; a pair already chosen is released by Duty on its next run.
void AutoMerger::Toggle() {
  GameManager& g = g_;
  g.automergedToggle = !g.automergedToggle;
  g.automerge = g.automergedToggle;
  ShowSwitch(g.automergedToggle);
}

void AutoMerger::Load() {
  g_.automerge = g_.automergedToggle;
  ShowSwitch(g_.automergedToggle);
}

void AutoMerger::ShowSwitch(bool on) {
  if (Image* i = g_.autoMergeImage) i->sprite = on ? g_.autoOn : g_.autoOff;
}

// Colliders come back on before the pointers are dropped, since afterwards the eggs could not be
// reached from here. Layer and beingAutomerged stay as they are.
void AutoMerger::ReleasePair() {
  GameManager& g = g_;
  for (Dino* d : {g.dinoToMerge1, g.dinoToMerge2})
    if (d) SwitchCollider(d, true);
  g.dino1Arrived = g.dino2Arrived = false;
  g.dinoToMerge1 = g.dinoToMerge2 = nullptr;
}

// Goes by layer and not by the two pointers, so eggs still marked from a round that was switched
// off are freed as well. The `taken` egg gets its collider back but is not moved or given a new
// layer here.
void AutoMerger::Cancel(Dino* taken) {
  GameManager& g = g_;
  DinoManager& m = *g.dino_M;
  engine().log.Write("GAME MANAGER: A chosen egg was taken; the nest lets its eggs go");
  if (m.envZoo)
    for (GameObject* ch : m.envZoo->Children()) {
      Dino* d = ch->GetComponent<Dino>();
      if (!d || ch->layer != kAutoMergerLayer) continue;
      d->beingAutomerged = false;
      SwitchCollider(d, true);
      if (d == taken) continue;
      m.ChangeToLayer(d);
      ch->position = m.RandomPointInBounds(m.eggBounds);
      ch->z = 0;
    }
  g.foundDinos = false;
  ReleasePair();
}

}  // namespace qt
