/*
 * Builds the index entries and statistics rows under containers owned by DinoManager, and counts
 * what has been discovered. Tables of member pointers tie a section or list to its DinoManager
 * fields, so the same loops serve them all. SetUpDinoIndexes creates the entries once, counting
 * the totals as it goes, and lays out their grids. UpdateIndexEntries can then run again and
 * again: it clears the discovered counts, recounts them from the game's progress, writes the
 * labels and lets ShowComplete decide on the share button.
 */
#include "eggs/DinoIndexBook.h"

#include "core/GameManager.h"
#include "eggs/DinoIndex.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/ShareButton.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ScrollGrid.h"

namespace qt {

namespace {

// A section's container, its total, its discovered count and its "{0}/{1}" label.
struct Section {
  GameObject* DinoManager::*parent;
  int DinoManager::*entries;
  int DinoManager::*unlocked;
  Text* DinoManager::*label;
};

// The position is the section number: areas 0 to 4 index the first five rows and kShinySection the
// last. Moving a row would send entries and counts to another section.
constexpr Section kSectionFields[DinoIndexBook::kSections] = {
    {&DinoManager::dexZooParent, &DinoManager::dexZooEntries, &DinoManager::dexZooUnlockedEntries,
     &DinoManager::dexZooEntriesText},
    {&DinoManager::dexCountryParent, &DinoManager::dexCountryEntries, &DinoManager::dexCountryUnlockedEntries,
     &DinoManager::dexCountryEntriesText},
    {&DinoManager::dexPlanetParent, &DinoManager::dexPlanetEntries, &DinoManager::dexPlanetUnlockedEntries,
     &DinoManager::dexPlanetEntriesText},
    {&DinoManager::dexSpaceParent, &DinoManager::dexSpaceEntries, &DinoManager::dexSpaceUnlockedEntries,
     &DinoManager::dexSpaceEntriesText},
    {&DinoManager::dexDivineParent, &DinoManager::dexDivineEntries, &DinoManager::dexDivineUnlockedEntries,
     &DinoManager::dexDivineEntriesText},
    {&DinoManager::dexShinyParent, &DinoManager::dexShinyEntries, &DinoManager::dexShinyUnlockedEntries,
     &DinoManager::dexShinyEntriesText}};

// A list of rows, the field that holds its container and the label of its pages (none for the lists that fit on
// one page).
struct RowList {
  const char* field;
  GameObject* DinoManager::*parent;
  Text* DinoManager::*pageText;
};

// The text must equal the name the field is bound under in DinoManager's reflection, because
// Containers builds the public binding name from it.
constexpr RowList kIndexLists[] = {{"dexZooParent", &DinoManager::dexZooParent, nullptr},
                                   {"dexCountryParent", &DinoManager::dexCountryParent, nullptr},
                                   {"dexPlanetParent", &DinoManager::dexPlanetParent, nullptr},
                                   {"dexSpaceParent", &DinoManager::dexSpaceParent, nullptr},
                                   {"dexDivineParent", &DinoManager::dexDivineParent, nullptr},
                                   {"dexShinyParent", &DinoManager::dexShinyParent, &DinoManager::dexShinyPageText}};

constexpr RowList kStatLists[] = {
    {"statBoughtParent", &DinoManager::statBoughtParent, &DinoManager::statBoughtPageText},
    {"statMergedParent", &DinoManager::statMergedParent, &DinoManager::statMergedPageText},
    {"statShinyParent", &DinoManager::statShinyParent, &DinoManager::statShinyPageText},
    {"statSpecialEggParent", &DinoManager::statSpecialEggParent, nullptr},
    {"statDinoCoinParent", &DinoManager::statDinoCoinParent, nullptr},
    {"statCosmodonsParent", &DinoManager::statCosmodonsParent, nullptr},
    {"statDinochronsParent", &DinoManager::statDinochronsParent, nullptr},
    {"statDNAParent", &DinoManager::statDNAParent, nullptr}};

// The special rows, in the order they are listed.
constexpr std::pair<const char*, Stat * DinoManager::*> kSpecialRows[] = {
    {"Special Tapped", &DinoManager::specialEggClickedStats},
    {"Times Evolved", &DinoManager::specialEggEvolvedStats},
    {"Shiny Opened", &DinoManager::specialShinyClicked},
    {"Shiny Sold", &DinoManager::specialShinySold},
    {"Dinos Tapped", &DinoManager::specialDinoClicked}};

// Each currency's container and its "Earned" and "Spent" rows.
struct CurrencyRows {
  GameObject* DinoManager::*parent;
  Stat* DinoManager::*earned;
  Stat* DinoManager::*spent;
};

constexpr CurrencyRows kCurrencyRows[] = {
    {&DinoManager::statDinoCoinParent, &DinoManager::coinsEarnedStats, &DinoManager::coinsSpentStats},
    {&DinoManager::statCosmodonsParent, &DinoManager::cosmodonsEarnedStats, &DinoManager::cosmodonsSpentStats},
    {&DinoManager::statDinochronsParent, &DinoManager::dinochronsEarnedStats, &DinoManager::dinochronsSpentStats},
    {&DinoManager::statDNAParent, &DinoManager::dnaEarnedStats, &DinoManager::dnaSpentStats}};

void Say(const std::string& line) { engine().log.Write(line); }

std::string Census(int discovered, int total) { return std::to_string(discovered) + "/" + std::to_string(total); }

}  // namespace

// Counts an entry into its section's total only once it is built, so a section without a container
// keeps a total of 0. `dinoNumber` must be a row of dinoMaster, as it is used as an index here.
DinoIndex* DinoIndexBook::NewEntry(int section, int dinoNumber, const std::string& face) {
  GameObject* parent = d_.*kSectionFields[section].parent;
  if (!parent) {
    Say("DINO MANAGER: The VezeVaz has no place for the entries of section " + std::to_string(section));
    return nullptr;
  }
  auto* entry = engine().scene->Instantiate(d_.dinoIndexTemplate, parent, {})->GetComponent<DinoIndex>();
  entry->UpdateIndex(dinoNumber, face, d_.dinoMaster[static_cast<size_t>(dinoNumber)].name);
  ++(d_.*kSectionFields[section].entries);
  engine().registry.Add(entry, true);
  return entry;
}

void DinoIndexBook::SetUpDinoIndexes() {
  // A second load finds the entries built by the first.
  if (!d_.allDinoIndexes.empty() || !d_.allShinyIndexes.empty()) {
    UpdateIndexEntries();
    return;
  }
  // NewEntry counts up from here, so the totals must start at zero.
  for (const Section& s : kSectionFields) d_.*s.entries = 0;
  for (int n = 0; n < static_cast<int>(d_.dinoMaster.size()); ++n) {
    const Dinosaur& row = d_.dinoMaster[static_cast<size_t>(n)];
    const int area = AreaOf(row.env);
    // A row without an environment has no section of its own; it is logged and the loop goes on.
    if (area < 0)
      Say("DINO MANAGER: Dino number " + std::to_string(n) + " has no environment and no VezeVaz entry");
    else if (DinoIndex* entry = NewEntry(area, n, row.dinoFace))
      d_.allDinoIndexes.push_back(entry);
    // This stands outside the chain above, so a row without an environment still gets its shiny
    // entry.
    if (DinoIndex* shiny = NewEntry(kShinySection, n, row.dinoShinyFace)) d_.allShinyIndexes.push_back(shiny);
  }
  // The grids are laid out after the loop, when their rows exist, and the discovery state is
  // filled in last.
  LayOut(true);
  UpdateIndexEntries();
}

void DinoIndexBook::CountDiscovered(int section, DinoIndex& entry, bool discovered) {
  const auto& master = d_.dinoMaster;
  const size_t n = static_cast<size_t>(entry.dinoNumber);
  entry.ShowDiscovered(discovered, n < master.size() ? master[n].name : "???");
  if (discovered) ++(d_.*kSectionFields[section].unlocked);
}

// Recomputes the whole discovery state instead of adjusting it, so it can follow any change. With
// highestDinoUnlocked at 12, dinos 0 to 12 are discovered and 13 is not.
void DinoIndexBook::UpdateIndexEntries() {
  GameManager& gm = *d_.gameManager;
  const std::vector<GameObject*>& buttons = gm.ui->canvasVezevazStart;
  auto showButton = [&buttons](int section, bool on) {
    if (section < static_cast<int>(buttons.size()) && buttons[static_cast<size_t>(section)])
      buttons[static_cast<size_t>(section)]->SetActive(on);
  };
  // The loops below only switch buttons on and count upwards, so everything is hidden and zeroed
  // first.
  for (int s = 0; s < kSections; ++s) {
    showButton(s, false);
    d_.*kSectionFields[s].unlocked = 0;
  }
  for (DinoIndex* entry : d_.allDinoIndexes) {
    // Only rows with an environment were put in this list, so the area is a valid section number
    // here.
    const int area = AreaOf(d_.dinoMaster[static_cast<size_t>(entry->dinoNumber)].env);
    // No merge makes the final dino, so the best dino never reaches it: it is found once it lives in the world.
    const bool discovered =
        entry->dinoNumber <= gm.highestDinoUnlocked || (entry->dinoNumber == d_.FinalDinoNumber() && d_.finalDino);
    CountDiscovered(area, *entry, discovered);
    if (discovered) showButton(area, true);
  }
  const std::vector<int>& obtained = gm.save_M->shinyStatNumbers;
  for (DinoIndex* entry : d_.allShinyIndexes) {
    const size_t n = static_cast<size_t>(entry->dinoNumber);
    // A dino beyond the end of the saved counts has been obtained 0 times.
    const int times = n < obtained.size() ? obtained[n] : 0;
    Say("SHINY: Dino number " + std::to_string(entry->dinoNumber) + " has been obtained " + std::to_string(times) +
        " times");
    CountDiscovered(kShinySection, *entry, times > 0);
  }
  // The shiny button follows its own unlock flag, unlike the area buttons, which appear with the
  // first discovered dino of their area.
  showButton(kShinySection, gm.unlockedShiny);
  for (const Section& s : kSectionFields)
    if (Text* label = d_.*s.label) label->text = Census(d_.*s.unlocked, d_.*s.entries);
  ShowComplete();
}

// The shiny section does not count towards completion, as the loop stops before it. A section
// without entries passes with 0 of 0, which is why an index that has not been built is ruled out
// first.
void DinoIndexBook::ShowComplete() {
  bool complete = !d_.allDinoIndexes.empty();
  for (int s = 0; s < kShinySection; ++s) complete &= d_.*kSectionFields[s].unlocked == d_.*kSectionFields[s].entries;
  d_.dexCompleted = complete;
  ShareButton* share = d_.dexShare;
  if (!share) return;
  // The last entry is the occasion of the share.
  share->lastDino = complete;
  share->gameObject->SetActive(complete);
}

// Returns nullptr when the container is missing. InstantiateStats stores the result as it is, so
// the statistics fields and lists can hold null.
Stat* DinoIndexBook::MakeSingleStat(GameObject* parent, const std::string& statString, Statistic statType) {
  if (!parent) {
    Say("DINO MANAGER: No place for the statistics row \"" + statString + "\"");
    return nullptr;
  }
  auto* row = engine().scene->Instantiate(d_.statTemplate, parent, {})->GetComponent<Stat>();
  row->myStat = statType;
  if (Text* name = row->NameLabel()) name->text = statString;
  engine().registry.Add(row, true);
  return row;
}

void DinoIndexBook::InstantiateStats() {
  // The bought list stands for the whole set: once it has rows, a further call builds nothing, so
  // no row appears twice.
  if (!d_.allDinoBoughtStats.empty()) {
    Say("DINO MANAGER: The statistics rows are built already");
    return;
  }
  for (const Dinosaur& row : d_.dinoMaster) {
    // One row is pushed to all three lists per dino, null included, so a position in any of them
    // is the dino's number.
    d_.allDinoBoughtStats.push_back(MakeSingleStat(d_.statBoughtParent, row.name, Statistic::Bought));
    d_.allDinoMergedStats.push_back(MakeSingleStat(d_.statMergedParent, row.name, Statistic::Merged));
    d_.allDinoShinyStats.push_back(MakeSingleStat(d_.statShinyParent, row.name, Statistic::Merged));
  }
  for (const auto& [name, field] : kSpecialRows)
    d_.*field = MakeSingleStat(d_.statSpecialEggParent, name, Statistic::Special);
  for (const CurrencyRows& c : kCurrencyRows) {
    d_.*c.earned = MakeSingleStat(d_.*c.parent, "Earned", Statistic::Currency);
    d_.*c.spent = MakeSingleStat(d_.*c.parent, "Spent", Statistic::Currency);
  }
  LayOut(false);
}

// Lists the index containers first, then the statistics ones. A container that is not wired is
// still listed, with a null pointer.
std::vector<std::pair<std::string, GameObject*>> DinoIndexBook::Containers(const DinoManager& d) {
  std::vector<std::pair<std::string, GameObject*>> out;
  auto add = [&](const RowList& list) { out.emplace_back(std::string("DinoManager.") + list.field, d.*list.parent); };
  for (const RowList& list : kIndexLists) add(list);
  for (const RowList& list : kStatLists) add(list);
  return out;
}

// `indexes` chooses between the index lists and the statistics lists. A list without a container
// is passed over silently and one without a grid is logged; in both cases the return leaves only
// the lambda, so the remaining lists are still placed.
void DinoIndexBook::LayOut(bool indexes) {
  auto place = [this](const RowList& list) {
    GameObject* parent = d_.*list.parent;
    if (!parent) return;
    auto* grid = parent->GetComponent<ScrollGrid>();
    if (!grid) {
      Say("DINO MANAGER: " + parent->name + " has no grid to lay its rows out");
      return;
    }
    // Lists that fit on one page have no page label, and their grid keeps the one it has.
    if (list.pageText) grid->pageText = d_.*list.pageText;
    grid->Layout();
  };
  if (indexes)
    for (const RowList& list : kIndexLists) place(list);
  else
    for (const RowList& list : kStatLists) place(list);
}

}  // namespace qt
