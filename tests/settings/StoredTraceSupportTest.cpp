// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "settings/StoredTraceSupport.h"
#include "storage/ParameterCapture.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

// The record's parameters against the live ones: every field that shapes the samples counts, the
// cursors and the input do not.
TEST(StoredTraceSupport, ParametersComparableIgnoresOnlyCursorsAndInput) {
  // One row changes a single field of the stored copy and gives the verdict expected for it, so a
  // failure points at one field.
  struct Case {
    const char* name;
    // Captureless lambdas convert to this plain function pointer; their auto& parameter becomes
    // StoredParameterSet&.
    void (*change)(StoredParameterSet&);
    bool comparable;
  };
  const Case cases[] = {
      {"nothing", [](auto&) {}, true},
      {"MeasuringCursor", [](auto& s) { s.Block.MeasuringCursor += 64; }, true},
      {"ZeroCursor", [](auto& s) { s.Block.ZeroCursor += 64; }, true},
      {"ActiveCursor", [](auto& s) { s.ActiveCursor = 1; }, true},
      {"Input", [](auto& s) { s.Input = 1; }, true},
      {"WindowStart", [](auto& s) { s.Block.WindowStart += 1; }, false},
      {"Vop", [](auto& s) { s.Block.Vop += 1; }, false},
      {"PulseWidth", [](auto& s) { s.Block.PulseWidth += 1; }, false},
      {"Offset", [](auto& s) { s.Block.Offset += 1; }, false},
      {"Range", [](auto& s) { s.Block.Range += 1; }, false},
      {"Zoom", [](auto& s) { s.Block.Zoom += 1; }, false},
      {"AverageRealizations", [](auto& s) { s.Block.AverageRealizations += 1; }, false},
      {"AverageSamples", [](auto& s) { s.Block.AverageSamples += 1; }, false},
      {"AverageBits", [](auto& s) { s.Block.AverageBits += 1; }, false},
      {"Gain", [](auto& s) { s.Block.Gain += 1; }, false},
      {"CompensationOn", [](auto& s) { s.CompensationOn = 1; }, false},
      {"CompensationCoefficient", [](auto& s) { s.CompensationCoefficient = std::nextafter(0.5f, 1.0f); }, false},
      {"CompensationStart", [](auto& s) { s.CompensationStart += 1; }, false},
  };
  for (const Case& c : cases) {
    // A fresh instrument per row keeps one row's change from carrying over into the next.
    test::BareInstrument b;
    b.ins.Range = 17;
    b.ins.Vop = 500;
    b.ins.PulseWidth = 32;
    b.ins.AverageRealizations = b.ins.AverageSamples = b.ins.AverageBits = 1;
    // The CompensationCoefficient row starts from this same 0.5f: nextafter gives the very next
    // float, 0.5 + 2^-24, so even the smallest difference must make the sets incomparable.
    b.ins.CompensationCoefficient = 0.5f;
    // Capturing after the live values are set makes record and instrument agree, so the change
    // below is their only difference; the "nothing" row checks that starting point.
    b.ins.RecordHeader.Parameters = CaptureParameterSet(b.ins);
    c.change(b.ins.RecordHeader.Parameters);
    EXPECT_EQ(ParametersComparable(b.ins), c.comparable) << c.name;
  }
}

TEST(StoredTraceSupport, CopyRecordNameTakesTheEntryAndIgnoresAnIndexBeyondTheDirectory) {
  test::BareInstrument b;
  // Seven characters and seven spaces fill the 14 bytes compared below; the copy writes no
  // terminating zero, hence the explicit length when reading back.
  std::string name = "CABLE 7       ";
  std::copy(name.begin(), name.end(), b.ins.TraceDirectory[239].Name);
  CopyRecordName(b.ins, 239);
  EXPECT_EQ(std::string(b.ins.DisplayedRecordName, 14), name);
  // 239 was accepted above, so 240 is the first index refused; a refused index must leave the
  // earlier name in place, not blank it.
  CopyRecordName(b.ins, 240);
  CopyRecordName(b.ins, 255);
  EXPECT_EQ(std::string(b.ins.DisplayedRecordName, 14), name);
}

}  // namespace
}  // namespace varek
