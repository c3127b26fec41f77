#pragma once
// A bare engine with a small animation library written in the test, and a probe whose operations the clips call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

namespace qt::test {

// Notes every call with the frame it came in.
class Probe : public Component {
 public:
  const char* ClassName() const override { return "Probe"; }
  void Note(std::string what) { notes.push_back(what + "@" + std::to_string(engine().time.frameCount)); }
  void Reflect(Reflector& r) override { r.Op("Note", this, &Probe::Note); }
  std::vector<std::string> notes;
};

class AnimWorld {
 public:
  // `library` is the text of an anim.json.
  explicit AnimWorld(const std::string& library) : lib(ParseAnimations(nlohmann::json::parse(library), "anim.json")) {
    engine.MakeCurrent();
    Scene& s = engine.NewScene();
    engine.animation.library = &lib;
    probe = s.Create("Probe")->AddComponent<Probe>();
    engine.registry.Add(probe);
  }
  // A world object with a sprite and an animator playing `controller`.
  Animator& Sprite(const std::string& name, const std::string& controller, const std::string& sprite = "dino_3") {
    GameObject* o = engine.scene->Create(name);
    o->AddComponent<SpriteRenderer>()->sprite = sprite;
    return *engine.animation.Attach(*o, controller);
  }
  // A UI element with an image and an animator playing `controller`.
  Animator& Element(const std::string& name, const std::string& controller, Rect rect, GameObject* parent = nullptr) {
    GameObject* o = engine.scene->Create(name, parent);
    o->AddComponent<UIRect>(rect.x, rect.y, rect.w, rect.h);
    o->AddComponent<Image>()->sprite = "egg";
    return *engine.animation.Attach(*o, controller);
  }
  void Load() { engine.scene->Load(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  long frame() const { return engine.time.frameCount; }

  AnimLibrary lib;
  Engine engine;
  Probe* probe = nullptr;
};

}  // namespace qt::test
