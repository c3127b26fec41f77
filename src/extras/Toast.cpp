/*
 * Runs each note as one routine that holds the panel opaque, then fades it.
 */
#include "extras/Toast.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"

namespace qt {

Handle<Toast> Toast::instance;

Toast* Toast::MyInstance() {
  if (Toast* t = instance.Get()) return t;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<Toast>() : nullptr);
  return instance.Get();
}

void Toast::Show(const std::string& text) {
  if (!panel || !message) return;
  message->text = text;
  // An earlier routine left running would go on fading the panel under the new text.
  engine().scheduler.StopRoutines(this);
  engine().scheduler.StartRoutine(this, ShowFor());
}

Routine Toast::ShowFor() {
  // Seen but never in the way: what is under it still takes presses.
  panel->blocksRaycasts = false;
  panel->interactable = false;
  panel->alpha = 1;
  co_await wait(seconds);
  // With 0.4 to fade and 0.1 left, alpha is 0.25. A fade time of zero skips the loop, so nothing
  // is divided by it.
  for (float left = fadeSeconds; left > 0; left -= engine().time.deltaTime) {
    panel->alpha = std::clamp(left / fadeSeconds, 0.f, 1.f);
    co_await nextFrame();
  }
  panel->alpha = 0;
}

void Toast::Reflect(Reflector& r) {
  r.Ref("panel", panel);
  r.Ref("message", message);
  r.Field("seconds", seconds);
  r.Field("fadeSeconds", fadeSeconds);
  r.Op("Show", this, &Toast::Show);
}

}  // namespace qt
