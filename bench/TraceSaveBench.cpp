// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the largest trace record: a fresh acquisition of 128 x 64 points averaged 255 times, shown
// with its progress, then the record write and the commit to an image in memory. The instrument's
// own acquisition beside the plain step-by-step model, in the same run; each save starts from a
// freshly powered instrument on a freshly formatted image.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instrument.h"
#include "measurement/Acquisition.h"
#include "measurement/ReferenceLineModel.h"
#include "records/TraceEntries.h"
#include "settings/Defaults.h"
#include "storage/Flash.h"
#include "support/MemoryEeprom.h"

namespace varek {
namespace {

constexpr uint8_t kLargestZoomStep = 6;

struct SaveBench {
  SaveBench() : image(std::vector<uint8_t>(size_t{256} * 128)), instrument(&image) {
    Instrument& ins = *instrument;
    FormatDisk(ins, 127);
    LoadDefaults(ins);
    // The deepest zoom at Range 24 that still offers zoom step 6, the window at the far end.
    ins.Range = 24;
    ins.Zoom = 11;
    ins.WindowStart = (1 << 24) - (1 << (24 - 11));
    ins.PulseWidth = 3840;
    ins.AverageRealizations = 255;
  }
  MemoryEepromFile image;
  TestInstrument instrument;
};

using AcquireFn = void (*)(Instrument&, uint8_t);
void FastAcquire(Instrument& ins, uint8_t k) { Acquire(ins, k); }
void PlainAcquire(Instrument& ins, uint8_t k) { reference::Acquire(ins, k); }

// The steps of the save after the name is confirmed, as the memory screen takes them.
void Save(Instrument& ins, AcquireFn acquire) {
  StoreRecordParameters(ins);
  ins.RecordHeader.ZoomStep = kLargestZoomStep;
  ins.ShowProgress = true;
  acquire(ins, kLargestZoomStep);
  const uint8_t index = ins.RootPage.TraceCount++;
  if (WriteTraceRecord(ins, index) || Commit(ins)) std::abort();
}

// The saved image must be the same byte for byte, whichever model acquired the trace.
void SaveLargestRecord(benchmark::State& state, AcquireFn acquire) {
  std::unique_ptr<SaveBench> bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench = std::make_unique<SaveBench>();
    state.ResumeTiming();
    Save(*bench->instrument, acquire);
    benchmark::DoNotOptimize(bench->image.bytes.data());
  }
  SaveBench other;
  Save(*other.instrument, acquire == FastAcquire ? PlainAcquire : FastAcquire);
  if (other.image.bytes != bench->image.bytes) state.SkipWithError("the two models saved different images");
}

BENCHMARK_CAPTURE(SaveLargestRecord, fast, FastAcquire)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveLargestRecord, reference, PlainAcquire)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varek
