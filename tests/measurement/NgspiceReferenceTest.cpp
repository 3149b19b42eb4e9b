// SPDX-License-Identifier: GPL-3.0-or-later
// Lines by kind against a circuit simulator. ngspice computes the same circuits from their parts (a
// matched pulse source, transmission lines, loads and branches, the receiver as an RC low-pass), and
// what comes back at the instrument's terminal must follow it: every arrival, sign and height,
// multiple reflections included, and the far ends of lossy lines lower and wider.
//
// Tolerance: the model and the simulator differ by the model's band limit (a Gaussian of 3.9 ns
// against pulses of 250 ns and more), its sampling grid (3.9 ns, interpolated) and the simulator's
// own time step (1 ns, with its lossy-line convolution). The band limit spreads a front by about two
// of its widths either way, so at each instant the model must lie within the simulator's values
// over 8 ns about it (under a metre of cable, less than one column at every range but the
// shortest), plus 1.5 converter steps (1.25 % of an open's height) for the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "line/KindSections.h"
#include "line/LineData.h"
#include "line/LineDistance.h"
#include "line/LineFile.h"
#include "line/LineWave.h"
#include "line/Reflections.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

constexpr double kUnitsPerSecond = 65535e6;
constexpr double kSmoothing = 20;
constexpr double kSpread = 8e-9;
constexpr double kSteps = 1.5;

// One-way delay of `metres` of cable at `vop`.
double Delay(double metres, uint16_t vop = 500) { return metres / LineMetresPerUnit(vop) / 2 / kUnitsPerSecond; }

// A circuit written the way the line is built, from the instrument outwards.
class Circuit {
 public:
  Circuit& Line(double ohm, double metres, uint16_t vop = 500) {
    const std::string next = Node();
    Add() << "T" << count_ << " " << at_ << " 0 " << next << " 0 Z0=" << ohm << " TD=" << Delay(metres, vop) << "\n";
    at_ = next;
    return *this;
  }
  // A line whose resistance per length does not depend on frequency, losing `nepers` one way: a ladder
  // of series resistance and inductance and shunt capacitance, a section a metre (cut-off 64 MHz).
  Circuit& LossyLine(double ohm, double metres, double nepers) {
    const auto sections = static_cast<int>(std::lround(metres));
    const double delay = Delay(metres) / sections, resistance = 2 * ohm * nepers / sections;
    // Symmetric sections: half the series part at either end, so that the ladder meets the source
    // and the end as the line does.
    for (int i = 0; i <= sections; ++i) {
      const double share = i == 0 || i == sections ? 0.5 : 1;
      Series(share * resistance);
      Element("L", share * ohm * delay, Node(), true);
      if (i < sections) Element("C", delay / ohm, "0", false);
    }
    return *this;
  }
  Circuit& Shunt(double ohm) { return Element("R", ohm, "0", false); }
  Circuit& Series(double ohm) { return Element("R", ohm, Node(), true); }
  Circuit& Coil(double henry) { return Element("L", henry, Node(), true); }
  Circuit& Tap(double ohm, double metres) {
    const std::string end = Node();
    Add() << "T" << count_ << " " << at_ << " 0 " << end << " 0 Z0=" << ohm << " TD=" << Delay(metres) << "\n";
    Add() << "R" << count_ << " " << end << " 0 1e12\n";
    return *this;
  }
  Circuit& Open() { return Shunt(1e12); }
  Circuit& Short() { return Shunt(1e-6); }
  std::string Text() const {
    std::string text;
    for (const auto& line : lines_) text += line->str();
    return text;
  }

 private:
  std::string Node() { return "n" + std::to_string(++nodes_); }
  Circuit& Element(const char* kind, double value, const std::string& to, bool along) {
    Add() << kind << count_ << " " << at_ << " " << to << " " << value << "\n";
    if (along) at_ = to;
    return *this;
  }
  // A new element's line, numbered.
  std::ostringstream& Add() {
    ++count_;
    lines_.push_back(std::make_shared<std::ostringstream>());
    return *lines_.back();
  }
  std::vector<std::shared_ptr<std::ostringstream>> lines_;
  std::string at_ = "a";
  int count_ = 0, nodes_ = 0;
};

struct Trace {
  double Step = 0;                     // seconds between samples
  std::vector<double> Seconds, Steps;  // what comes back, in converter steps (120: an open at 0 m)
};

