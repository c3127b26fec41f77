// The balance simulator's speed: simulated seconds a greedy bot plays per wall second, from a new game, quoted as a
// multiple of real time and against the 20,000 times real time the simulator is held to.
#include <benchmark/benchmark.h>

#include "app/Simulator.h"

namespace qt {
namespace {

constexpr double kFloor = 20000;

// The first `hours` of a greedy player's game: the first two hours buy and merge the most for the time they take.
void GreedyFromANewGame(benchmark::State& state) {
  static const Content content = LoadContent(QT_CONTENT_DIR);
  double simulated = 0;
  for (auto _ : state) {
    SimulationSettings s;
    s.plan = *Bot::PlanNamed("greedy");
    s.hours = static_cast<double>(state.range(0));
    s.seed = 1;
    Simulator sim(content, s);
    benchmark::DoNotOptimize(sim.Run());
    simulated += s.hours * 3600;
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["x_floor"] = benchmark::Counter(simulated / kFloor, benchmark::Counter::kIsRate);
}
BENCHMARK(GreedyFromANewGame)->Arg(2)->Arg(24)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qt
