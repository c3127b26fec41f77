#include "extras/ShareButton.h"

#include "core/NotBuilt.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

ShareButton& ShareButton::Of(GameObject& o) {
  if (auto* s = o.GetComponent<ShareButton>()) return *s;
  auto* s = o.AddComponent<ShareButton>();
  if (auto* b = o.GetComponent<Button>()) b->AddListener([s] { s->ClickShareButton(); });
  engine().registry.Add(s, true);
  return *s;
}

void ShareButton::ClickShareButton() { NotBuilt("ShareButton.ClickShareButton"); }

void ShareButton::ResetDynamicBools() { shinyUnlocked = shinyEgg = specialEgg = dinoEvo = false; }

void ShareButton::Reflect(Reflector& r) {
  r.Field("lastDino", lastDino);
  r.Field("dinoUnlocked", dinoUnlocked);
  r.Field("shinyUnlocked", shinyUnlocked);
  r.Field("shinyEgg", shinyEgg);
  r.Field("specialEgg", specialEgg);
  r.Field("dinoEvo", dinoEvo);
  r.Field("dinoNameFed", dinoNameFed);
  r.Op("ClickShareButton", this, &ShareButton::ClickShareButton);
  r.Op("ResetDynamicBools", this, &ShareButton::ResetDynamicBools);
}

}  // namespace qt
