#pragma once
#include <string>

#include "platform/scene/Math.h"
#include "platform/ui/Ui.h"

namespace qt {

class GameObject;

// The pieces shop row templates are made of: placed elements, pictures, labels and panels, in the reference
// resolution and relative to their parent.
class RowParts {
 public:
  static GameObject* Node(GameObject& parent, const char* name, Rect at);
  static Image* Picture(GameObject& parent, const char* name, Rect at, const std::string& sprite, bool sliced = false);
  static Text* Label(GameObject& parent, const char* name, Rect at, int size, Color color, bool bold = false);
  // A panel with a sliced button skin and a button: the three price panels of an upgrade row.
  static Panel* PricePanel(GameObject& parent, const char* name, Rect at, const std::string& skin);
  // A price in the short form: plain below 1000, then one decimal with "K", "M" or "B".
  static std::string PriceText(float price);

  // The card colours: dark ink for titles, softer ink for the details.
  static constexpr Color kInk{0.29f, 0.23f, 0.37f, 1};
  static constexpr Color kSoftInk{0.43f, 0.37f, 0.53f, 1};
  static constexpr Color kWhite{1, 1, 1, 1};
};

}  // namespace qt
