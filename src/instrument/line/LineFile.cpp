// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineFile.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "line/LineText.h"

// Reads a line file from TOML text into a description and builds the line from it. ParseLineFile
// refuses unfit text, parses it, lets ReadLine walk the tables, and hands the description to
// BuildLine; the caller's object changes only when all of that succeeds. The readers return false
// at the first fault and leave its place and reason in a shared Faults object. Cables are read
// before events, because the distance limits of an event depend on its input's VOP.
#define TOML_HEADER_ONLY 1
// With exceptions off, toml::parse returns a result that has to be tested before its table is
// used. These settings take effect only when defined ahead of the include.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include "line/Reflections.h"

namespace varek {
namespace {

// Collects the first fault with where it stands: "file:line: field: why".
class Faults {
 public:
  // Keeps a reference, so `source` must outlive this object.
  explicit Faults(const std::string& source) : source_(source) {}
  // Returns false in every case, so a reader can report and leave in one statement. Later faults
  // do not replace the first. Without a node, as for a missing name, or without a known line, the
  // place is the source alone; otherwise it reads like "pair.toml:7".
  bool Fail(const toml::node* node, const std::string& field, Reason why) {
    if (!first_) {
      const auto line = node ? node->source().begin.line : 0;
      const std::string where = line ? source_ + ":" + std::to_string(line) : source_;
      first_ = Reason(MessageId::InFile, {where}, {Reason(MessageId::LineField, {ShortPiece(field)}, {std::move(why)})});
    }
    return false;
  }
  bool Fail(const toml::node* node, const std::string& field, MessageId why) { return Fail(node, field, Reason(why)); }
  const Reason& First() const { return first_; }

