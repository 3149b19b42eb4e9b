// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A described line as the page's line editor holds it: JSON whose keys are the line file's, so the
// page writes the file back key by key without knowing the kinds, plus the keys each kind takes.
#include <string>

#include "line/LineDescription.h"

namespace varek::web {

// {"name", "name_ru", "comment", "comment_ru", "group", "noise", "noise_seed", "smoothing",
//  "cable": {vop, impedance_ohm, attenuation_db_per_km, attenuation_mhz}, "second_listed",
//  "inputs": [{"cable": {...}, "events": [{"kind", "at_m", ...the kind's keys}]} x 2],
//  "kinds": {kind: {"keys": [...], "required": n}}}
std::string LineDescriptionJson(const LineDescription& description);

// The cable library's cable types as a line's cable takes them:
// [{"name", "name_ru", "cable": {vop, impedance_ohm, attenuation_db_per_km, attenuation_mhz}}].
std::string LibraryCablesJson();

}  // namespace varek::web
