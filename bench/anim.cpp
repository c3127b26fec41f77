// 1,000 animators stepping each frame, quoted against an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Floor.h"
#include "app/Content.h"
#include "platform/anim/Animator.h"

namespace qt {
namespace {

// Times a frame of a scene holding 1,000 animated objects beside a frame of an empty one, so the
// gap between the two is what those objects cost. The JSON text is parsed into a library, the
// engine is pointed at it, and each object is attached to a controller by name before the scene
// loads. Parsing and building stay outside the timed loop.
BENCHMARK(bench::EmptyFrame);

// Every channel keyed, a walk of two sprites, and a way out that is checked every frame but never taken.
const char* kLibrary = R"({
  "clips": {
    "bob": {"length": 0.8, "loop": true,
            "keys": [{"time": 0, "position": [0, 0], "scale": 1, "rotation": -4, "alpha": 1, "sprite": "{sprite}_walk_0"},
                     {"time": 0.4, "position": [0, 0.2], "scale": [1.1, 0.9], "rotation": 4, "alpha": 0.9,
                      "sprite": "{sprite}_walk_1"},
                     {"time": 0.8, "position": [0, 0], "scale": 1, "rotation": -4, "alpha": 1}]},
    "pop": {"length": 0.3, "loop": false, "keys": [{"time": 0, "scale": 1.4}, {"time": 0.3, "scale": 1}]}
  },
  "controllers": {
    "Walker": {"triggers": ["POP"], "flags": {"HELD": false}, "entry": "Walk",
               "states": {"Walk": {"clip": "bob"}, "Pop": {"clip": "pop"}, "Held": {}},
               "transitions": [{"from": "any", "to": "Pop", "trigger": "POP"},
                               {"from": "Walk", "to": "Held", "flags": {"HELD": true}},
                               {"from": "Pop", "to": "Walk", "atEnd": true}]}
  }
})";

void ThousandAnimators(benchmark::State& state) {
  const AnimLibrary lib = ParseAnimations(nlohmann::json::parse(kLibrary), "anim.json");
  Engine engine;
  Scene& scene = engine.NewScene();
  // The engine is given only an address, so the library is declared before the engine and is
  // destroyed after it.
  engine.animation.library = &lib;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = scene.Create("Walker" + std::to_string(i));
    // The objects share 37 sprite names: number 40 gets dino_3, since 40 % 37 is 3.
    o->AddComponent<SpriteRenderer>()->sprite = "dino_" + std::to_string(i % 37);
    engine.animation.Attach(*o, "Walker");
  }
  scene.Load();
  // One untimed frame keeps first-frame work out of the average.
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["animators"] = static_cast<double>(engine.animation.Count());
}
BENCHMARK(ThousandAnimators);

}  // namespace
}  // namespace qt
