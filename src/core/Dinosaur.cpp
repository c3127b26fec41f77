/*
 * Translates environments to their plain names and their creature layers, and plain names back to
 * environments.
 */
#include "core/Dinosaur.h"

namespace qt {

const char* EnvironmentName(Environment e) {
  switch (e) {
    case Environment::Zoo: return "ZOO";
    case Environment::Country: return "COUNTRY";
    case Environment::Planet: return "PLANET";
    case Environment::Space: return "SPACE";
    case Environment::Divine: return "DIVINE";
    default: return "";
  }
}

// Searches `kEnvironments` using EnvironmentName itself, so both directions share one spelling.
// The match is exact and case-sensitive: "ZOO" gives Zoo, while "Zoo" gives None.
Environment EnvironmentFromName(const std::string& name) {
  for (Environment e : kEnvironments)
    if (name == EnvironmentName(e)) return e;
  return Environment::None;
}

const char* EnvironmentLayer(Environment e) {
  switch (e) {
    case Environment::Zoo: return "Dinos Zoo";
    case Environment::Country: return "Dinos Country";
    case Environment::Planet: return "Dinos Planet";
    case Environment::Space: return "Dinos Space";
    case Environment::Divine: return "Dinos Divine";
    default: return "";
  }
}

}  // namespace qt