// Runs ngspice on the circuit behind a matched 100 ohm source with a pulse `width` units long; the
// reflected part of the terminal voltage through the receiver's low-pass.
Trace Simulate(const Circuit& circuit, int32_t width, double stopSeconds, double step,
               const std::filesystem::path& folder, double rise = 1e-12) {
  static int runs = 0;
  const auto netlist = folder / ("line" + std::to_string(++runs) + ".cir");
  const auto data = folder / ("line" + std::to_string(runs) + ".txt");
  const double tau = ReceiverUnits(kSmoothing) / kUnitsPerSecond;
  std::ofstream(netlist) << "reference line\n.options interp\n"
                         << "Vpulse src 0 PULSE(0 2 0 " << rise << " " << rise << " " << width / kUnitsPerSecond - rise
                         << " 1)\nRsource src a 100\n"
                         << circuit.Text() << "Breflected r 0 V=V(a)-V(src)/2\nRreceiver r o 1k\nCreceiver o 0 " << tau / 1e3 << "\n"
                         << ".control\ntran " << step << " " << stopSeconds << " 0 " << step << "\n"
                         << "wrdata " << data.string() << " v(o)\nquit\n.endc\n.end\n";
  const std::string command = "ngspice -b " + netlist.string() + " > " + (folder / "ngspice.log").string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "ngspice failed on\n" << circuit.Text() << "\n"
                                             << std::ifstream(folder / "ngspice.log").rdbuf();
  Trace trace;
  trace.Step = step;
  std::ifstream in(data);
  double t = 0, v = 0;
  // Times from the middle of the pulse's rise, where the model's pulse starts.
  while (in >> t >> v) trace.Seconds.push_back(t - rise / 2), trace.Steps.push_back(v * kOpenAtZeroAmplitude);
  EXPECT_GT(trace.Seconds.size(), 100u) << "no waveform from ngspice";
  return trace;
}

// The model's waveform of a line's pieces, the probe's own echo taken away.
struct ModelTrace {
  explicit ModelTrace(const LineSections& sections, int32_t width) {
    line.Sections = sections;
    echoOnly.Sections.Count = 1;  // a matched cable: nothing comes back
    echoOnly.Sections.Sections[0].Ohm = echoOnly.Sections.SourceOhm;
    wave = &WaveFor(lineCache, line, kSmoothing, width);
    echo = &WaveFor(echoCache, echoOnly, kSmoothing, width);
  }
  double At(double seconds) const {
    const double t = kDistanceZeroTime + seconds * kUnitsPerSecond;
    return WaveMean(*wave, t, 1) - WaveMean(*echo, t, 1);
  }
  InputLine line, echoOnly;
  LineWaveCache lineCache, echoCache;
  const LineWave* wave;
  const LineWave* echo;
};

LineSections SectionsOf(const std::string& events) {
  LineFile file;
  std::string error;
  EXPECT_TRUE(ParseLineFile("name = \"reference\"\n" + events, "reference", file, error)) << error;
  LineSections sections;
  InputSections(file.Description.Inputs[0], sections);
  return sections;
}

// The model's waveform at the simulator's instants.
std::vector<double> Sampled(const ModelTrace& model, const Trace& simulated) {
  std::vector<double> at;
  for (const double seconds : simulated.Seconds) at.push_back(model.At(seconds));
  return at;
}

// The mean over `samples` samples about each.
std::vector<double> Smoothed(const std::vector<double>& v, size_t samples) {
  std::vector<double> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const size_t from = i > samples / 2 ? i - samples / 2 : 0, to = std::min(v.size(), i + samples / 2 + 1);
    double sum = 0;
    for (size_t j = from; j < to; ++j) sum += v[j];
    out[i] = sum / static_cast<double>(to - from);
  }
  return out;
}

// The largest difference beyond the tolerance, in steps (0: within it), and where.
struct Disagreement {
  double Excess = 0, Seconds = 0, Model = 0, Simulated = 0;
};
Disagreement Compare(const std::vector<double>& model, const std::vector<double>& simulated, const Trace& trace,
                     double steps = kSteps) {
  const auto spread = static_cast<size_t>(std::lround(kSpread / trace.Step));
  Disagreement worst;
  const size_t n = simulated.size();
  for (size_t i = 0; i < n; ++i) {
    double low = simulated[i], high = low;
    for (size_t j = i > spread ? i - spread : 0; j < n && j <= i + spread; ++j)
      low = std::min(low, simulated[j]), high = std::max(high, simulated[j]);
    const double excess = std::max(low - model[i], model[i] - high) - steps;
    if (excess > worst.Excess) worst = {excess, trace.Seconds[i], model[i], simulated[i]};
  }
  return worst;
}

struct ReferenceLine {
  const char* what;
  const char* events;  // the line file's events, on a 100 ohm cable at VOP 500
  Circuit circuit;
};

