#pragma once
#include <string>
#include <vector>

namespace qt {

class Dino;
class GameObject;
class SaveManager;

// The world from the record's counts and back: the rebuild of the living dinos at load (pooled ones taken from the
// pool, shinies made afresh) and the recount of what is alive before the dino group is written.
class WorldRebuild {
 public:
  explicit WorldRebuild(SaveManager& s) : s_(s) {}
  // Every counted dino, shiny, special egg and shiny egg back into the world, then the census of what came back.
  void Rebuild();
  void LoadDinos(int levelDino, int numberOfDinos);
  void InstantiateDinos(int levelFed, int numberOfTimes);
  void InstantiateShiny(int shinyNumber);
  // The counts of the living dinos, from the scene.
  void Recount();
  void ResetDinoLevelNumbers();
  void AddDinoCounter(bool iShiny, int dinoNumberFed);
  // Every living creature leaves the world: ordinary ones back into the pool, shinies as RemoveShinies says.
  void ClearWorld();
  // Shinies made by the rebuild go; pooled shiny eggs opened in play go back to the pool as eggs.
  void RemoveShinies();

 private:
  // The containers of the five environments, in area order.
  std::vector<GameObject*> EnvironmentRoots() const;
  SaveManager& s_;
  // Shinies the rebuild created (pooled shiny eggs are not among them).
  std::vector<Dino*> createdShinies_;
};

}  // namespace qt
