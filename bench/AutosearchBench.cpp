// A complete autosearch (the pulse-front calibration, then the three searches and the acquisition
// at the range chosen) on the factory line, the instrument's beside the plain step-by-step oracle.
// One frame of the display is 16 ms: the fast search should take a small part of it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instrument.h"
#include "line/LineReplay.h"
#include "measurement/Autosearch.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "measurement/ReferenceAutosearch.h"
#include "settings/Defaults.h"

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
void FactoryLine(benchmark::State& state, void (*autosearch)(Instrument&)) {
  auto bench = std::make_unique<Bench>();
  Instrument& ins = bench->ins;
  for (auto _ : state) {
    LoadDefaults(ins);
    SetRangeLimits(ins);
    for (LineReplayCache& cache : ins.LineReplay) ForgetReplays(cache);  // a line model that remembers nothing
    autosearch(ins);
    benchmark::DoNotOptimize(ins.MeasuringCursor);
  }
}

BENCHMARK_CAPTURE(FactoryLine, fast, Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FactoryLine, reference, Plain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varek
