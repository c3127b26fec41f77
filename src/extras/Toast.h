#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"

namespace qt {

class Panel;
class Text;

// A short note over everything for a few seconds (where a shared picture went); it never takes a press.
class Toast : public Component {
 public:
  const char* ClassName() const override { return "Toast"; }
  void Reflect(Reflector& r) override;
  // The scene's toast, found once and cached; nullptr when there is none.
  static Toast* MyInstance();

  // Shows `text`, replacing a note still showing, and fades it out after `seconds`.
  void Show(const std::string& text);

  Panel* panel = nullptr;
  Text* message = nullptr;
  float seconds = 4;
  float fadeSeconds = 0.4f;

 private:
  Routine ShowFor();
  static Handle<Toast> instance;
};

}  // namespace qt
