// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/Reflections.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "line/KindSections.h"
#include "line/LineDistance.h"
#include "line/LineMeetings.h"

namespace varek {
namespace {

// The pulse on its way along one input: where it is, what it has lost, and the cable it runs in.
class Walk {
 public:
  explicit Walk(const CableSpec& cable) : cable_(cable), impedance_(cable.ImpedanceOhm) {}

  void MoveTo(double metres) {
    time_ += (metres - metres_) / LineMetresPerUnit(cable_.Vop);
    lossDb_ += (metres - metres_) / 1000 * cable_.AttenuationDbPerKm;
    metres_ = metres;
  }

  // Meets a load of `zLoad` where the line has impedance `zLine`; `through` is what passes both ways
  // as a share of what the line brought.
  void Reflect(double rho, double through, InputLine& line) {
    Emit(time_, lossDb_, rho, line);
    transmitted_ *= through;
  }
  void Emit(double time, double lossDb, double rho, InputLine& line) const {
    const double amplitude = kOpenAtZeroAmplitude * rho * transmitted_ * std::pow(10.0, -2 * lossDb / 20);
    const auto steps = static_cast<int32_t>(std::lround(amplitude));
    if (steps != 0) line.Events[line.Count++] = {static_cast<int32_t>(std::lround(time)), steps};
  }

  // The impedance the line has here: the innermost stretch's, else the cable's.
  double Impedance() const { return stretches_.Impedance(cable_.ImpedanceOhm); }
  void ChangeImpedance(double next, InputLine& line) {
    const double now = impedance_;
    const double rho = (next - now) / (next + now);
    impedance_ = next;
    Reflect(rho, 1 - rho * rho, line);
  }

  void Meet(const Meeting& m, InputLine& line) {
    const KindEvent& e = *m.Event;
    const double z = Impedance();
    switch (e.Kind) {
      case EventKind::Open:
      case EventKind::LoadCoil:
        return End(1, line);
      case EventKind::Short:
        return End(-1, line);
      case EventKind::Resistive: {
        const double rho = -z / (2 * e.ResistanceOhm + z);  // Zload = R || Z
        return Reflect(rho, (1 + rho) * (1 + rho), line);
      }
      case EventKind::Series: {
        const double rho = e.ResistanceOhm / (2 * z + e.ResistanceOhm);  // Zload = Z + R
        return Reflect(rho, (1 - rho) * (1 - rho), line);
      }
      case EventKind::BridgedTap: {
        constexpr double rho = -1.0 / 3;  // Zload = Z / 2: the tap and the line on
        const double through = (1 + rho) * (1 + rho);
        // The tap's open end, through the junction both ways, one tap length further.
        Walk tap = *this;
        tap.transmitted_ *= through;
        tap.MoveTo(metres_ + e.LengthMetres);
        tap.Emit(tap.time_, tap.lossDb_, 1, line);
        return Reflect(rho, through, line);
      }
      case EventKind::Water:
      case EventKind::Split:
        stretches_.Meet(e, m.StretchEnd, z);
        return ChangeImpedance(Impedance(), line);
      case EventKind::CableChange:
        cable_.ImpedanceOhm = e.ImpedanceOhm;
        if (e.Vop >= 0) cable_.Vop = static_cast<uint16_t>(e.Vop);
        if (e.AttenuationDbPerKm >= 0) cable_.AttenuationDbPerKm = e.AttenuationDbPerKm;
        if (Impedance() != impedance_) ChangeImpedance(Impedance(), line);
        return;
      default:
        return;
    }
  }

  bool Ended() const { return ended_; }

 private:
  void End(double rho, InputLine& line) {
    Emit(time_, lossDb_, rho, line);
    ended_ = true;
  }

  CableSpec cable_;
  double impedance_;  // the impedance the pulse runs in
  double metres_ = 0, time_ = kDistanceZeroTime, lossDb_ = 0;
  double transmitted_ = 1;
  bool ended_ = false;
  LineStretches stretches_;
};

// The amplitude that comes back from an event at line time `start` over a line that loses
// `dbPerKm` each way.
int32_t Attenuated(int32_t amplitude, int32_t start, double dbPerKm, uint16_t vop) {
  if (dbPerKm == 0 || start <= kDistanceZeroTime) return amplitude;
  const double km = (start - kDistanceZeroTime) * LineMetresPerUnit(vop) / 1000.0;
  return static_cast<int32_t>(std::lround(amplitude * std::pow(10.0, -dbPerKm * 2 * km / 20)));
}

}  // namespace

void InputReflections(const InputDescription& input, InputLine& line) {
  line.Count = 1;
  line.Events[0] = kProbeEcho;
  for (uint32_t i = 0; i < input.Count; ++i) {
    const KindEvent& e = input.Events[i];
    if (e.Kind != EventKind::Reflection) continue;
    // Given as it comes back: placed on the input's cable and weakened by its loss alone.
    const CableSpec& c = input.Cable;
    const auto start = static_cast<int32_t>(e.AtTime >= 0 ? e.AtTime : LineTimeAtMetres(e.AtMetres, c.Vop));
    line.Events[line.Count++] = {start, Attenuated(e.Amplitude, start, c.AttenuationDbPerKm, c.Vop), e.Width};
  }
  Meeting meetings[kMaxMeetings];
  const uint32_t count = MeetingsAlong(input, meetings);
  const uint32_t firstKind = line.Count;
  Walk walk(input.Cable);
  for (uint32_t i = 0; i < count && !walk.Ended(); ++i) {
    walk.MoveTo(meetings[i].AtMetres);
    walk.Meet(meetings[i], line);
  }
  // A bridged tap's end comes back after faults further along the line: keep them in time order.
  std::stable_sort(line.Events + firstKind, line.Events + line.Count,
                   [](const LineEvent& a, const LineEvent& b) { return a.Start < b.Start; });
}

bool BuildLine(const LineDescription& description, LineData& line, std::string& error) {
  Reason why;
  if (BuildLine(description, line, why)) return true;
  error = Word(why, true);
  return false;
}

bool BuildLine(const LineDescription& description, LineData& line, Reason& why) {
  if (!CheckDescription(description, why)) return false;
  LineData built;
  std::memcpy(built.Name, description.Name.c_str(), description.Name.size() + 1);
  for (int i = 0; i < 2; ++i) {
    InputDescription input = description.Inputs[i];
    if (i == 1 && !description.SecondInputListed) {
      // A second pair of the same cable: input 1's events on input 2's cable.
      input = description.Inputs[0];
      input.Cable = description.Inputs[1].Cable;
    }
    InputReflections(input, built.Inputs[i]);
    if (DescribedByKind(input)) InputSections(input, built.Inputs[i].Sections);
  }
  built.Noise = description.Noise;
  built.NoiseSeed = description.NoiseSeed;
  built.Smoothing = description.Smoothing;
  line = built;
  return true;
}

}  // namespace varek
