// SPDX-License-Identifier: GPL-3.0-or-later
#include "Generator.h"

#include <algorithm>
#include <cmath>

#include "PracticeTexts.h"
#include "Resolution.h"
#include "Visibility.h"
#include "line/LineDistance.h"

namespace varek::practice {
namespace {

// splitmix64: a small generator whose sequence is the same on every platform and build.
class Random {
 public:
  Random(uint32_t level, uint32_t seed) : state_(uint64_t{level} << 32 | seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number in low..high.
  int64_t Whole(int64_t low, int64_t high) { return low + int64_t(Next() % uint64_t(high - low + 1)); }
  // A value in low..high, on a grid of `step`: exercises read as a person would write them.
  double On(double low, double high, double step) {
    return low + step * double(Whole(0, int64_t(std::floor((high - low) / step))));
  }
  bool Chance(int percent) { return Whole(1, 100) <= percent; }
  template <typename T, size_t N>
  T Pick(const T (&items)[N]) {
    return items[Whole(0, N - 1)];
  }

 private:
  uint64_t state_;
};

// Nothing closer to the instrument than this: the probe pulse hides the first metres.
constexpr double kDeadZoneMetres = 30;

// Positions and lengths on half metres, as a person would write them.
double Grid(double metres) { return std::ceil(metres * 2) / 2; }

// Draws of the faults before the generator settles for the last.
constexpr int kAttempts = 16;

KindEvent Event(EventKind kind, double at) {
  KindEvent event;
  event.Kind = kind;
  event.AtMetres = at;
  return event;
}

// A fault of `kind` with the parameters that make it as plain (faint = false) or as hard to see as
// the level asks.
KindEvent Fault(EventKind kind, double at, bool faint, uint16_t vop, double ohmsInForce, Random& random) {
  KindEvent event = Event(kind, at);
  switch (kind) {
    case EventKind::Resistive:
      event.ResistanceOhm = faint ? random.On(300, 1500, 50) : random.On(10, 250, 10);
      break;
    case EventKind::Series:
      event.ResistanceOhm = random.On(60, 400, 20);
      break;
    case EventKind::Water:
    case EventKind::Split:
      event.LengthMetres = random.On(10, 40, 5);
      break;
    case EventKind::BridgedTap:
      // Long enough for the tap's end to stand apart from its junction.
      event.LengthMetres = std::max(random.On(60, 300, 20), Grid(3 * ColumnMetresAt(at + 300, vop)));
      break;
    case EventKind::CableChange:
      // Another impedance than the one in force: a change to the same cable would show nothing.
      event.ImpedanceOhm = random.Chance(50) ? 75 : 130;
      if (event.ImpedanceOhm == ohmsInForce) event.ImpedanceOhm = event.ImpedanceOhm == 75 ? 130 : 75;
      break;
    default:
      break;
  }
  return event;
}

// The lengths past a fault its reflections come back from: a stretch's far end; a tap's open end,
// and again each time the wave runs the tap once more (each return a third of the one before, the
// fifth under a step).
double Echoes(const KindEvent& event) {
  switch (event.Kind) {
    case EventKind::Water:
    case EventKind::Split:
      return 1;
    case EventKind::BridgedTap:
      return 5;
    default:
      return 0;
  }
}

// Where a fault's reflections end.
double FarEdge(const KindEvent& event) { return event.AtMetres + Echoes(event) * event.LengthMetres; }

// How far off a place reads at the settings the drum's label leaves open: a learner who sets the VOP
// until the English VOP line reads the label may stop at a neighbour of the drum's own setting.
double LabelSlack(double truth, uint16_t drumVop) {
  if (drumVop == 0) return 0;
  uint16_t lowest = 0, highest = 0;
  LabelSettings(drumVop, true, lowest, highest);
  const double k = 1 + drumVop / 1000.0;
  return truth * std::max(k / (1 + lowest / 1000.0) - 1, 1 - k / (1 + highest / 1000.0));
}

// Correct within one column of the shortest range that shows the place, and within what the label
// leaves open.
Question DistanceQuestion(Ask what, double truth, uint16_t vop, uint16_t drumVop) {
  Question question;
  question.What = what;
  question.TruthMetres = truth;
  question.ColumnMetres = ColumnMetresAt(truth, vop);
  question.ToleranceMetres = question.ColumnMetres + LabelSlack(truth, drumVop);
  return question;
}

Question KindQuestion(EventKind kind) {
  Question question;
  question.What = Ask::FaultKind;
  question.TruthKind = kind;
  return question;
}

// The line's farthest place for the level: far enough to need the longer ranges, near enough that
// the end still stands above the noise after the loss of both ways.
double LongestEnd(uint32_t level, double dbPerKm) {
  const double byLevel[] = {0, 3000, 6000, 8000, 8000};
  const double byLoss = dbPerKm > 0 ? 6 / dbPerKm * 1000 : byLevel[level];
  return std::min(byLevel[level], byLoss);
}

// How far apart a reflection ending at one place and the next one beginning at `next` must lie for
// the first to have died away before the columns that lead to the second's front, on the range that
// shows the second: the probe pulse there, the receiver's tail and the quiet columns.
double ClearGap(double next, uint16_t vop, double smoothing) {
  const int range = ShortestRangeShowing(next, vop);
  return (ProbeUnitsAt(range) + TailUnits(smoothing) + QuietUnits(range)) * LineMetresPerUnit(vop);
}

// The nearest place a reflection may begin after one that ends at `metres`; the gap grows with the
// range that shows the place, so the place is found again until the range stays.
double ClearAfter(double metres, uint16_t vop, double smoothing) {
  double gap = ClearGap(metres, vop, smoothing);
  for (double wider; (wider = ClearGap(metres + gap, vop, smoothing)) > gap;) gap = wider;
  return Grid(metres + gap);
}

// The faults of a level before an end at `end`, each clear of the one before by a reflection's whole
// duration (the first clear of the cable's entrance), and the end clear of the last.
std::vector<KindEvent> PlaceFaults(uint32_t level, double end, const LineDescription& line, Random& random) {
  std::vector<KindEvent> faults;
  if (level < 2) return faults;
  const EventKind plain[] = {EventKind::Resistive, EventKind::Series, EventKind::Water};
  const EventKind many[] = {EventKind::Resistive, EventKind::Series,     EventKind::Water,      EventKind::BridgedTap,
                            EventKind::Split,     EventKind::CableChange, EventKind::Resistive};
  const uint16_t vop = line.Cable.Vop;
  // The widest gap, the end's: each fault leaves it before what follows.
  const double gap = ClearGap(end, vop, line.Smoothing);
  // The first clear of what the cable's entrance sends back (a lossy cable's impedance is not quite
  // the instrument's), which ends after the probe echo.
  double from = std::max(kDeadZoneMetres, ClearAfter(0, vop, line.Smoothing));
  // As many as the line has room for.
  const int count = std::min(level == 4 ? int(random.Whole(2, 3)) : 1, int((end - from) / gap));
  double ohms = line.Cable.ImpedanceOhm;  // the impedance in force where the next fault lies
  for (int i = 0; i < count; ++i) {
    // Each fault and its reflections get an even share of what the gaps leave before the end.
    const double share = std::max(0.0, (end - from - (count - i) * gap) / double(count - i));
    const EventKind kind = level == 4 ? random.Pick(many) : random.Pick(plain);
    KindEvent fault = Fault(kind, random.On(from, from + share, 0.5), level == 4 && i > 0, vop, ohms, random);
    if (Echoes(fault) > 0 && FarEdge(fault) > from + share)
      fault.LengthMetres = std::floor((from + share - fault.AtMetres) / Echoes(fault) * 2) / 2;
    // A stretch or a tap cut short by what follows: a plain fault instead.
    const bool stretch = kind == EventKind::Water || kind == EventKind::Split;
    if ((stretch && fault.LengthMetres < 5) ||
        (kind == EventKind::BridgedTap && fault.LengthMetres < 3 * ColumnMetresAt(fault.AtMetres + fault.LengthMetres, vop)))
      fault = Fault(EventKind::Resistive, fault.AtMetres, false, vop, ohms, random);
    if (fault.Kind == EventKind::CableChange) ohms = fault.ImpedanceOhm;
    faults.push_back(fault);
    from = ClearAfter(FarEdge(fault), vop, line.Smoothing);
  }
  return faults;
}

// Whether the screen shows every event of input 1 at the range that shows it: a converter step or
// more, on a line that lies quiet (within a step) before its front.
bool ShowsEveryEvent(const LineDescription& line) {
  for (const EventSight& sight : SightEvents(line))
    if (sight.Height < kLeastHeightSteps || sight.Unrest >= kMostUnrestSteps) return false;
  return true;
}

}  // namespace

bool GenerateExercise(uint32_t level, uint32_t seed, Exercise& exercise) {
  if (level < 1 || level > kLevels) return false;
  Random random(level, seed);
  Exercise made;
  made.Level = level;
  made.Seed = seed;
  LineDescription& line = made.Line;
  line.Name = "Exercise " + std::to_string(level) + " · " + std::to_string(seed);
  line.NameRu = "Упражнение " + std::to_string(level) + " · " + std::to_string(seed);
  if (level >= 3) {
    const uint16_t vops[] = {420, 440, 460, 480, 520, 540, 560, 580, 600};
    line.Cable.Vop = random.Pick(vops);
    line.Cable.AttenuationDbPerKm = random.On(0.5, 2, 0.25);
    line.Noise = static_cast<uint8_t>(random.Whole(3, 10));
    line.NoiseSeed = static_cast<uint32_t>(random.Next());
    made.DrumVop = line.Cable.Vop;
  }
  const uint16_t vop = line.Cable.Vop;
  const double longest = LongestEnd(level, line.Cable.AttenuationDbPerKm);

  // The end first: the faults are placed before it, each clear of the one before (level 4's two at
  // least: each needs a reflection's whole duration of the line).
  const double shortest = level == 1 ? 60 : level == 4 ? 800 : 400;
  const double end = random.On(shortest, longest, 0.5);
  const EventKind ends[] = {EventKind::Open, EventKind::Short};
  const EventKind ends4[] = {EventKind::Open, EventKind::Short, EventKind::LoadCoil};
  const EventKind endKind = level == 4 ? random.Pick(ends4) : random.Pick(ends);

  // The faults before it, drawn again until the screen shows every event of the line.
  InputDescription& input = line.Inputs[0];
  input.Cable = line.Cable;
  line.Inputs[1].Cable = line.Cable;  // input 2: a second pair of the same cable
  std::vector<KindEvent> faults;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    faults = PlaceFaults(level, end, line, random);
    input.Count = 0;
    for (const KindEvent& fault : faults) input.Events[input.Count++] = fault;
    input.Events[input.Count++] = Event(endKind, end);
    if (ShowsEveryEvent(line)) break;
  }

  if (!faults.empty()) made.Questions.push_back(DistanceQuestion(Ask::FaultDistance, faults[0].AtMetres, vop, made.DrumVop));
  // A change of cable comes back as a plain dip or rise, as a resistance across or in one wire would:
  // its kind is not asked, since the screen cannot tell it.
  if (level == 4 && faults[0].Kind != EventKind::CableChange) made.Questions.push_back(KindQuestion(faults[0].Kind));
  made.Questions.push_back(DistanceQuestion(Ask::EndDistance, end, vop, made.DrumVop));
  exercise = std::move(made);
  return true;
}

}  // namespace varek::practice
