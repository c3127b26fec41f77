/*
 * Exposes the credit row's text reference to the reflector by name.
 */
#include "extras/Credits.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

void Credits::Reflect(Reflector& r) { r.Ref("creditNameText", creditNameText); }

}  // namespace qt
