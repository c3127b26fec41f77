/*
 * Looks names up by linear search, so a layer's rank is its index in the list.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace qt {

bool SortingLayers::Has(const std::string& layer) const {
  return std::find(names_.begin(), names_.end(), layer) != names_.end();
}

int SortingLayers::Rank(const std::string& layer) const {
  const auto it = std::find(names_.begin(), names_.end(), layer);
  // Rank 0 is also the first layer's; Has tells them apart.
  return it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

}  // namespace qt
