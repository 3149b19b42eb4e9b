// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of a line's events: an event too faint, or under what an earlier one still
// sends back, is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Visibility.h"
#include "line/LineDescription.h"

namespace varek::practice {
namespace {

KindEvent At(EventKind kind, double metres, double ohm = 0) {
  KindEvent event;
  event.Kind = kind;
  event.AtMetres = metres;
  event.ResistanceOhm = ohm;
  return event;
}

TEST(PracticeVisibility, TellsAnEventTooFaintOrUnderAnothersResponse) {
  struct Case {
    const char* what;
    double dbPerKm;
    std::vector<KindEvent> events;
    size_t asked;  // the event judged
    bool shown;
  } cases[] = {
      // Exercise 2-16 as it was: the end's front comes while the joint's reflection still stands.
      {"a joint, then the end 112 m on", 0, {At(EventKind::Series, 373, 200), At(EventKind::Open, 485)}, 1, false},
      {"a joint, then the end 400 m on", 0, {At(EventKind::Series, 373, 200), At(EventKind::Open, 773)}, 1, true},
      // The first two faults' reflection between them comes back a second time where the third lies.
      {"a third fault on a multiple", 0,
       {At(EventKind::Resistive, 300, 50), At(EventKind::Resistive, 700, 50), At(EventKind::Resistive, 1150, 100),
        At(EventKind::Open, 2500)},
       2, false},
      {"a third fault clear of it", 0,
       {At(EventKind::Resistive, 300, 50), At(EventKind::Resistive, 700, 50), At(EventKind::Resistive, 1400, 100),
        At(EventKind::Open, 2500)},
       2, true},
      // A faint fault far down a lossy cable comes back under a converter step.
      {"a faint fault at 7 km on 4 dB/km", 4, {At(EventKind::Resistive, 7000, 1500), At(EventKind::Open, 7900)}, 0,
       false},
      {"the same fault at 500 m", 4, {At(EventKind::Resistive, 500, 1500), At(EventKind::Open, 7900)}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineDescription line = EmptyDescription("case");
    line.Inputs[0].Cable.AttenuationDbPerKm = c.dbPerKm;
    for (const KindEvent& e : c.events) line.Inputs[0].Events[line.Inputs[0].Count++] = e;
    const std::vector<EventSight> sights = SightEvents(line);
    ASSERT_EQ(sights.size(), c.events.size());
    const EventSight& s = sights[c.asked];
    EXPECT_EQ(s.Height >= kLeastHeightSteps && s.Unrest < kMostUnrestSteps, c.shown)
        << "height " << s.Height << ", unrest " << s.Unrest << " at range " << s.Range;
  }
}

}  // namespace
}  // namespace varek::practice
