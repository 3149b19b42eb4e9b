// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display as a screen reader says it, the same in the window and the page: the LCD reader's rows
// that hold text, without the graphics' shading, the measurement screen's status line with its
// readings named, and the words the trace is described in after the rows of a screen that draws one.
#include <string>
#include <vector>

#include "io/LcdReader.h"

namespace varek {

class Panel;

// The rows to say for `ram`; `traceWords` (may be empty) follows the rows when the trace area holds
// graphics. `english` names the readings in English, else in Russian.
std::vector<std::string> SpokenRows(const DisplayMemory& ram, const std::string& traceWords, bool english);

// The same for what the panel shows now: its display, its trace words and its language, taken under
// DisplayLock. The rows joined by new lines.
std::string SpokenScreen(Panel& panel);

}  // namespace varek
