/*
 * Turns the counts held by SaveManager into living dinos and back again. Rebuild takes ordinary
 * dinos from the pool through LoadDinos and instantiates each shiny, remembering it in
 * createdShinies_. Recount goes the other way, walking the environment containers and writing the
 * same counts afresh. RemoveShinies depends on createdShinies_ to tell the shinies it must destroy
 * from those that belong to the pool.
 */
#include "persistence/WorldRebuild.h"

#include <algorithm>

#include "core/Dino.h"
#include "core/DinoPrefab.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "extras/Painter.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

std::vector<GameObject*> WorldRebuild::EnvironmentRoots() const {
  // Missing containers are left out, so callers can use each root without a null check.
  std::vector<GameObject*> roots;
  for (Environment e : kEnvironments)
    if (GameObject* root = s_.dino_M->EnvironmentRoot(e)) roots.push_back(root);
  return roots;
}

void WorldRebuild::Rebuild() {
  GameManager& g = *s_.gameManager;
  DinoManager& d = *s_.dino_M;
  for (size_t n = 0; n < s_.dinoNumbers.size(); ++n) LoadDinos(static_cast<int>(n), s_.dinoNumbers[n]);
  for (size_t n = 0; n < s_.shinyDinoNumbers.size(); ++n)
    for (int k = 0; k < s_.shinyDinoNumbers[n]; ++k) InstantiateShiny(static_cast<int>(n));
  // level99 and level100 are counts, not levels: a level99 of 3 brings back three special eggs.
  for (int k = 0; k < s_.level99; ++k) g.UpdatePoolList("ACTIVE", nullptr, kSpecialEggNumber, d.envZoo);
  for (int k = 0; k < s_.level100; ++k) g.UpdatePoolList("ACTIVE", nullptr, kShinyEggNumber, d.envZoo);
  // Every room check reads the census, which would otherwise stay at 0 until the world first changes.
  for (Environment e : kEnvironments) d.DinoCensus(EnvironmentName(e));
}

void WorldRebuild::LoadDinos(int levelDino, int numberOfDinos) {
  if (numberOfDinos <= 0) return;
  const auto& master = s_.dino_M->dinoMaster;
  // The number is checked before it indexes the table, so counts for dinos the table does not have
  // are ignored.
  if (levelDino < 0 || levelDino >= static_cast<int>(master.size())) return;
  s_.dinoParent = s_.dino_M->EnvironmentRoot(master[static_cast<size_t>(levelDino)].env);
  InstantiateDinos(levelDino, numberOfDinos);
}

// Without the pool, a dinoMaxNumber of 20 caps a count of 30 at 24. With it, the loop ends at the
// first dino that cannot be moved out.
void WorldRebuild::InstantiateDinos(int levelFed, int numberOfTimes) {
  GameManager& g = *s_.gameManager;
  // Once the pool is out of this dino, no later one can be placed either; without the pool, no more than it would hold.
  const int times = g.noPoolDebugOnly ? std::min(numberOfTimes, s_.dino_M->dinoMaxNumber + 4) : numberOfTimes;
  for (int k = 0; k < times; ++k)
    if (!g.MoveOutOfPool(g.TemplateDino(levelFed))) return;
}

void WorldRebuild::InstantiateShiny(int n) {
  GameManager& g = *s_.gameManager;
  DinoManager& m = *s_.dino_M;
  const auto& master = m.dinoMaster;
  if (n < 0 || n >= static_cast<int>(master.size())) return;
  const Dinosaur& row = master[static_cast<size_t>(n)];
  const Vec2 at = m.RandomPointInBounds(m.eggBounds);
  GameObject* env = m.EnvironmentRoot(row.env);
  GameObject* o = engine().scene->Instantiate(DinoPrefab::Of(m.shinyDinoPrefab, n, row.env), env, at);
  Dino* d = o->GetComponent<Dino>();
  d->gameManager = &g;
  m.TurnShiny(d, n);
  // RemoveShinies finds the dino through allShinyDinos, takes it out of allDinos and destroys it
  // because it is in createdShinies_, so it has to be in all three lists.
  g.allDinos.push_back(d);
  g.allShinyDinos.push_back(d);
  createdShinies_.push_back(d);
  g.CheckMoneyPerSec(0, "");
}

void WorldRebuild::Recount() {
  // The loop below only adds, so without this reset the living dinos would be counted on top of
  // the old numbers.
  ResetDinoLevelNumbers();
  // Every creature of the world is a direct child of its environment's container; pooled ones are inactive.
  for (GameObject* root : EnvironmentRoots())
    for (GameObject* child : root->Children()) {
      const Dino* d = child->GetComponent<Dino>();
      if (!d || !child->ActiveSelf() || child->destroyed) continue;
      // Both egg kinds have their own counters and are picked out first, whatever their isShiny
      // says.
      if (d->dinoNumber == kSpecialEggNumber)
        ++s_.level99;
      else if (d->dinoNumber == kShinyEggNumber)
        ++s_.level100;
      else
        AddDinoCounter(d->isShiny, d->dinoNumber);
    }
}

// The lists keep their length, which AddDinoCounter uses as its range.
void WorldRebuild::ResetDinoLevelNumbers() {
  std::fill(s_.dinoNumbers.begin(), s_.dinoNumbers.end(), 0);
  std::fill(s_.shinyDinoNumbers.begin(), s_.shinyDinoNumbers.end(), 0);
  s_.level99 = s_.level100 = 0;
}

void WorldRebuild::AddDinoCounter(bool iShiny, int dinoNumberFed) {
  std::vector<int>& list = iShiny ? s_.shinyDinoNumbers : s_.dinoNumbers;
  // A number outside the list is not counted and the list does not grow.
  if (dinoNumberFed < 0 || dinoNumberFed >= static_cast<int>(list.size())) return;
  ++list[static_cast<size_t>(dinoNumberFed)];
}

void WorldRebuild::RemoveShinies() {
  GameManager& g = *s_.gameManager;
  for (Dino* d : g.allShinyDinos) {
    if (std::find(createdShinies_.begin(), createdShinies_.end(), d) != createdShinies_.end()) {
      // Taken out of allDinos before the object is destroyed, so that list keeps no pointer to it.
      std::erase(g.allDinos, d);
      engine().scene->Destroy(d->gameObject);
      continue;
    }
    s_.dino_M->TurnShinyEgg(d);
    g.MoveBackIntoDinoList(d);
  }
  // Cleared only after the loop, which walks one list and searches the other; the pointers to
  // destroyed dinos go with them.
  g.allShinyDinos.clear();
  createdShinies_.clear();
}

void WorldRebuild::ClearWorld() {
  GameManager& g = *s_.gameManager;
  for (Dino* d : g.dinosInPool) g.MoveBackIntoDinoList(d);
  // Emptied after the loop that reads it; the shinies are then left to RemoveShinies, which treats
  // created and pooled ones differently.
  g.dinosInPool.clear();
  RemoveShinies();
}

}  // namespace qt
