#pragma once
#include "platform/scene/Component.h"

namespace qt {

// On the trigger over the nest: wandering Zoo creatures that step in are put back at a random point of the egg area;
// the eggs the merger put there stay.
class AutoMergeLocation : public Component {
 public:
  AutoMergeLocation() { wantsContacts = true; }
  const char* ClassName() const override { return "AutoMergeLocation"; }
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace qt
