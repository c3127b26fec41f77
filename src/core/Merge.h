#pragma once
#include "platform/scene/Component.h"

namespace qt {

class Dino;
class DinoManager;
class GameManager;
class GameObject;
class SpriteRenderer;

// Merging, run by the dragged creature: two of the same number become one of the next.
class Merge : public Component {
 public:
  Merge() { wantsContacts = true; }
  const char* ClassName() const override { return "Merge"; }
  // Taken at the first activation, so a contact in that very frame finds them.
  void Awake() override;
  void OnTriggerStay2D(Collider2D& other) override;
  // Only the creature under the finger, once it may merge, merges with what it touches.
  bool ListensForTriggers() const override { return beingHeld && canMerge; }
  // The two eggs the automatic merger let go in the nest merge as they touch.
  void OnCollisionEnter2D(Collider2D& other) override { Automerging(other); }
  void OnCollisionStay2D(Collider2D& other) override { Automerging(other); }
  void Automerging(Collider2D& collision);
  void Reflect(Reflector& r) override;

  void StartMerge(Dino* currentDino, Dino* otherDino);
  void MergeNow(Dino* currentDino, Dino* otherDino, Dino* betterDino);
  void FinalMergeNow(Dino* currentDino, Dino* otherDino);
  void InstantiateNewDino(Dino* currentDino, bool automerged);
  void CalculateMoneyRemoval(Dino* currentDino, Dino* otherDino);
  void CheckIfHighestLevel(int dinoNumberFed);
  void ListMover(Dino* currentDino, Dino* otherDino);
  void AddMergeStat(int currentDino);
  void GetEnvironment();
  void EnvironmentMover();
  // The full return of an ordinary creature after a merge: per-use state cleared, back into its idle list.
  void ResetPrefab(Dino* dinoFed);

  bool canMerge = true;
  bool beingHeld = false;
  Dino* dinoScr = nullptr;
  Dino* betterDino = nullptr;
  SpriteRenderer* dinoRenderer = nullptr;
  int ID = 0;
  int newDinoNumber = 0;
  GameManager* gameManager = nullptr;
  DinoManager* dino_M = nullptr;
  GameObject* parentTransform = nullptr;

 private:
  // The area-full check of a pair at the last level of an environment: merges only when the next has room.
  void MergeIntoNextEnvironment(Dino* current, Dino* other);
  void PlayMergeSound(const Dino* merged);
  void Vibrate();
};

}  // namespace qt
