// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line as a technician describes it: a cable (velocity, impedance, loss) and the faults along it by
// kind. Line files, the line editors and exercise generators all describe lines this way; the
// reflection arithmetic turns a description into the events the model replays.
#include <cstdint>
#include <string>

#include "Messages.h"
#include "line/LineData.h"

namespace varek {

enum class EventKind : uint8_t {
  Open,         // the pair ends open
  Short,        // the wires touch
  Resistive,    // a resistance between the wires
  Series,       // a resistance in one wire: a bad joint
  Water,        // a wet stretch of lower impedance
  CableChange,  // another cable from here on
  BridgedTap,   // an open branch hanging on the pair
  LoadCoil,     // a series coil: at the pulse's frequencies the line ends there
  Split,        // a stretch where the wires belong to different pairs: higher impedance
  Reflection,   // a reflection given by its amplitude in converter steps, as the first line files did
};
inline constexpr uint32_t kEventKindCount = 10;

// The name a line file gives a kind ("open", "cable_change", ...).
const char* EventKindName(EventKind kind);
// The kind of a name; false when there is none.
bool EventKindOf(const std::string& name, EventKind& kind);

inline constexpr uint16_t kDefaultVop = 500;
inline constexpr double kDefaultImpedanceOhm = 100;
// A stretch without an impedance of its own: water lowers the cable's, a split raises it.
inline constexpr double kWetImpedanceFactor = 0.8;
inline constexpr double kSplitImpedanceFactor = 1.3;

struct CableSpec {
  uint16_t Vop = kDefaultVop;  // as the instrument's VOP setting: metres per unit shrink by 1 + vop / 1000
  double ImpedanceOhm = kDefaultImpedanceOhm;
  double AttenuationDbPerKm = 0;  // each way, at AttenuationMhz; it grows with the root of the frequency
  double AttenuationMhz = 1;      // the frequency the loss is given at
};

struct KindEvent {
  EventKind Kind = EventKind::Open;
  double AtMetres = 0;          // along the cable from the instrument's 0 m
  double ResistanceOhm = 0;     // Resistive (between the wires), Series (in one wire)
  double LengthMetres = 0;      // Water, Split (the stretch), BridgedTap (the tap)
  double ImpedanceOhm = 0;      // Water, Split (0: the default above), CableChange (the next cable)
  int32_t Vop = -1;             // CableChange: the next cable's; -1 keeps the one before
  double AttenuationDbPerKm = -1;  // CableChange: the next cable's; negative keeps the one before
  // Reflection only.
  int64_t AtTime = -1;          // a line time given as such; -1: at AtMetres
  int32_t Amplitude = 0;        // converter steps
  int32_t Width = 0;            // position units; 0: the probe pulse's
};

struct InputDescription {
  CableSpec Cable;
  uint32_t Count = 0;
  KindEvent Events[kMaxLineFileEvents];
};

// The groups a line list shows lines in; a line without one stands apart.
inline constexpr const char* kLineGroups[] = {"ends", "faults", "measuring"};

struct LineDescription {
  std::string Name;
  std::string Comment;    // what to look for on the line
  std::string NameRu;     // the same in Russian; empty: as Name
  std::string CommentRu;
  std::string Group;      // one of kLineGroups, or empty
  CableSpec Cable;                // the line's cable; an input's own differs where it overrides it
  InputDescription Inputs[2];
  bool SecondInputListed = false; // false: input 2 is a second pair with input 1's events
  uint8_t Noise = 0;
  uint32_t NoiseSeed = 0;
  double Smoothing = 20;
};

// A description with the factory line's cable and no events.
LineDescription EmptyDescription(const std::string& name);

// What a value may be: low..high in `unit`.
struct ValueLimits {
  double Low, High;
  const char* Unit;
};
inline constexpr ValueLimits kVopLimits{0, 6000, ""};
inline constexpr ValueLimits kImpedanceLimits{1, 10000, "ohm"};
// As high as a thin coaxial cable loses at the highest frequency a loss may be stated at.
inline constexpr ValueLimits kAttenuationLimits{0, 1000, "dB/km"};
inline constexpr ValueLimits kAttenuationFrequencyLimits{0.01, 1000, "MHz"};
inline constexpr ValueLimits kResistanceLimits{0, 1e9, "ohm"};
inline constexpr ValueLimits kAmplitudeLimits{-1000, 1000, ""};
// "must lie within low .. high unit", as a refusal says it.
Reason WithinLimits(const ValueLimits& limits);
// Metres of cable the longest range reaches at `vop`: where events may lie, and the longest stretch.
ValueLimits PositionLimits(uint16_t vop);
ValueLimits LengthLimits(uint16_t vop);

// The keys an event of `kind` takes besides kind and at_m, and which of them it needs.
struct KindKeys {
  const char* Keys[3];
  uint32_t Count;
  uint32_t Required;  // the first Required keys must be given
};
KindKeys KeysOfKind(EventKind kind);

// Checks every value of a description against its limits; on a fault names the field
// ("input1[2].resistance_ohm") and why in `why`.
bool CheckDescription(const LineDescription& description, Reason& why);

}  // namespace varek
