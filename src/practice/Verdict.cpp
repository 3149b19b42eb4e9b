/*
 * Reads a learner's answer and compares it with the question's truth, by name for a kind and by
 * difference for metres.
 */
#include "Verdict.h"

#include <cmath>
#include <cstdlib>

namespace varek::practice {
namespace {

// A distance as a person types it: digits with a point or a comma, optional spaces around.
bool ReadMetres(std::string text, double& metres) {
  for (char& c : text)
    if (c == ',') c = '.';
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  text = text.substr(first, last - first + 1);
  // Keeps out signs, exponents, hex and "inf", which strtod would accept.
  if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  metres = std::strtod(text.c_str(), &end);
  // strtod stops at the second point of "1.2.3" and reads nothing from a lone ".", so the end
  // check rejects both; a number too large for a double comes back infinite.
  return end == text.c_str() + text.size() && std::isfinite(metres);
}

}  // namespace

Verdict Judge(const Question& question, const std::string& answer) {
  Verdict verdict;
  if (question.What == Ask::FaultKind) {
    EventKind kind;
    verdict.Understood = EventKindOf(answer, kind);
    // `kind` may be unset when the name was not recognised, so Understood must be tested first.
    verdict.Correct = verdict.Understood && kind == question.TruthKind;
    return verdict;
  }
  double metres = 0;
  if (!ReadMetres(answer, metres)) return verdict;
  verdict.Understood = true;
  verdict.ErrorMetres = metres - question.TruthMetres;
  verdict.ErrorColumns = question.ColumnMetres > 0 ? verdict.ErrorMetres / question.ColumnMetres : 0;
  // The limit itself counts: with truth 410 and tolerance 2.5, an answer of 412.5 is correct and
  // 407.4 (error -2.6) is wrong.
  verdict.Correct = std::fabs(verdict.ErrorMetres) <= question.ToleranceMetres;
  return verdict;
}

}  // namespace varek::practice
