// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineDescription.h"

#include <cmath>

#include "io/Numbers.h"
#include "line/LineDistance.h"

namespace varek {
namespace {

// Holds the rules a line description must meet: the names of the event kinds, the keys each kind
// takes, and the range of each checked value. CheckDescription goes from the name through the
// line's cable to each input's cable and events, and stops at the first fault with the field's
// path and the reason. Distance limits are worked out from the cable's VOP, the others are fixed.
// The names stand in the order of EventKind, because they are looked up by its number in both
// directions.
constexpr const char* kKindNames[kEventKindCount] = {"open",        "short",     "resistive", "series", "water",
                                                     "cable_change", "bridged_tap", "load_coil", "split", "reflection"};

// Written as a test for being inside, so a NaN fails it. `error` is set on failure alone.
bool Check(double value, const ValueLimits& limits, const std::string& field, Reason& error) {
  if (value >= limits.Low && value <= limits.High) return true;
  error = Reason(MessageId::LineField, {field}, {WithinLimits(limits)});
  return false;
}

// Ten significant digits print the largest resistance as 1000000000 rather than with an exponent.
std::string Plain(double value) { return FormatNumber("%.10g", value); }

bool CheckCable(const CableSpec& cable, const std::string& field, Reason& error) {
  return Check(cable.Vop, kVopLimits, field + "vop", error) &&
         Check(cable.ImpedanceOhm, kImpedanceLimits, field + "impedance_ohm", error) &&
         Check(cable.AttenuationDbPerKm, kAttenuationLimits, field + "attenuation_db_per_km", error) &&
         Check(cable.AttenuationMhz, kAttenuationFrequencyLimits, field + "attenuation_mhz", error);
}

// `vop` is that of the input's cable and sets how far out an event may lie. A reflection is placed
// by AtTime when that is 0 or more, and AtMetres is then not looked at.
bool CheckEvent(const KindEvent& event, uint16_t vop, const std::string& field, Reason& error) {
  if (event.Kind == EventKind::Reflection) {
    if (event.AtTime >= 0) {
      if (!Check(double(event.AtTime), {0, double(kLongestRangeEndTime), ""}, field + ".at", error)) return false;
    } else if (!Check(event.AtMetres, PositionLimits(vop), field + ".at_m", error)) {
      return false;
    }
    return Check(event.Amplitude, kAmplitudeLimits, field + ".amplitude", error) &&
           Check(event.Width, {0, double(int64_t{1} << 24), ""}, field + ".width", error);
  }
  if (!Check(event.AtMetres, PositionLimits(vop), field + ".at_m", error)) return false;
  switch (event.Kind) {
    case EventKind::Resistive:
    case EventKind::Series:
      return Check(event.ResistanceOhm, kResistanceLimits, field + ".resistance_ohm", error);
    case EventKind::Water:
    case EventKind::Split:
      // An impedance of 0 stands for the kind's default and lies below the limits, so it has to be
      // let through before the range check. The negative VOP and loss of a cable change are let
      // through likewise, as they keep the cable's earlier values.
      return Check(event.LengthMetres, LengthLimits(vop), field + ".length_m", error) &&
             (event.ImpedanceOhm == 0 || Check(event.ImpedanceOhm, kImpedanceLimits, field + ".impedance_ohm", error));
    case EventKind::BridgedTap:
      return Check(event.LengthMetres, LengthLimits(vop), field + ".length_m", error);
    case EventKind::CableChange:
      return Check(event.ImpedanceOhm, kImpedanceLimits, field + ".impedance_ohm", error) &&
             (event.Vop < 0 || Check(event.Vop, kVopLimits, field + ".vop", error)) &&
             (event.AttenuationDbPerKm < 0 ||
              Check(event.AttenuationDbPerKm, kAttenuationLimits, field + ".attenuation_db_per_km", error));
    // Open, Short and LoadCoil have no value besides their place.
    default:
      return true;
  }
}

}  // namespace

Reason WithinLimits(const ValueLimits& limits) {
  const std::string unit = limits.Unit;
  if (unit.empty()) return Reason(MessageId::LineWithin, {Plain(limits.Low), Plain(limits.High)});
  const MessageId word = unit == "ohm" ? MessageId::UnitOhm : unit == "m" ? MessageId::UnitMetres : MessageId::UnitDbPerKm;
  return Reason(MessageId::LineWithinUnit, {Plain(limits.Low), Plain(limits.High)}, {Reason(word)});
}

const char* EventKindName(EventKind kind) { return kKindNames[static_cast<uint32_t>(kind)]; }

// Leaves `kind` as it was when no name matches.
bool EventKindOf(const std::string& name, EventKind& kind) {
  for (uint32_t i = 0; i < kEventKindCount; ++i)
    if (name == kKindNames[i]) {
      kind = static_cast<EventKind>(i);
      return true;
    }
  return false;
}

LineDescription EmptyDescription(const std::string& name) {
  LineDescription description;
  description.Name = name;
  return description;
}

ValueLimits PositionLimits(uint16_t vop) {
  // The longest range spans 2^24 units; at vop 500 that is 25600.39 m, rounded down to 25600. A
  // higher VOP gives a shorter reach.
  return {0, std::floor((kLongestRangeEndTime - kDistanceZeroTime) * LineMetresPerUnit(vop)), "m"};
}

// The lower end keeps a stretch or a tap from having no length.
ValueLimits LengthLimits(uint16_t vop) { return {0.1, PositionLimits(vop).High, "m"}; }

// Needed keys stand first in each list, since Required counts from the front: a wet stretch needs
// length_m and may leave out impedance_ohm.
KindKeys KeysOfKind(EventKind kind) {
  switch (kind) {
    case EventKind::Resistive:
    case EventKind::Series:
      return {{"resistance_ohm"}, 1, 1};
    case EventKind::Water:
    case EventKind::Split:
      return {{"length_m", "impedance_ohm"}, 2, 1};
    case EventKind::BridgedTap:
      return {{"length_m"}, 1, 1};
    case EventKind::CableChange:
      return {{"impedance_ohm", "vop", "attenuation_db_per_km"}, 3, 1};
    case EventKind::Reflection:
      return {{"amplitude", "width"}, 2, 1};
    default:
      return {{}, 0, 0};
  }
}

bool CheckDescription(const LineDescription& description, Reason& error) {
  // The size is in bytes and one is kept for the closing zero: 95 bytes pass, 96 do not. A name of
  // 48 Cyrillic letters takes 96 bytes in UTF-8 and is refused.
  if (description.Name.empty() || description.Name.size() >= sizeof LineData{}.Name) {
    error = Reason(MessageId::LineField, {"name"},
                   {Reason(MessageId::LineNameBytes, {std::to_string(sizeof LineData{}.Name - 1)})});
    return false;
  }
  if (!CheckCable(description.Cable, "cable.", error)) return false;
  if (!Check(description.Smoothing, {1, 1000, ""}, "smoothing", error)) return false;
  if (!Check(description.Noise, {0, 127, ""}, "noise", error)) return false;
  for (int i = 0; i < 2; ++i) {
    const InputDescription& input = description.Inputs[i];
    const std::string key = "input" + std::to_string(i + 1);
    // Comes before the events, so a bad VOP is reported itself and not as a position beyond limits
    // drawn from it.
    if (!CheckCable(input.Cable, "cable." + key + ".", error)) return false;
    // Must precede the loop below, which would otherwise read past the end of Events.
    if (input.Count > kMaxLineFileEvents) {
      error = Reason(MessageId::LineField, {key},
                     {Reason(MessageId::LineTooManyEvents, {std::to_string(kMaxLineFileEvents)})});
      return false;
    }
    for (uint32_t e = 0; e < input.Count; ++e)
      if (!CheckEvent(input.Events[e], input.Cable.Vop, key + "[" + std::to_string(e + 1) + "]", error)) return false;
  }
  return true;
}

}  // namespace varek
