// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineDescriptionJson.h"

#include <cmath>

#include "CableLibrary.h"
#include "PageText.h"
#include "line/LineData.h"
#include "line/LineDistance.h"
#include "line/LineFileText.h"

namespace varek::web {
namespace {

// Returns a complete object, so the line's own cable, each input's cable and the library's entries
// all carry the same four keys.
std::string Cable(const CableSpec& c) {
  return "{\"vop\":" + std::to_string(c.Vop) + ",\"impedance_ohm\":" + ShortestNumber(c.ImpedanceOhm) +
         ",\"attenuation_db_per_km\":" + ShortestNumber(c.AttenuationDbPerKm) +
         ",\"attenuation_mhz\":" + ShortestNumber(c.AttenuationMhz) + "}";
}

// The keys the file gives the event, as LineFileText writes them. A reflection placed by line time
// also has "shown_m", where it lies on the input's cable (to the centimetre), for the editor to show.
std::string Event(const KindEvent& e, uint16_t vop) {
  // A reflection has no "kind" key and returns early. A negative AtTime means it is placed in
  // metres: 0 gives "at":0 with "shown_m", -1 gives "at_m" alone.
  if (e.Kind == EventKind::Reflection) {
    std::string out = e.AtTime >= 0 ? "{\"at\":" + std::to_string(e.AtTime) : "{\"at_m\":" + ShortestNumber(e.AtMetres);
    // Scaling by 100 around the rounding keeps two decimals: 12.3456 m becomes 1234.56, then 1235,
    // then 12.35.
    if (e.AtTime >= 0)
      out += ",\"shown_m\":" + ShortestNumber(std::round(static_cast<double>(e.AtTime - kDistanceZeroTime) * LineMetresPerUnit(vop) * 100) / 100);
    out += ",\"amplitude\":" + std::to_string(e.Amplitude);
    // A zero width is left out, so the key's absence stands for 0.
    if (e.Width) out += ",\"width\":" + std::to_string(e.Width);
    return out + "}";
  }
  std::string out = "{\"kind\":" + JsonString(EventKindName(e.Kind)) + ",\"at_m\":" + ShortestNumber(e.AtMetres);
  const KindKeys keys = KeysOfKind(e.Kind);
  for (uint32_t i = 0; i < keys.Count; ++i) {
    const std::string key = keys.Keys[i];
    double value = 0;
    bool given = true;
    // Each key the kind lists needs its own line here: one without a match keeps value 0 and given
    // true, and is written as 0.
    if (key == "resistance_ohm") value = e.ResistanceOhm;
    if (key == "length_m") value = e.LengthMetres;
    // An impedance of 0 or less counts as not given and is omitted. For vop and attenuation 0 is a
    // real value, so only a negative one is omitted; resistance and length are written even at 0.
    if (key == "impedance_ohm") value = e.ImpedanceOhm, given = e.ImpedanceOhm > 0;
    if (key == "vop") value = e.Vop, given = e.Vop >= 0;
    if (key == "attenuation_db_per_km") value = e.AttenuationDbPerKm, given = e.AttenuationDbPerKm >= 0;
    if (given) out += ",\"" + key + "\":" + ShortestNumber(value);
  }
  return out + "}";
}

}  // namespace

std::string LineDescriptionJson(const LineDescription& d) {
  std::string out = "{\"name\":" + JsonString(d.Name) + ",\"name_ru\":" + JsonString(d.NameRu) + ",\"comment\":" +
                    JsonString(d.Comment) + ",\"comment_ru\":" + JsonString(d.CommentRu) + ",\"group\":" + JsonString(d.Group) +
                    ",\"noise\":" + std::to_string(d.Noise) + ",\"noise_seed\":" + std::to_string(d.NoiseSeed) +
                    ",\"smoothing\":" + ShortestNumber(d.Smoothing) + ",\"cable\":" + Cable(d.Cable) +
                    ",\"second_listed\":" + (d.SecondInputListed ? "true" : "false") + ",\"inputs\":[";
  // Both inputs are written even without events, as an empty list. Events take the VOP of their
  // own input's cable, not the line's.
  for (int i = 0; i < 2; ++i) {
    // The std::string makes the + a concatenation; two plain literals can't be added.
    out += std::string(i ? "," : "") + "{\"cable\":" + Cable(d.Inputs[i].Cable) + ",\"events\":[";
    for (uint32_t e = 0; e < d.Inputs[i].Count; ++e)
      out += (e ? "," : "") + Event(d.Inputs[i].Events[e], d.Inputs[i].Cable.Vop);
    out += "]}";
  }
  out += "],\"kinds\":{";
  for (uint32_t k = 0; k < kEventKindCount; ++k) {
    const auto kind = static_cast<EventKind>(k);
    // Reflection events carry no "kind", so the page has no name to look up here.
    if (kind == EventKind::Reflection) continue;
    const KindKeys keys = KeysOfKind(kind);
    out += std::string(k ? "," : "") + JsonString(EventKindName(kind)) + ":{\"keys\":[";
    for (uint32_t i = 0; i < keys.Count; ++i) out += (i ? "," : "") + JsonString(keys.Keys[i]);
    out += "],\"required\":" + std::to_string(keys.Required) + "}";
  }
  return out + "}}";
}

std::string LibraryCablesJson() {
  std::string out = "[";
  for (const LibraryCable& entry : CableLibrary()) {
    if (entry.attenuationMhz == 0) continue;  // a dielectric, or a cable without typical line values
    CableSpec cable;
    cable.Vop = entry.vop;
    cable.ImpedanceOhm = entry.impedanceOhm;
    cable.AttenuationDbPerKm = entry.attenuationDbPerKm;
    cable.AttenuationMhz = entry.attenuationMhz;
    // Skipped entries rule out a comma by position: the text is just "[", size 1, until the first
    // cable is written. With none written the result is "[]".
    out += std::string(out.size() > 1 ? "," : "") + "{\"name\":" + JsonString(entry.name) +
           ",\"name_ru\":" + JsonString(entry.nameRu) + ",\"cable\":" + Cable(cable) + "}";
  }
  return out + "]";
}

}  // namespace varek::web
