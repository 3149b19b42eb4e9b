#include "Script.h"

#include <charconv>
#include <sstream>

namespace varek::sim {
namespace {

constexpr uint32_t kMaxRepeat = 1000000;

bool KeyOfLetter(char letter, Key& key) {
  switch (letter) {
    case 'L': key = KeyLeft; return true;
    case 'R': key = KeyRight; return true;
    case 'F': key = KeyF; return true;
    default: return false;
  }
}

// "" -> 1; "*N" with 1 <= N <= kMaxRepeat -> N; anything else fails.
bool ParseRepeat(std::string_view rest, uint32_t& count) {
  if (rest.empty()) return (count = 1), true;
  if (rest[0] != '*' || rest.size() == 1) return false;
  const char* end = rest.data() + rest.size();
  auto [ptr, ec] = std::from_chars(rest.data() + 1, end, count);
  return ec == std::errc() && ptr == end && count >= 1 && count <= kMaxRepeat;
}

bool ParseToken(const std::string& token, Step& step) {
  step.token = token;
  if (token.size() == 2 && (token[0] == '+' || token[0] == '-')) {
    step.kind = token[0] == '+' ? Step::Kind::Down : Step::Kind::Up;
    return KeyOfLetter(token[1], step.key);
  }
  const std::string_view view(token);
  if (view.starts_with("tick")) {
    step.kind = Step::Kind::Tick;
    return ParseRepeat(view.substr(4), step.count);
  }
  step.kind = Step::Kind::Click;
  return KeyOfLetter(token[0], step.key) && ParseRepeat(view.substr(1), step.count);
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<Step>& steps, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string token;
    while (words >> token) {
      Step step;
      if (!ParseToken(token, step)) {
        error = "unknown token '" + token + "' on line " + std::to_string(number) +
                " (expected L, R, F, L*N, +L, -L, tick or tick*N)";
        return true;
      }
      steps.push_back(step);
    }
  }
  return false;
}

}  // namespace varek::sim
