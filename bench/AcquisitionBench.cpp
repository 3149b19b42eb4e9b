// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's acquisition beside the plain step-by-step model, case by case in the same run.
// "Cold" cases start from a line model that remembers nothing from before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Instrument.h"
#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "line/LineReplay.h"
#include "measurement/ReferenceLineModel.h"
#include "settings/Defaults.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

struct Bench {
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

using AcquireFn = void (*)(Instrument&, uint8_t);
void FastAcquire(Instrument& ins, uint8_t k) { Acquire(ins, k); }
void PlainAcquire(Instrument& ins, uint8_t k) { reference::Acquire(ins, k); }

// Factory defaults, changed by `setup`.
std::unique_ptr<Bench> Fresh(const std::function<void(Instrument&)>& setup) {
  auto bench = std::make_unique<Bench>();
  LoadDefaults(bench->ins);
  setup(bench->ins);
  return bench;
}

void Worst(Instrument& ins) {  // the last window of the longest range at the largest zoom
  ins.Range = 24;
  ins.Zoom = 17;
  ins.WindowStart = (1 << 24) - 128;
  ins.PulseWidth = 3840;  // the automatic width at range 24
  ins.AverageSamples = 1;
  ins.AverageRealizations = 1;
}

// Each acquisition on a freshly powered instrument, whose line model has nothing to reuse.
void Cold(benchmark::State& state, AcquireFn acquire, const std::function<void(Instrument&)>& setup, uint8_t k) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = Fresh(setup);
    state.ResumeTiming();
    acquire(bench->ins, k);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}

// The same for acquisitions of a few microseconds, where pausing the timer would cost more than
// they do: one instrument whose line model forgets what it computed before each acquisition.
void ColdQuick(benchmark::State& state, AcquireFn acquire, const std::function<void(Instrument&)>& setup, uint8_t k) {
  auto bench = Fresh(setup);
  for (auto _ : state) {
    for (LineReplayCache& cache : bench->ins.LineReplay) ForgetReplays(cache);
    acquire(bench->ins, k);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}

void FactoryDefaults(benchmark::State& state, AcquireFn acquire) {
  ColdQuick(state, acquire, [](Instrument&) {}, 0);
}

void WorstCase(benchmark::State& state, AcquireFn acquire) {
  const auto realizations = static_cast<uint8_t>(state.range(0));
  Cold(state, acquire, [realizations](Instrument& ins) { Worst(ins), ins.AverageRealizations = realizations; }, 0);
}

// The same on a training line of 64 events per input, with loss and noise: every sweep of the
// average is taken, as the noise differs from sweep to sweep.
void BusyLineWorstCase(benchmark::State& state, AcquireFn acquire) {
  const auto realizations = static_cast<uint8_t>(state.range(0));
  Cold(state, acquire,
       [realizations](Instrument& ins) {
         ConnectLine(ins, test::BusyLine());
         Worst(ins), ins.AverageRealizations = realizations;
       },
       0);
}

// The shipped line with the most events (on both inputs together); the first such file by name.
const LineData& BusiestShippedLine() {
  static const LineData busiest = [] {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VAREK_LINES_DIR))
      if (entry.path().extension() == ".toml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    LineData best = FactoryLine();
    for (const auto& file : files) {
      const LineData line = test::ShippedLine(file.filename().string()).Line;
      if (line.Inputs[0].Count + line.Inputs[1].Count > best.Inputs[0].Count + best.Inputs[1].Count) best = line;
    }
    return best;
  }();
  return busiest;
}

void BusiestShippedLineWorstCase(benchmark::State& state, AcquireFn acquire) {
  const auto realizations = static_cast<uint8_t>(state.range(0));
  state.SetLabel(BusiestShippedLine().Name);
  Cold(state, acquire,
       [realizations](Instrument& ins) {
         ConnectLine(ins, BusiestShippedLine());
         Worst(ins), ins.AverageRealizations = realizations;
       },
       0);
}

void MemoryScreen(benchmark::State& state, AcquireFn acquire) {  // a stored trace: zoom step 6, 4 sub-samples
  ColdQuick(state, acquire, [](Instrument& ins) { ins.AverageSamples = 4; }, 6);
}

// Worst-case acquisitions in a row on one instrument: at the same window, or scrolled back and
// forth by one screen.
void Repeated(benchmark::State& state, AcquireFn acquire, int32_t scroll) {
  auto bench = Fresh(Worst);
  acquire(bench->ins, 0);
  int32_t direction = -1;
  for (auto _ : state) {
    bench->ins.WindowStart += direction * scroll;
    direction = -direction;
    acquire(bench->ins, 0);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}
void SameWindow(benchmark::State& state, AcquireFn acquire) { Repeated(state, acquire, 0); }
void ScrolledWindow(benchmark::State& state, AcquireFn acquire) { Repeated(state, acquire, 128); }

BENCHMARK_CAPTURE(FactoryDefaults, fast, FastAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FactoryDefaults, reference, PlainAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WorstCase, fast, FastAcquire)->Arg(1)->Arg(255)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorstCase, reference, PlainAcquire)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorstCase, reference, PlainAcquire)->Arg(255)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyLineWorstCase, fast, FastAcquire)->Arg(1)->Arg(255)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyLineWorstCase, reference, PlainAcquire)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyLineWorstCase, reference, PlainAcquire)->Arg(255)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusiestShippedLineWorstCase, fast, FastAcquire)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusiestShippedLineWorstCase, reference, PlainAcquire)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SameWindow, fast, FastAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SameWindow, reference, PlainAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScrolledWindow, fast, FastAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScrolledWindow, reference, PlainAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MemoryScreen, fast, FastAcquire)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MemoryScreen, reference, PlainAcquire)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varek
