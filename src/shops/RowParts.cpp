/*
 * Builds shop row elements in layers: Node creates a placed child under the parent, Picture and
 * Label each put one component on such a child, and PricePanel extends a sliced Picture. Picture,
 * Label and PricePanel return the component, whose gameObject leads back to the element.
 */
#include "shops/RowParts.h"

#include "core/ShortNumber.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace qt {

GameObject* RowParts::Node(GameObject& parent, const char* name, Rect at) {
  GameObject* o = parent.scene().Create(name, &parent);
  o->AddComponent<UIRect>(at.x, at.y, at.w, at.h);
  return o;
}

Image* RowParts::Picture(GameObject& parent, const char* name, Rect at, const std::string& sprite, bool sliced) {
  auto* i = Node(parent, name, at)->AddComponent<Image>();
  i->sprite = sprite;
  i->sliced = sliced;
  // A sliced skin has to stretch to its rect, while a plain picture keeps its proportions.
  i->preserveAspect = !sliced;
  return i;
}

Text* RowParts::Label(GameObject& parent, const char* name, Rect at, int size, Color color, bool bold) {
  auto* t = Node(parent, name, at)->AddComponent<Text>();
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  // Dark ink on the light cards reads without an outline; white labels keep theirs.
  t->outline = color == kWhite;
  return t;
}

Panel* RowParts::PricePanel(GameObject& parent, const char* name, Rect at, const std::string& skin) {
  Image* face = Picture(parent, name, at, skin, true);
  GameObject* o = face->gameObject;
  o->AddComponent<Button>();
  return o->AddComponent<Panel>();
}

std::string RowParts::PriceText(float price) {
  ShortFormat f;
  f.small = ShortFormat::Small::General;
  // No formatted value gives an empty label.
  return FormatShort(price, f).value_or("");
}

}  // namespace qt
