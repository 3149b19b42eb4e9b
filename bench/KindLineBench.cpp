// SPDX-License-Identifier: GPL-3.0-or-later
// A line by kind, whose response the model computes from its pieces: the busiest such line (64
// faults of every kind, lossy, noisy) at the worst screen a frame may have to show, and what a change
// of line or of pulse width costs once before it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instrument.h"
#include "line/LineModel.h"
#include "measurement/Acquisition.h"
#include "settings/Defaults.h"
#include "support/BusiestKindLine.h"

namespace varek {
namespace {

struct Bench {
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

std::unique_ptr<Bench> Connected() {
  auto bench = std::make_unique<Bench>();
  LoadDefaults(bench->ins);
  ConnectLine(bench->ins, test::BusiestKindLine());
  return bench;
}

// The last window of the longest range at the largest zoom, every point the mean of 255 steps.
void Worst(Instrument& ins) {
  ins.Range = 24;
  ins.Zoom = 17;
  ins.WindowStart = (1 << 24) - 128;
  ins.PulseWidth = 3840;
  ins.AverageSamples = 255;
  ins.AverageRealizations = 1;
}

// A frame: the line and the pulse width as the frame before had them.
void BM_KindLineWorstFrame(benchmark::State& state) {
  auto bench = Connected();
  Worst(bench->ins);
  Acquire(bench->ins, 0);
  for (auto _ : state) {
    Acquire(bench->ins, 0);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}
BENCHMARK(BM_KindLineWorstFrame)->Unit(benchmark::kMillisecond);

// The first frame at another pulse width (another range): the line's response is kept, its waveform
// for that width is computed.
void BM_KindLineNewPulseWidth(benchmark::State& state) {
  auto bench = Connected();
  Worst(bench->ins);
  Acquire(bench->ins, 0);
  uint16_t width = 3840;
  for (auto _ : state) {
    bench->ins.PulseWidth = width = static_cast<uint16_t>(width == 3840 ? 3000 : width - 1);
    Acquire(bench->ins, 0);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}
BENCHMARK(BM_KindLineNewPulseWidth)->Unit(benchmark::kMillisecond);

// The first frame after the line is connected: its response from all its pieces, then the waveform.
void BM_KindLineConnected(benchmark::State& state) {
  auto bench = Connected();
  Worst(bench->ins);
  const LineData line = test::BusiestKindLine();
  for (auto _ : state) {
    ConnectLine(bench->ins, line);
    Acquire(bench->ins, 0);
    benchmark::DoNotOptimize(bench->ins.SampleBuffer[0]);
  }
}
BENCHMARK(BM_KindLineConnected)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varek
