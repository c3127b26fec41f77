#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Dinosaur.h"
#include "extras/Sound.h"
#include "platform/ads/LocalAdsSettings.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/random/Random.h"
#include "rewards/Achievement.h"
#include "shops/Upgrades.h"

namespace qt {

// A fault in authored content: the file, the entry and the field, in one message.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The catalogue and its companion fields.
struct Catalogue {
  std::vector<Dinosaur> dinoMaster;
  int shinyDinoMultiplier = 0;
  int dinoMaxNumber = 0;
  std::string shinyEggFaceSprite;
  DinoTemplate shinyDinoPrefab;
  DinoTemplate specialDinoPrefab;
};

// The advertising settings: the service's game identifiers and test mode, the ad units per phone system, and how
// the local test-mode service behaves.
struct AdsSettings {
  std::string androidGameId;
  std::string iOSGameId;
  bool testMode = true;
  std::string rewardedAndroid, rewardedIOS;
  std::string interstitialAndroid, interstitialIOS;
  LocalAdsSettings service;
};

// The settings screen's credits and web links, and the store pages a share links to (settings.json).
struct SettingsContent {
  std::vector<std::string> creditedNames;
  std::string privacyPolicy, termsOfService, discord, patreon, socials;
  std::string storePageAndroid, storePageIOS;
};

// The file each part of the merged layout was written in, so a fault names its own file.
struct LayoutFiles {
  std::string main;                                        // layout.json: sorting layers, camera and its own nodes
  std::vector<std::string> world, ui;                      // by position in the merged "world" and "ui" lists
  std::map<std::string, std::string> bindings, templates;  // by binding and by row class
};

// Everything read from the content folder at start-up.
struct Content {
  std::string dir;
  Catalogue catalogue;
  std::vector<Sound> sounds;
  // The painter's colours, in swatch order (palette.json); colour k is variant k of every creature.
  std::vector<Color> palette;
  SettingsContent settings;
  std::vector<Upgrades> upgrades;  // the upgrade shop, in shop order
  AnimLibrary animations;          // clips and the controllers that play them
  AdsSettings ads;
  std::vector<Achievement> achievements;  // tiers of one feat together, lowest first
  nlohmann::ordered_json tuning;          // "Class.field" -> value
  nlohmann::ordered_json layout;          // UI tree, world objects and bindings
  LayoutFiles layoutFiles;
};

// The number of catalogue rows the game is built for.
constexpr int kCatalogueRows = 37;

// Parses the text of a content file (json or ordered_json); bad syntax, or nesting deeper than content ever needs,
// throws ContentError naming the file.
template <class Json>
Json ParseContentText(const std::string& text, const std::string& file);
// Reads and validates every content file; throws ContentError naming the file, the row and the field.
Content LoadContent(const std::string& dir);
// The catalogue alone (tests use small fixtures).
Catalogue ParseCatalogue(const nlohmann::json& j, const std::string& file);
// The upgrade records: one per upgrade kind, each with its level prices.
std::vector<Upgrades> ParseUpgrades(const nlohmann::json& j, const std::string& file);
// The advertising settings.
AdsSettings ParseAds(const nlohmann::json& j, const std::string& file);
// The achievement records, checked for feats, goals in tier order and distinct save keys.
std::vector<Achievement> ParseAchievements(const nlohmann::json& j, const std::string& file);
// The sound table; every name the game asks for must be in it.
std::vector<Sound> ParseSounds(const nlohmann::json& j, const std::string& file);
// The painter's palette: at least one colour, each with a name and "#RRGGBB".
std::vector<Color> ParsePalette(const nlohmann::json& j, const std::string& file);
// The credits, the five web links and the two store pages, every address https.
SettingsContent ParseSettings(const nlohmann::json& j, const std::string& file);
// The animation clips and controllers; their events' operations are checked once the scene exists.
AnimLibrary ParseAnimations(const nlohmann::json& j, const std::string& file);

}  // namespace qt
