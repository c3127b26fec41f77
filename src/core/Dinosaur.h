#pragma once
#include <cstdint>
#include <string>

namespace qt {

enum class Environment : int32_t { None = 0, Zoo = 1, Country = 2, Planet = 3, Space = 4, Divine = 5 };

// The environments in area order: area index 0 is the Zoo, 4 Divine, and each value is its area index plus one.
constexpr int kEnvironmentCount = 5;
constexpr Environment kEnvironments[kEnvironmentCount] = {Environment::Zoo, Environment::Country, Environment::Planet,
                                                          Environment::Space, Environment::Divine};
// The area index of an environment; -1 for None.
constexpr int AreaOf(Environment e) { return static_cast<int>(e) - 1; }
// The environment of an area index; None outside 0 … 4.
constexpr Environment EnvironmentOfArea(int area) {
  return area >= 0 && area < kEnvironmentCount ? kEnvironments[area] : Environment::None;
}

// The currency a shiny dino sells for.
enum class Sell : int32_t { None = 0, Coin = 1, Cosmodon = 2, Dinochron = 3 };

// The creature template a catalogue row instantiates.
struct DinoTemplate {
  std::string name;    // object name; instances are "<name>(Clone)"
  std::string sprite;  // world sprite
  bool noFlip = false;
  float size = 1;  // drawn height in world units
};

// One authored catalogue row, index = dino number.
struct Dinosaur {
  std::string name;
  DinoTemplate prefab;
  Environment env = Environment::None;
  std::string dinoFace;
  std::string dinoShinyFace;
  bool money = false;
  int32_t moneyPerSec = 0;
  float minutesUntilRecoup = 0;
  // Prices are authored past the 32-bit range: a late Planet egg costs trillions of coins.
  double eggCost = 0;
  bool cosmodons = false;
  double cosmodonsCost = 0;
  float cosmodonsPerMin = 0;
  float hoursUntilRecoup = 0;
  bool dinochron = false;
  double dinochronCost = 0;
  float dinochronPerMin = 0;
  float rewardWhenClicked = 0;
};

// Dino numbers that are not catalogue rows.
constexpr int kSpecialEggNumber = 99;
constexpr int kShinyEggNumber = 100;
// Shiny eggs the pool holds, and so the most a save can count.
constexpr int kShinyEggPool = 101;
// Fixed level lists 0 … 36 and the last level of each environment.
constexpr int kLevelLists = 37;
constexpr int kLastZoo = 5, kLastCountry = 16, kLastPlanet = 24, kLastSpace = 31;
// The two catalogue eggs.
constexpr int kZooEggNumber = 0, kPlanetEggNumber = 17;

// The environment a pair at the last level of an environment merges into; None for every other number.
constexpr Environment NextEnvironmentOf(int dinoNumber) {
  switch (dinoNumber) {
    case kLastZoo: return Environment::Country;
    case kLastCountry: return Environment::Planet;
    case kLastPlanet: return Environment::Space;
    case kLastSpace: return Environment::Divine;
    default: return Environment::None;
  }
}

// "ZOO", "COUNTRY", … for an environment; empty for None.
const char* EnvironmentName(Environment e);
// The environment of a name "ZOO" … "DIVINE"; None for any other.
Environment EnvironmentFromName(const std::string& name);
// The object and sorting layer of an environment's creatures ("Dinos Zoo"); empty for None.
const char* EnvironmentLayer(Environment e);

}  // namespace qt
