// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement state: the live parameter block and the values beside it, owned by the instrument
// thread. Widths and signedness are part of the behaviour and of the stored format.
#include <cstdint>

#include "line/LineData.h"
#include "line/LineReplayCache.h"
#include "line/LineWave.h"
#include "parameters/ParameterBlock.h"

namespace varek {

// What the measurement screen acquires and draws.
enum DisplayModeValue : uint8_t {
  ModeLive = 0,
  ModeMemory = 1,
  ModeCompareLive = 2,
  ModeCompareMemory = 3,
  ModeSubtractLive = 4,
  ModeSubtractMemory = 5,
  ModeCalibration1 = 6,
  ModeCalibration2 = 7,
  ModeFrontAdjust = 8,
  ModePulseCalibration = 9,
  ModePulseWidth = 10,
  ModePulseShift = 11,
  ModeCompareInputs = 23,
  ModeSubtractInputs = 24,
};

struct MeasurementState : ParameterBlock {
  uint8_t ActiveCursor = 0;        // 0 measuring, 1 zero
  uint8_t CompensationOn = 0;
  int32_t CompensationStart = 0;
  float CompensationCoefficient = 0.0f;
  uint8_t Input = 0;               // 0 input 1, 1 input 2
  uint8_t RightParameter = 0;      // status line: 0 range length, 1 VOP, 2 zoom, 3 gain
  uint8_t AutoPulse = 0;
  uint16_t PulseFront = 0;
  uint16_t PulseShift = 0;
  uint8_t PulseCalibration = 0;
  uint8_t PulseWidthRatio = 0;     // automatic pulse width in 1/128 of the range
  int8_t Calibration1 = 0;
  int8_t Calibration2 = 0;
  int8_t Calibration3 = 0;
  int8_t Calibration4 = 0;
  int8_t SecondTraceShiftX = 0;
  int8_t SecondTraceShiftY = 0;
  uint8_t BaseLevel = 0;
  uint8_t RestLevel = 128;         // the sample byte of the line at rest, as the last sweep set-up found it
  int32_t CursorLowerLimit = 0;
  int32_t CursorUpperLimit = 0;
  uint8_t ZoomMin = 0;
  uint8_t ZoomMax = 0;
  uint8_t DisplayMode = ModeLive;
  bool ExitRequest = false;        // the measurement loop must return (after a confirmed shutdown)
  // The controls as they were before the last step a lone press of a step key made since both keys
  // were up: a chord whose second key joins within a tick takes that step back.
  bool LoneStepTaken = false;
  ParameterBlock BeforeLoneStep;
  uint8_t ActiveCursorBeforeLoneStep = 0;
  uint8_t AutoPulseBeforeLoneStep = 0;
  SavedParameterCopy SavedParameters;

  // --- The simulated line: restarted at time 0 by every sweep setup.
  LineData Line = FactoryLine();  // the connected cable
  uint32_t LineSweeps = 0;        // sweeps taken since the start: the noise's sweep count
  int32_t EventWidth = 10000;     // duration of the reflection events without a width of their own
  double LineTime = 0.0;          // current line time, position units (whole numbers up to 2^25 exact)
  float LineLevel = 0.0f;         // state of the first-order response
  float LineGain = 1.0f;          // 2^min(Gain, 7)
  float LineOffset = 0.0f;        // coarse offset: the high byte of Offset as a signed byte
  int32_t SamplePosition = 0;     // line time of the next output point of a sweep
  LineReplayCache LineReplay[2];  // per input: responses already computed on the last stepping grids
  LineWaveCache LineWaves[2];     // per input, for a line by kind: its response and waveforms
  const LineWave* ActiveWave = nullptr;  // the waveform the current setup samples; none: events replayed

  // --- Acquisition and scaling.
  // SampleBuffer, the live or opened trace, is the sample part of the trace record buffer (the memory
  // state). During an acquisition of N points its first 2N bytes hold N little-endian 16-bit
  // accumulators; afterwards its first N bytes hold the averaged samples.
  uint8_t ReferenceBuffer[16384] = {};  // the second trace's samples
  uint8_t TraceRows1[128] = {};   // screen row (0 top .. 55 bottom) of each column
  uint8_t TraceRows2[128] = {};
  bool DrawTrace1 = false;
  bool DrawTrace2 = false;
  uint8_t ZoomBarFirst = 192;     // 192: no zoom bar
  uint8_t ZoomBarLast = 192;
  uint8_t CursorColumn[2] = {192, 192};  // measuring and zero cursor; 192 when off screen
  bool LiveAcquisition = false;   // the current mode samples the line, so it may be repeated
  bool ShowProgress = false;      // the next acquisition shows its progress, then clears this
  bool AcquireRequest = false;    // the measurement screen must acquire and scale again
  bool TraceRedrawRequest = false;  // the measurement screen must redraw its trace area
  bool StatusRedrawRequest = false;  // the measurement screen must rewrite its status line
};

}  // namespace varek
