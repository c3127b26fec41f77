/*
 * Finds the holes that a cut-out's child masks make, afresh on each call, and answers for the UI's
 * coverage test whether a point lies in one.
 */
#include "platform/ui/CutOutMaskUI.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

std::vector<Rect> CutOutMaskUI::Holes() const {
  std::vector<Rect> out;
  for (const GameObject* ch : gameObject->Children()) {
    const auto* rect = ch->GetComponent<UIRect>();
    const auto* image = ch->GetComponent<Image>();
    // Only the child's own active flag is asked; a child without a rectangle or an enabled image
    // makes no hole.
    if (ch->ActiveSelf() && rect && image && image->enabled) out.push_back(rect->Absolute());
  }
  return out;
}

bool CutOutMaskUI::PassesThrough(const GameObject& o, Vec2 ref) {
  const auto* cut = o.GetComponent<CutOutMaskUI>();
  if (!cut || !cut->enabled) return false;
  for (const Rect& hole : cut->Holes())
    if (hole.Contains(ref)) return true;
  return false;
}

void CutOutMaskUI::Reflect(Reflector& r) {
  holes_.clear();
  for (const Rect& h : Holes()) holes_.insert(holes_.end(), {h.x, h.y, h.w, h.h});
  r.Field("holes", holes_);
}

}  // namespace qt
