#pragma once
#include <string>
#include <utility>
#include <vector>

#include "eggs/Stat.h"

namespace qt {

class DinoManager;
class DinoIndex;
class GameObject;

// The VezeVaz of DinoManager: building the entries and the statistics rows from their templates, and the discovery
// and census of every section. The fields it works on are DinoManager's.
class DinoIndexBook {
 public:
  // The sections, in the order of the section buttons: the five environments by area, then the shiny one.
  static constexpr int kSections = 6;
  static constexpr int kShinySection = 5;

  explicit DinoIndexBook(DinoManager& d) : d_(d) {}
  void SetUpDinoIndexes();
  void UpdateIndexEntries();
  void InstantiateStats();
  Stat* MakeSingleStat(GameObject* parent, const std::string& statString, Statistic statType);
  // Every container the entries and rows are placed in, by the binding that names it ("DinoManager.dexZooParent").
  static std::vector<std::pair<std::string, GameObject*>> Containers(const DinoManager& d);

 private:
  DinoIndex* NewEntry(int section, int dinoNumber, const std::string& face);
  // Places the rows of every list in its grid, with the page labels of those that page.
  void LayOut(bool indexes);
  void CountDiscovered(int section, DinoIndex& entry, bool discovered);
  // The share of a completed VezeVaz shows once every dino has been discovered.
  void ShowComplete();
  DinoManager& d_;
};

}  // namespace qt
