#pragma once
#include <string>
#include <vector>

namespace qt {

// The sorting layers of world sprites, back to front, as the game's content names them. Drawing and the pointer
// hit both order by them, so what is drawn in front is what the finger touches.
class SortingLayers {
 public:
  // Replaces the order (back to front).
  void Set(std::vector<std::string> names) { names_ = std::move(names); }
  const std::vector<std::string>& Names() const { return names_; }
  // Whether the name is one of the layers.
  bool Has(const std::string& layer) const;
  // Position of a layer from the back; a name that is not a layer sorts with the backmost.
  int Rank(const std::string& layer) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace qt
