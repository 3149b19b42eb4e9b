// SPDX-License-Identifier: GPL-3.0-or-later
// Making an exercise: the generator draws its faults and checks each draw against the screen the line
// model computes, once per draw. The page makes one as a learner presses "Start": the slowest of a
// level's first hundred seeds must stay under half a second natively (the page runs a few times
// slower).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Generator.h"

namespace varek::practice {
namespace {

void BM_ExerciseMade(benchmark::State& state) {
  const auto level = static_cast<uint32_t>(state.range(0));
  uint32_t seed = 0;
  for (auto _ : state) {
    Exercise exercise;
    benchmark::DoNotOptimize(GenerateExercise(level, seed++ % 100, exercise));
  }
}
BENCHMARK(BM_ExerciseMade)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The slowest seed of the first hundred, per level.
void BM_SlowestExercise(benchmark::State& state) {
  const auto level = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    double slowest = 0;
    for (uint32_t seed = 0; seed < 100; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      Exercise exercise;
      benchmark::DoNotOptimize(GenerateExercise(level, seed, exercise));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (took.count() > slowest) slowest = took.count();
    }
    state.counters["slowest_ms"] = slowest * 1000;
    if (slowest > 0.5) state.SkipWithError("an exercise took over half a second to make");
  }
}
BENCHMARK(BM_SlowestExercise)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varek::practice