TEST(NgspiceReference, EveryKindWithItsMultipleReflections) {
  test::TempFolder folder("ngspice-");
  const int32_t width = 16384;  // 250 ns
  const ReferenceLine cases[] = {
      {"open at 500 m", "[[input1]]\nkind = \"open\"\nat_m = 500\n", Circuit().Line(100, 500).Open()},
      {"short at 300 m", "[[input1]]\nkind = \"short\"\nat_m = 300\n", Circuit().Line(100, 300).Short()},
      {"20 ohm across at 300 m, open at 500 m: the ghosts past the end",
       "[[input1]]\nkind = \"resistive\"\nat_m = 300\nresistance_ohm = 20\n[[input1]]\nkind = \"open\"\nat_m = 500\n",
       Circuit().Line(100, 300).Shunt(20).Line(100, 200).Open()},
      {"100 ohm across at 400 m, short at 700 m",
       "[[input1]]\nkind = \"resistive\"\nat_m = 400\nresistance_ohm = 100\n[[input1]]\nkind = \"short\"\nat_m = 700\n",
       Circuit().Line(100, 400).Shunt(100).Line(100, 300).Short()},
      {"1000 ohm across at 400 m, open at 700 m",
       "[[input1]]\nkind = \"resistive\"\nat_m = 400\nresistance_ohm = 1000\n[[input1]]\nkind = \"open\"\nat_m = 700\n",
       Circuit().Line(100, 400).Shunt(1000).Line(100, 300).Open()},
      {"100 ohm in one wire at 400 m, open at 700 m",
       "[[input1]]\nkind = \"series\"\nat_m = 400\nresistance_ohm = 100\n[[input1]]\nkind = \"open\"\nat_m = 700\n",
       Circuit().Line(100, 400).Series(100).Line(100, 300).Open()},
      {"20 m of 80 ohm water from 500 m, open at 900 m",
       "[[input1]]\nkind = \"water\"\nat_m = 500\nlength_m = 20\nimpedance_ohm = 80\n"
       "[[input1]]\nkind = \"open\"\nat_m = 900\n",
       Circuit().Line(100, 500).Line(80, 20).Line(100, 380).Open()},
      {"80 m split pair from 250 m, short at 700 m",
       "[[input1]]\nkind = \"split\"\nat_m = 250\nlength_m = 80\n[[input1]]\nkind = \"short\"\nat_m = 700\n",
       Circuit().Line(100, 250).Line(130, 80).Line(100, 370).Short()},
      {"a 75 ohm cable of VOP 620 from 400 m, open at 1000 m",
       "[[input1]]\nkind = \"cable_change\"\nat_m = 400\nimpedance_ohm = 75\nvop = 620\n"
       "[[input1]]\nkind = \"open\"\nat_m = 1000\n",
       Circuit().Line(100, 400).Line(75, 600, 620).Open()},
      {"100 m bridged tap at 300 m, open at 1000 m: the tap's train and the end's second arrival",
       "[[input1]]\nkind = \"bridged_tap\"\nat_m = 300\nlength_m = 100\n[[input1]]\nkind = \"open\"\nat_m = 1000\n",
       Circuit().Line(100, 300).Tap(100, 100).Line(100, 700).Open()},
      {"a load coil at 500 m, the cable on to 900 m",
       "[[input1]]\nkind = \"load_coil\"\nat_m = 500\n[[input1]]\nkind = \"open\"\nat_m = 900\n",
       Circuit().Line(100, 500).Coil(kLoadCoilHenry).Line(100, 400).Open()},
  };
  for (const ReferenceLine& c : cases) {
    SCOPED_TRACE(c.what);
    const ModelTrace model(SectionsOf(c.events), width);
    const Trace simulated = Simulate(c.circuit, width, 20e-6, 1e-9, folder.path());
    const Disagreement d = Compare(Sampled(model, simulated), simulated.Steps, simulated);
    EXPECT_EQ(d.Excess, 0) << "at " << d.Seconds * 1e6 << " us the model reads " << d.Model << ", ngspice "
                           << d.Simulated;
  }
}

// The far end's reflection from sample `from` on, above the level there (a lossy line's slope): its
// height and its width at half height, seconds.
struct Pulse {
  double Height = 0, Width = 0;
};
Pulse FarEnd(const std::vector<double>& v, size_t from, double step) {
  size_t peak = from;
  for (size_t i = from; i < v.size(); ++i)
    if (v[i] > v[peak]) peak = i;
  const double half = (v[peak] + v[from]) / 2;
  size_t first = peak, last = peak;
  while (first > from && v[first - 1] >= half) --first;
  while (last + 1 < v.size() && v[last + 1] >= half) ++last;
  return {v[peak] - v[from], static_cast<double>(last - first + 1) * step};
}

constexpr double kLossDbPerKm = 6;  // one way, the same at every frequency
constexpr double kLossDistances[] = {250, 500, 1000, 2000};

