#pragma once
// The floor every frame benchmark is quoted against, measured in the same run: one frame of an empty scene.
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"

namespace qt::bench {

inline void EmptyFrame(benchmark::State& state) {
  Engine engine;
  engine.NewScene().Load();
  for (auto _ : state) engine.Frame(1.0 / 60);
}

}  // namespace qt::bench
