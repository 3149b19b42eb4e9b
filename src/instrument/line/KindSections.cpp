// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/KindSections.h"

#include "line/LineDistance.h"
#include "line/LineMeetings.h"

namespace varek {
namespace {

// Turns the events along a line into the ordered list of pieces a pulse runs through.
// InputSections gets the places from MeetingsAlong and, at each one, has a Builder first lay the
// cable up to it and then apply the event. An event may add a piece, change the impedance or the
// cable for what follows, or end the walk. The metres covered and the cable in force are kept in
// the Builder between calls, so the places must come in order of distance.
constexpr double kDecibelsPerNeper = 8.685889638065035;

// The pieces as the pulse walks out along the line: the cable it runs in and the stretches it is in.
class Builder {
 public:
  Builder(const CableSpec& cable, LineSections& out) : cable_(cable), out_(out) { out_.Count = 0; }

  // Uses the impedance in force before the event at `metres`, so it must run ahead of Meet. Events
  // at 100 m, 100 m and 250 m give cable pieces of 100 m and 150 m, with none of zero length
  // between the first two.
  void MoveTo(double metres) {
    if (metres > metres_) Add(Piece(metres - metres_, Impedance()));
    metres_ = metres;
  }

  void Meet(const Meeting& p) {
    const KindEvent& e = *p.Event;
    switch (e.Kind) {
      case EventKind::Open:
        return End(SectionKind::Open);
      case EventKind::Short:
        return End(SectionKind::Short);
      case EventKind::LoadCoil: {
        LineSection coil;
        coil.Kind = SectionKind::Coil;
        coil.Henry = kLoadCoilHenry;
        return Add(coil);
      }
      case EventKind::Resistive:
      case EventKind::Series: {
        // Zero ohms between the wires is a short and ends the line; zero ohms in series stays an
        // ordinary piece.
        if (e.Kind == EventKind::Resistive && e.ResistanceOhm == 0) return End(SectionKind::Short);
        LineSection load;
        load.Kind = e.Kind == EventKind::Resistive ? SectionKind::Shunt : SectionKind::Series;
        load.Ohm = e.ResistanceOhm;
        return Add(load);
      }
      case EventKind::BridgedTap: {
        LineSection tap = Piece(e.LengthMetres, Impedance());
        tap.Kind = SectionKind::Tap;
        return Add(tap);
      }
      case EventKind::Water:
      case EventKind::Split:
        return stretches_.Meet(e, p.StretchEnd, Impedance());
      case EventKind::CableChange:
        cable_.ImpedanceOhm = e.ImpedanceOhm;
        // Negative keeps the present value; 0 is a real VOP or loss and replaces it.
        if (e.Vop >= 0) cable_.Vop = static_cast<uint16_t>(e.Vop);
        if (e.AttenuationDbPerKm >= 0) cable_.AttenuationDbPerKm = e.AttenuationDbPerKm;
        return;
      default:
        return;
    }
  }

  // Past the last event the cable goes on matched: a piece of no length carries its impedance.
  void Finish() {
    if (!ended_) Add(Piece(0, Impedance()));
  }
  bool Ended() const { return ended_; }

 private:
  double Impedance() const { return stretches_.Impedance(cable_.ImpedanceOhm); }

  LineSection Piece(double metres, double ohm) const {
    LineSection piece;
    piece.Kind = SectionKind::Cable;
    piece.Ohm = ohm;
    piece.Units = metres / LineMetresPerUnit(cable_.Vop);
    // At vop 500 a unit is about 0.001526 m, so 10 dB/km comes to about 1.76e-6 nepers per unit.
    piece.SkinNepersPerUnit = LineMetresPerUnit(cable_.Vop) / 1000 * cable_.AttenuationDbPerKm / kDecibelsPerNeper;
    piece.ReferenceHz = cable_.AttenuationMhz * 1e6;
    return piece;
  }

  void Add(const LineSection& section) {
    if (out_.Count < kMaxLineSections) out_.Sections[out_.Count++] = section;
  }

  void End(SectionKind kind) {
    LineSection end;
    end.Kind = kind;
    Add(end);
    ended_ = true;
  }

  // A copy, since a cable change writes over it.
  CableSpec cable_;
  LineSections& out_;
  double metres_ = 0;
  bool ended_ = false;
  LineStretches stretches_;
};

}  // namespace

bool DescribedByKind(const InputDescription& input) {
  for (uint32_t i = 0; i < input.Count; ++i)
    if (input.Events[i].Kind == EventKind::Reflection) return false;
  return input.Count > 0;
}

void InputSections(const InputDescription& input, LineSections& sections) {
  Meeting places[kMaxMeetings];
  const uint32_t count = MeetingsAlong(input, places);
  sections.SourceOhm = input.Cable.ImpedanceOhm;
  Builder builder(input.Cable, sections);
  for (uint32_t i = 0; i < count && !builder.Ended(); ++i) {
    builder.MoveTo(places[i].AtMetres);
    builder.Meet(places[i]);
  }
  builder.Finish();
}

}  // namespace varek