 private:
  const std::string& source_;
  Reason first_;
};

// An optional whole number within the limits.
template <typename Number>
bool WholeNumber(const toml::table& table, const char* key, const std::string& field, const ValueLimits& limits,
                 Number& value, Faults& faults) {
  const toml::node* node = table.get(key);
  // A missing key is a success that leaves `value` at its default, so a caller that needs the key
  // must test for it separately.
  if (!node) return true;
  // The exact form takes TOML integers alone: 5.0 is refused, not converted.
  const auto number = node->value_exact<int64_t>();
  if (!number) return faults.Fail(node, field, MessageId::LineWholeNumber);
  // The range is tested before narrowing. A VOP of 70000 cast to 16 bits first would become 4464
  // and pass the limit of 6000.
  const auto whole = static_cast<double>(*number);
  if (whole < limits.Low || whole > limits.High) return faults.Fail(node, field, WithinLimits(limits));
  value = static_cast<Number>(*number);
  return true;
}

// An optional number (whole or not) within the limits.
bool AnyNumber(const toml::table& table, const char* key, const std::string& field, const ValueLimits& limits,
               double& value, Faults& faults) {
  const toml::node* node = table.get(key);
  if (!node) return true;
  const auto number = node->value<double>();
  // Whole numbers such as 500 are accepted and converted; is_number keeps out values of other
  // types.
  if (!number || !node->is_number()) return faults.Fail(node, field, MessageId::LineNumber);
  // TOML can spell nan, for which both comparisons are false; the negated form refuses it.
  if (!(*number >= limits.Low && *number <= limits.High)) return faults.Fail(node, field, WithinLimits(limits));
  value = *number;
  return true;
}

// The keys a table takes, as a refusal lists them.
std::string KeyList(std::initializer_list<std::string_view> known) {
  std::string listed;
  for (const std::string_view k : known) listed += (listed.empty() ? "" : ", ") + std::string(k);
  return listed;
}

// Because the readers take a missing key as a success, a misspelt optional key would silently
// leave the default in force. This check turns it into a fault that lists the accepted keys.
// `prefix` goes before the key in the reported field and brings its own dot.
bool OnlyKnownKeys(const toml::table& table, std::initializer_list<std::string_view> known, const std::string& prefix,
                   Faults& faults) {
  for (const auto& [key, node] : table) {
    bool found = false;
    for (const std::string_view k : known) found = found || key.str() == k;
    if (!found)
      return faults.Fail(&node, prefix + std::string(key.str()), Reason(MessageId::LineUnknownKey, {KeyList(known)}));
  }
  return true;
}

bool KnownGroup(const std::string& group) {
  for (const char* known : kLineGroups)
    if (group == known) return true;
  return false;
}

std::string KindList() {
  std::string list;
  for (uint32_t i = 0; i < kEventKindCount; ++i) {
    // ReadKindEvent does not accept this name, so the list in its refusal must not offer it.
    if (static_cast<EventKind>(i) == EventKind::Reflection) continue;
    list += (list.empty() ? "" : ", ") + std::string(EventKindName(static_cast<EventKind>(i)));
  }
  return list;
}

// That an event's key is missing, with what it means.
MessageId KeyMissing(std::string_view key) {
  if (key == "resistance_ohm") return MessageId::LineMissingOhm;
  if (key == "length_m") return MessageId::LineMissingMetres;
  // Among the keys that ReadKindEvent requires, this leaves impedance_ohm of a cable change.
  return MessageId::LineMissingNextCable;
}

// An event given by its amplitude: at a line time or a distance, as it comes back.
bool ReadReflection(const toml::table& table, const toml::node& node, const std::string& field, uint16_t vop,
                    KindEvent& event, Faults& faults) {
  if (!OnlyKnownKeys(table, {"at", "at_m", "amplitude", "width"}, field + ".", faults)) return false;
  const bool hasAt = table.contains("at"), hasMetres = table.contains("at_m");
  // Equal when both are given as well as when neither is; exactly one must be there.
  if (hasAt == hasMetres) return faults.Fail(&node, field, MessageId::LinePositionEither);
  event.Kind = EventKind::Reflection;
  // A time read here is 0 or more, which marks the event as placed by time. Without the key AtTime
  // stays -1 and AtMetres counts.
  if (hasAt && !WholeNumber(table, "at", field + ".at", {0, double(kLongestRangeEndTime), ""}, event.AtTime, faults))
    return false;
  if (hasMetres && !AnyNumber(table, "at_m", field + ".at_m", PositionLimits(vop), event.AtMetres, faults))
    return false;
  if (!table.contains("amplitude")) return faults.Fail(&node, field + ".amplitude", MessageId::LineMissing);
  if (!WholeNumber(table, "amplitude", field + ".amplitude", kAmplitudeLimits, event.Amplitude, faults)) return false;
  // A width that is given starts at 1; leaving the key out keeps 0, the probe pulse's width.
  return WholeNumber(table, "width", field + ".width", {1, double(int64_t{1} << 24), ""}, event.Width, faults);
}

// An event by kind: what it is and where, and the values its kind takes.
bool ReadKindEvent(const toml::table& table, const toml::node& node, const std::string& field, uint16_t vop,
                   KindEvent& event, Faults& faults) {
  // Not null: ReadInput comes here only when the table has this key.
  const toml::node* kind = table.get("kind");
  // The order matters: the type is tested before the string is taken, and EventKindOf fills
  // event.Kind before it is compared.
  if (!kind->is_string() || !EventKindOf(kind->as_string()->get(), event.Kind) || event.Kind == EventKind::Reflection)
    return faults.Fail(kind, field + ".kind", Reason(MessageId::LineOneOf, {KindList()}));
  const char* name = EventKindName(event.Kind);
  const KindKeys keys = KeysOfKind(event.Kind);
  std::string takes = "kind, at_m";
  for (uint32_t i = 0; i < keys.Count; ++i) takes += std::string(", ") + keys.Keys[i];
  // Unknown keys are looked for before missing ones, so a resistive event with "ohms" is told of
  // the wrong key instead of a missing resistance_ohm.
  for (const auto& [key, value] : table) {
    bool known = key.str() == "kind" || key.str() == "at_m";
    for (uint32_t i = 0; i < keys.Count; ++i) known = known || key.str() == keys.Keys[i];
    if (!known)
      return faults.Fail(&value, field + "." + std::string(key.str()),
                         Reason(MessageId::LineUnknownKeyOfKind, {name, takes}));
  }
  if (!table.contains("at_m")) return faults.Fail(&node, field + ".at_m", MessageId::LineMissingAtMetres);
  // AnyNumber would let a missing key pass, so the needed ones are tested here.
  for (uint32_t i = 0; i < keys.Required; ++i)
    if (!table.contains(keys.Keys[i]))
      return faults.Fail(&node, field + "." + keys.Keys[i], KeyMissing(keys.Keys[i]));
  // All values are tried whatever the kind. Keys foreign to the kind were refused above, so those
  // reads find nothing and keep the defaults: a wet stretch without impedance_ohm stays at 0, a
  // cable change without vop at -1.
  return AnyNumber(table, "at_m", field + ".at_m", PositionLimits(vop), event.AtMetres, faults) &&
         AnyNumber(table, "resistance_ohm", field + ".resistance_ohm", kResistanceLimits, event.ResistanceOhm, faults) &&
         AnyNumber(table, "length_m", field + ".length_m", LengthLimits(vop), event.LengthMetres, faults) &&
         AnyNumber(table, "impedance_ohm", field + ".impedance_ohm", kImpedanceLimits, event.ImpedanceOhm, faults) &&
         WholeNumber(table, "vop", field + ".vop", kVopLimits, event.Vop, faults) &&
         AnyNumber(table, "attenuation_db_per_km", field + ".attenuation_db_per_km", kAttenuationLimits,
                   event.AttenuationDbPerKm, faults);
}

// Needs input.Cable filled in already, as its VOP limits the positions and lengths. A missing list
// gives an input without events.
bool ReadInput(const toml::table& root, const char* key, InputDescription& input, Faults& faults) {
  input.Count = 0;
  const toml::node* node = root.get(key);
  if (!node) return true;
  const toml::array* events = node->as_array();
  if (!events) return faults.Fail(node, key, Reason(MessageId::LineEventList, {key}));
  // Events has room for exactly this many, so the size is tested before the loop fills it.
  if (events->size() > kMaxLineFileEvents)
    return faults.Fail(node, key, Reason(MessageId::LineTooManyEvents, {std::to_string(kMaxLineFileEvents)}));
  for (size_t i = 0; i < events->size(); ++i) {
    // Counted from 1: the second event of input1 is reported as "input1[2]".
    const std::string field = std::string(key) + "[" + std::to_string(i + 1) + "]";
    const toml::node& event = *events->get(i);
    const toml::table* table = event.as_table();
    if (!table) return faults.Fail(&event, field, MessageId::LineEventTable);
    KindEvent& read = input.Events[input.Count++];
    // The key "kind" alone decides which form an event has; without it the event is read as a
    // reflection by amplitude.
    if (table->contains("kind") ? !ReadKindEvent(*table, event, field, input.Cable.Vop, read, faults)
                                : !ReadReflection(*table, event, field, input.Cable.Vop, read, faults))
      return false;
  }
  return true;
}

// The values of a cable a table gives; what it leaves out stays as it was.
bool ReadCableValues(const toml::table& table, const std::string& prefix, CableSpec& cable, Faults& faults) {
  return WholeNumber(table, "vop", prefix + "vop", kVopLimits, cable.Vop, faults) &&
         AnyNumber(table, "impedance_ohm", prefix + "impedance_ohm", kImpedanceLimits, cable.ImpedanceOhm, faults) &&
         AnyNumber(table, "attenuation_db_per_km", prefix + "attenuation_db_per_km", kAttenuationLimits,
                   cable.AttenuationDbPerKm, faults) &&
         AnyNumber(table, "attenuation_mhz", prefix + "attenuation_mhz", kAttenuationFrequencyLimits,
                   cable.AttenuationMhz, faults);
}

// [cable] with the line's cable, and [cable.input1] / [cable.input2] where an input's pair differs.
bool ReadCable(const toml::table& root, LineDescription& line, Faults& faults) {
  // The cable's values stand either in [cable] or at the top of the file, never in both. In the
  // top form impedance_ohm is not among the keys ReadLine lets through, so the impedance stays at
  // its default.
  const toml::node* node = root.get("cable");
  if (node) {
    for (const char* key : {"vop", "attenuation_db_per_km", "attenuation_mhz"})
      if (const toml::node* top = root.get(key))
        return faults.Fail(top, key, MessageId::LineCableOnly);
    const toml::table* table = node->as_table();
    if (!table) return faults.Fail(node, "cable", Reason(MessageId::LineTable, {"cable"}));
    if (!OnlyKnownKeys(*table, {"vop", "impedance_ohm", "attenuation_db_per_km", "attenuation_mhz", "input1", "input2"}, "cable.", faults))
      return false;
    if (!ReadCableValues(*table, "cable.", line.Cable, faults)) return false;
  } else if (!ReadCableValues(root, "", line.Cable, faults)) {
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    InputDescription& input = line.Inputs[i];
    // The line's whole cable is copied first and the input's own table then overrides single
    // values. With vop 600 in [cable] and impedance_ohm 120 in [cable.input2], input 2 has both.
    input.Cable = line.Cable;
    const std::string key = "input" + std::to_string(i + 1);
    const toml::node* own = node && node->is_table() ? node->as_table()->get(key) : nullptr;
    if (!own) continue;
    const std::string prefix = "cable." + key + ".";
    if (!own->is_table()) return faults.Fail(own, "cable." + key, Reason(MessageId::LineTable, {"cable." + key}));
    if (!OnlyKnownKeys(*own->as_table(), {"vop", "impedance_ohm", "attenuation_db_per_km", "attenuation_mhz"}, prefix, faults) ||
        !ReadCableValues(*own->as_table(), prefix, input.Cable, faults))
      return false;
  }
  return true;
}

// Expects `line` fresh with its defaults, since keys left out do not reset anything except the
// event counts.
bool ReadLine(const toml::table& root, LineDescription& line, Faults& faults) {
  if (!OnlyKnownKeys(root, {"name", "comment", "name_ru", "comment_ru", "group", "vop", "attenuation_db_per_km", "attenuation_mhz", "cable",
                            "smoothing", "noise", "noise_seed", "input1", "input2"},
                     "", faults))
    return false;
  const toml::node* name = root.get("name");
  if (!name) return faults.Fail(nullptr, "name", MessageId::LineMissing);
  if (!name->is_string()) return faults.Fail(name, "name", MessageId::LineString);
  line.Name = name->as_string()->get();
  if (line.Name.empty() || line.Name.size() >= sizeof LineData{}.Name)
    return faults.Fail(name, "name", Reason(MessageId::LineNameBytes, {std::to_string(sizeof LineData{}.Name - 1)}));
  for (const auto& [key, text] : {std::pair{"comment", &line.Comment}, std::pair{"name_ru", &line.NameRu},
                                  std::pair{"comment_ru", &line.CommentRu}, std::pair{"group", &line.Group}}) {
    const toml::node* node = root.get(key);
    if (!node) continue;
    if (!node->is_string()) return faults.Fail(node, key, MessageId::LineString);
    *text = node->as_string()->get();
  }
  // Unlike the name, the Russian one may be left out, so only its length in bytes is checked.
  if (line.NameRu.size() >= sizeof LineData{}.Name)
    return faults.Fail(root.get("name_ru"), "name_ru",
                       Reason(MessageId::LineAtMostBytes, {std::to_string(sizeof LineData{}.Name - 1)}));
  if (const toml::node* group = root.get("group"); group && !KnownGroup(line.Group))
    return faults.Fail(group, "group", Reason(MessageId::LineOneOf, {"ends, faults, measuring"}));
  // Must come before both ReadInput calls, which take their limits from the VOP set here.
  if (!ReadCable(root, line, faults)) return false;
  if (!AnyNumber(root, "smoothing", "smoothing", {1, 1000, ""}, line.Smoothing, faults)) return false;
  if (!WholeNumber(root, "noise", "noise", {0, 127, ""}, line.Noise, faults)) return false;
  if (!WholeNumber(root, "noise_seed", "noise_seed", {0, double(UINT32_MAX), ""}, line.NoiseSeed, faults)) return false;
  if (!ReadInput(root, "input1", line.Inputs[0], faults)) return false;
  // Without a list of its own, input 2 is a second pair of the same cable.
  line.SecondInputListed = root.contains("input2");
  // An empty input2 list still counts as listed and gives an input with no events. When the key is
  // absent, Inputs[1] has its cable but no events, and SecondInputListed tells the two cases
  // apart.
  return !line.SecondInputListed || ReadInput(root, "input2", line.Inputs[1], faults);
}

}  // namespace

bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, Reason& why) {
  // True here means refused, with `why` already set, the reverse of this function's own result.
  if (RefuseLineText(text, source, why)) return false;
  Faults faults(source);
  toml::parse_result parsed = toml::parse(text, source);
  if (!parsed) {
    const toml::parse_error& fault = parsed.error();
    why = TomlSyntaxFault(source, static_cast<int>(fault.source().begin.line),
                          static_cast<int>(fault.source().begin.column), fault.description());
    return false;
  }
  // Filled apart from `file`, so a fault halfway through leaves the caller's line untouched.
  LineFile read;
  if (!ReadLine(parsed.table(), read.Description, faults)) {
    why = faults.First();
    return false;
  }
  Reason fault;
  // A fault found while building belongs to no single node, so it is given the source without a
  // line number.
  if (!BuildLine(read.Description, read.Line, fault)) {
    why = Reason(MessageId::InFile, {source}, {std::move(fault)});
    return false;
  }
  file = std::move(read);
  return true;
}

bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, std::string& error) {
  Reason why;
  // Passing a Reason selects the overload above, so this does not call itself. `error` is written
  // on failure alone.
  if (ParseLineFile(text, source, file, why)) return true;
  error = Word(why, true);
  return false;
}

bool ReadLineFile(const std::string& path, LineFile& file, Reason& why) {
  std::string text;
  // As with RefuseLineText, true means failure and `why` holds the cause.
  if (ReadLineText(path, text, why)) return false;
  // The path serves as the source, so the faults name the file as the caller gave it.
  return ParseLineFile(text, path, file, why);
}

bool ReadLineFile(const std::string& path, LineFile& file, std::string& error) {
  Reason why;
  if (ReadLineFile(path, file, why)) return true;
  error = Word(why, true);
  return false;
}

}  // namespace varek
