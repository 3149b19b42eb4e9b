#pragma once

namespace varek {

struct Instrument;

// Deletes a trace record chosen from the list after a yes/no question, and commits.
void DeleteTrace(Instrument& ins);

}  // namespace varek
