// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineFileText.h"

#include <charconv>

namespace varek {
namespace {

// Builds the file's text in one pass, appending to a single string: top-level keys first, then the
// cable tables, then one table per event in list order. Optional values that are unset, or equal
// to a default or to the shared cable, are left out, so a reader has to fill them in the same way
// for the round trip to hold.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      const auto end = std::to_chars(escape, escape + sizeof escape, static_cast<unsigned char>(c), 16).ptr;
      out += "\\u" + std::string(4 - (end - escape), '0') + std::string(escape, end);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Key(std::string& out, const char* key, const std::string& value) { out += std::string(key) + " = " + value + "\n"; }

// With no `base` the first three values are written whatever they are; with one, only those that
// differ from it, so an input's table holds just its overrides.
void CableValues(std::string& out, const CableSpec& cable, const CableSpec* base) {
  if (!base || cable.Vop != base->Vop) Key(out, "vop", std::to_string(cable.Vop));
  if (!base || cable.ImpedanceOhm != base->ImpedanceOhm) Key(out, "impedance_ohm", ShortestNumber(cable.ImpedanceOhm));
  if (!base || cable.AttenuationDbPerKm != base->AttenuationDbPerKm)
    Key(out, "attenuation_db_per_km", ShortestNumber(cable.AttenuationDbPerKm));
  // Without a base this is compared with CableSpec's default, so a default value is left out even
  // from [cable].
  if (cable.AttenuationMhz != (base ? base->AttenuationMhz : CableSpec{}.AttenuationMhz))
    Key(out, "attenuation_mhz", ShortestNumber(cable.AttenuationMhz));
}

bool SameCable(const CableSpec& a, const CableSpec& b) {
  return a.Vop == b.Vop && a.ImpedanceOhm == b.ImpedanceOhm && a.AttenuationDbPerKm == b.AttenuationDbPerKm &&
         a.AttenuationMhz == b.AttenuationMhz;
}

void Event(std::string& out, const char* input, const KindEvent& e) {
  out += "\n[[" + std::string(input) + "]]\n";
  if (e.Kind == EventKind::Reflection) {
    // A negative AtTime means the place is held in metres; just one of the two keys is written.
    if (e.AtTime >= 0)
      Key(out, "at", std::to_string(e.AtTime));
    else
      Key(out, "at_m", ShortestNumber(e.AtMetres));
    Key(out, "amplitude", std::to_string(e.Amplitude));
    if (e.Width) Key(out, "width", std::to_string(e.Width));
    return;
  }
  Key(out, "kind", Quoted(EventKindName(e.Kind)));
  Key(out, "at_m", ShortestNumber(e.AtMetres));
  switch (e.Kind) {
    case EventKind::Resistive:
    case EventKind::Series:
      Key(out, "resistance_ohm", ShortestNumber(e.ResistanceOhm));
      break;
    case EventKind::Water:
    case EventKind::Split:
      Key(out, "length_m", ShortestNumber(e.LengthMetres));
      // Without an impedance of its own a stretch gets the surrounding one times a factor in
      // LineStretches::Meet, so its absence has to survive.
      if (e.ImpedanceOhm > 0) Key(out, "impedance_ohm", ShortestNumber(e.ImpedanceOhm));
      break;
    case EventKind::BridgedTap:
      Key(out, "length_m", ShortestNumber(e.LengthMetres));
      break;
    case EventKind::CableChange:
      Key(out, "impedance_ohm", ShortestNumber(e.ImpedanceOhm));
      // Zero is still written here; a negative value marks the field as not given.
      if (e.Vop >= 0) Key(out, "vop", std::to_string(e.Vop));
      if (e.AttenuationDbPerKm >= 0) Key(out, "attenuation_db_per_km", ShortestNumber(e.AttenuationDbPerKm));
      break;
    default:
      break;
  }
}

}  // namespace

std::string LineFileText(const LineDescription& d) {
  std::string out;
  // A TOML key belongs to the last table header above it, so every top-level key has to be out
  // before [cable].
  Key(out, "name", Quoted(d.Name));
  if (!d.NameRu.empty()) Key(out, "name_ru", Quoted(d.NameRu));
  if (!d.Group.empty()) Key(out, "group", Quoted(d.Group));
  if (!d.Comment.empty()) Key(out, "comment", Quoted(d.Comment));
  if (!d.CommentRu.empty()) Key(out, "comment_ru", Quoted(d.CommentRu));
  if (d.Noise) Key(out, "noise", std::to_string(d.Noise));
  if (d.NoiseSeed) Key(out, "noise_seed", std::to_string(d.NoiseSeed));
  if (d.Smoothing != 20) Key(out, "smoothing", ShortestNumber(d.Smoothing));
  // An input 2 listed without events: an empty list, which only a key before the tables can give.
  if (d.SecondInputListed && d.Inputs[1].Count == 0) Key(out, "input2", "[]");
  out += "\n[cable]\n";
  CableValues(out, d.Cable, nullptr);
  for (int i = 0; i < 2; ++i) {
    if (SameCable(d.Inputs[i].Cable, d.Cable)) continue;
    out += "\n[cable.input" + std::to_string(i + 1) + "]\n";
    CableValues(out, d.Inputs[i].Cable, &d.Cable);
  }
  for (uint32_t e = 0; e < d.Inputs[0].Count; ++e) Event(out, "input1", d.Inputs[0].Events[e]);
  if (d.SecondInputListed)
    for (uint32_t e = 0; e < d.Inputs[1].Count; ++e) Event(out, "input2", d.Inputs[1].Events[e]);
  return out;
}

}  // namespace varek
