// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// Saves a fresh acquisition as a new trace record or over a chosen one: zoom step, averaging, the
// acquisition with its progress, the name, then the record write and the commit. Nothing reaches the
// image when the user cancels; a failed write leaves no directory entry naming released pages.
void SaveTrace(Instrument& ins);

}  // namespace varek
