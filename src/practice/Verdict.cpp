// SPDX-License-Identifier: GPL-3.0-or-later
#include "Verdict.h"

#include <cmath>

#include "io/Numbers.h"

namespace varek::practice {

// Judges an answer against a question's truth, by kind or by distance, with no state kept between
// calls. Judge asks LooksAlike about kinds and compares the error with the tolerance for
// distances. The likeness holds both ways round but does not chain: CableChange matches Resistive
// and Series, which do not match each other.
bool LooksAlike(EventKind a, EventKind b) {
  const auto pair = [&](EventKind x, EventKind y) { return (a == x && b == y) || (a == y && b == x); };
  return a == b || pair(EventKind::Water, EventKind::BridgedTap) || pair(EventKind::CableChange, EventKind::Resistive) ||
         pair(EventKind::CableChange, EventKind::Series) || pair(EventKind::LoadCoil, EventKind::Open);
}

Verdict Judge(const Question& question, const std::string& answer) {
  Verdict verdict;
  if (question.What == Ask::FaultKind) {
    EventKind kind;
    verdict.Understood = EventKindOf(answer, kind);
    // `kind` starts without a value, so it is compared only once the name was recognised.
    verdict.Correct = verdict.Understood && LooksAlike(kind, question.TruthKind);
    return verdict;
  }
  double metres = 0;
  // Testing the sign bit turns down minus zero too, which a test for metres < 0 would let by.
  if (!ReadTypedNumber(answer, metres) || std::signbit(metres)) return verdict;  // a distance
  verdict.Understood = true;
  verdict.ErrorMetres = metres - question.TruthMetres;
  verdict.ErrorColumns = question.ColumnMetres > 0 ? verdict.ErrorMetres / question.ColumnMetres : 0;
  verdict.Correct = std::fabs(verdict.ErrorMetres) <= question.ToleranceMetres;
  return verdict;
}

}  // namespace varek::practice
