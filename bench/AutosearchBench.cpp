// SPDX-License-Identifier: GPL-3.0-or-later
// A complete autosearch (the pulse-front calibration, then the three searches and the acquisition
// at the range chosen) on the factory line, the instrument's beside the plain step-by-step oracle,
// and the instrument's on the noisy training line, where every window is averaged as far as the noise
// needs. One frame of the display is 16 ms: the fast search on a quiet line should take a small part
// of it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instrument.h"
#include "line/LineModel.h"
#include "line/LineReplay.h"
#include "measurement/Autosearch.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "measurement/ReferenceAutosearch.h"
#include "settings/Defaults.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

struct Bench {
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

void Fast(Instrument& ins) {
  PulseFrontCalibration(ins);
  benchmark::DoNotOptimize(SearchLineEnd(ins));
}

void Plain(Instrument& ins) {
  reference::PulseFrontCalibration(ins);
  benchmark::DoNotOptimize(reference::SearchLineEnd(ins));
}

// The factory settings on an instrument whose line model remembers nothing, before every run; the
// timer is not paused for it, since pausing costs about as much as the fast search.
void Search(benchmark::State& state, const LineData& line, void (*autosearch)(Instrument&)) {
  auto bench = std::make_unique<Bench>();
  Instrument& ins = bench->ins;
  for (auto _ : state) {
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ConnectLine(ins, line);
    for (LineReplayCache& cache : ins.LineReplay) ForgetReplays(cache);  // a line model that remembers nothing
    autosearch(ins);
    benchmark::DoNotOptimize(ins.MeasuringCursor);
  }
}

void FactoryLine(benchmark::State& state, void (*autosearch)(Instrument&)) {
  Search(state, varek::FactoryLine(), autosearch);
}

void NoisyLine(benchmark::State& state) { Search(state, test::ShippedLine("noisy.toml").Line, Fast); }

// The busiest shipped line: five events on a lossy noisy pair, the farthest at 8 km.
void BusiestLine(benchmark::State& state) { Search(state, test::ShippedLine("long-lossy-noisy.toml").Line, Fast); }

BENCHMARK_CAPTURE(FactoryLine, fast, Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FactoryLine, reference, Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoisyLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varek