// A cable of that loss ending open at `metres`.
LineSections LossyOpen(double metres, double skinDbPerKm = 0) {
  LineSections sections;
  sections.Count = 2;
  sections.Sections[0].Ohm = 100;
  sections.Sections[0].Units = metres / LineMetresPerUnit(500);
  const double perUnit = LineMetresPerUnit(500) / 1000 / 8.685889638065035;
  sections.Sections[0].FlatNepersPerUnit = skinDbPerKm > 0 ? 0 : kLossDbPerKm * perUnit;
  sections.Sections[0].SkinNepersPerUnit = skinDbPerKm * perUnit;
  sections.Sections[1].Kind = SectionKind::Open;
  return sections;
}

class NgspiceLoss : public ::testing::TestWithParam<int32_t> {};

// Each pulse width on its own, so that the runs share the machine's cores. The simulator's own lossy
// lines drift after a long pulse on so lossy a line, so the line is a ladder of lumped sections a
// metre long; the ladder disperses what lies near its cut-off (64 MHz), so both waveforms are
// compared after a mean over 100 ns, which keeps every pulse's height and width, and on the fronts,
// where what dispersion is left shows, within 3 steps (2.5 % of an open), the width within 3 % or
// 12 ns.
TEST_P(NgspiceLoss, TheFarEndComesBackLowerWithDistanceAsTheSimulatorHasIt) {
  test::TempFolder folder("ngspice-");
  const int32_t width = GetParam();
  constexpr double kStep = 2e-9;
  constexpr size_t kMean = 50;
  double before = 1e9;
  for (const double metres : kLossDistances) {
    SCOPED_TRACE(std::to_string(metres) + " m, pulse " + std::to_string(width) + " units");
    const ModelTrace model(LossyOpen(metres), width);
    const double nepers = kLossDbPerKm / 8.685889638065035 * metres / 1000;
    const double arrival = 2 * Delay(metres);
    const Trace simulated = Simulate(Circuit().LossyLine(100, metres, nepers).Open(), width,
                                     arrival + 2 * width / kUnitsPerSecond + 2e-6, kStep, folder.path());
    const std::vector<double> spice = Smoothed(simulated.Steps, kMean), ours = Smoothed(Sampled(model, simulated), kMean);
    const Disagreement d = Compare(ours, spice, simulated, 3);
    EXPECT_EQ(d.Excess, 0) << "at " << d.Seconds * 1e6 << " us the model reads " << d.Model << ", ngspice "
                           << d.Simulated;
    const auto from = static_cast<size_t>((arrival - 1e-7) / kStep);
    const Pulse theirs = FarEnd(spice, from, kStep), mine = FarEnd(ours, from, kStep);
    EXPECT_NEAR(mine.Height, theirs.Height, kSteps + 0.02 * theirs.Height);
    EXPECT_NEAR(mine.Width, theirs.Width, std::max(0.03 * theirs.Width, 12e-9));
    EXPECT_LT(mine.Height, before);
    before = mine.Height;
  }
}

INSTANTIATE_TEST_SUITE_P(Pulses, NgspiceLoss, ::testing::Values(16384, 65535, 196605),  // 250 ns, 1 us, 3 us
                         [](const ::testing::TestParamInfo<int32_t>& pulse) {
                           return std::to_string(pulse.param) + "units";
                         });

// On a cable whose loss grows with frequency (15 dB/km at 1 MHz), the far end comes back lower and
// wider the farther it is, and taller the wider the pulse: a wider pulse reaches farther.
TEST(NgspiceLoss, OnSkinLossTheFarEndWidensAndAWiderPulseReachesFarther) {
  constexpr double kStep = 2e-9;
  std::vector<double> heights[4];
  for (const int32_t width : {16384, 65535, 196605}) {
    Pulse before;
    for (size_t d = 0; d < 4; ++d) {
      const double metres = kLossDistances[d];
      const ModelTrace model(LossyOpen(metres, 15), width);
      const double arrival = 2 * Delay(metres);
      std::vector<double> v;
      for (double s = 0; s < arrival + 3 * width / kUnitsPerSecond + 2e-6; s += kStep) v.push_back(model.At(s));
      const Pulse p = FarEnd(v, static_cast<size_t>((arrival - 1e-7) / kStep), kStep);
      if (before.Height > 0) {
        EXPECT_LT(p.Height, before.Height) << metres << " m, pulse " << width;
        // A width at half height means something where the far end stands a few steps tall.
        if (p.Height >= 5) {
          EXPECT_GT(p.Width, before.Width) << metres << " m, pulse " << width;
        }
      }
      before = p;
      heights[d].push_back(p.Height);
    }
  }
  for (size_t d = 0; d < 4; ++d)
    EXPECT_TRUE(std::is_sorted(heights[d].begin(), heights[d].end())) << kLossDistances[d] << " m";
}

}  // namespace
}  // namespace varek
