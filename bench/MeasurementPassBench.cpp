// SPDX-License-Identifier: GPL-3.0-or-later
// How long the measurement screen takes to answer a key: the control reads the press, then one pass
// of the loop acquires, scales, redraws the trace area and rewrites the status line.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instrument.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/StatusLine.h"
#include "measurement/TraceBuilder.h"
#include "measurement/TraceDisplay.h"
#include "settings/Defaults.h"

namespace varek {
namespace {

struct Screen {
  Screen() {
    LoadDefaults(ins);
    SetRangeLimits(ins);
  }
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

// The longest range at its largest zoom, the window on the last screen of the range.
void MakeWorstCase(Instrument& ins, uint8_t realizations) {
  ins.Range = 24;
  SetRangeLimits(ins);
  ins.Zoom = ins.ZoomMax;
  ins.WindowStart = ins.CursorUpperLimit - 128;
  ins.MeasuringCursor = ins.WindowStart + 64;
  ins.ZeroCursor = ins.WindowStart;
  ins.AverageSamples = 1;
  ins.AverageRealizations = realizations;
}

// A press of `key` for the selected control, then the pass that shows its effect.
void PassAfterPress(Instrument& ins, int keyCode, uint8_t item) {
  ins.panel.KeyDown(keyCode);
  MeasurementControl(ins, item);
  ins.panel.KeyUp(keyCode);
  ins.AcquireRequest = true;
  BuildTraces(ins);
  RedrawTraceArea(ins);
  ins.TraceRedrawRequest = false;
  DrawStatusLine(ins, item);
}

// The measuring cursor steps right and back: with the window unchanged the acquisition repeats.
void RunCursorSteps(benchmark::State& state, Screen& screen) {
  bool right = true;
  for (auto _ : state) {
    PassAfterPress(screen.ins, right ? KeyCodeDown : KeyCodeLeft, ControlNone);
    right = !right;
  }
}

void BM_PassFactoryDefaults(benchmark::State& state) {
  Screen screen;
  RunCursorSteps(state, screen);
}
BENCHMARK(BM_PassFactoryDefaults)->Unit(benchmark::kMicrosecond);

void BM_PassWorstCase(benchmark::State& state) {
  Screen screen;
  MakeWorstCase(screen.ins, static_cast<uint8_t>(state.range(0)));
  RunCursorSteps(state, screen);
}
BENCHMARK(BM_PassWorstCase)->Arg(1)->Arg(255)->Unit(benchmark::kMillisecond);

// A gain step changes the line's response: the acquisition cannot repeat the one before.
void BM_PassWorstCaseGainStep(benchmark::State& state) {
  Screen screen;
  MakeWorstCase(screen.ins, static_cast<uint8_t>(state.range(0)));
  bool up = true;
  for (auto _ : state) {
    PassAfterPress(screen.ins, up ? KeyCodeDown : KeyCodeLeft, ControlGain);
    up = !up;
  }
}
BENCHMARK(BM_PassWorstCaseGainStep)->Arg(1)->Arg(255)->Unit(benchmark::kMillisecond);

// The first pass of a freshly powered instrument: nothing of the line is known yet.
void BM_FirstPassWorstCase(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<Screen>();
    MakeWorstCase(screen->ins, static_cast<uint8_t>(state.range(0)));
    state.ResumeTiming();
    PassAfterPress(screen->ins, KeyCodeDown, ControlNone);
  }
}
BENCHMARK(BM_FirstPassWorstCase)->Arg(1)->Arg(255)->Unit(benchmark::kMillisecond);

// A range step changes what is acquired in every pass: nothing can be reused from the one before.
void BM_PassRangeStep(benchmark::State& state) {
  Screen screen;
  bool up = true;
  for (auto _ : state) {
    PassAfterPress(screen.ins, up ? KeyCodeDown : KeyCodeLeft, ControlRange);
    up = !up;
  }
}
BENCHMARK(BM_PassRangeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varek
