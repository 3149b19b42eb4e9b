#include "line/LineFile.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "line/LineText.h"

#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace varek {
namespace {

constexpr uint16_t kDefaultVop = 500;

// Collects the first fault with where it stands.
class Faults {
 public:
  explicit Faults(const std::string& source) : source_(source) {}
  bool Fail(const toml::node* node, const std::string& field, const std::string& reason) {
    if (message_.empty()) {
      const auto line = node ? node->source().begin.line : 0;
      message_ = source_ + (line ? ":" + std::to_string(line) : "") + ": " + ShortPiece(field) + ": " + reason;
    }
    return false;
  }
  const std::string& Message() const { return message_; }

 private:
  const std::string& source_;
  std::string message_;
};

std::string Range(double low, double high) {
  std::ostringstream text;
  text << "must lie within " << low << " .. " << high;
  return text.str();
}

// An optional whole number within low..high.
bool WholeNumber(const toml::table& table, const char* key, const std::string& field, int64_t low, int64_t high,
                 int64_t& value, Faults& faults) {
  const toml::node* node = table.get(key);
  if (!node) return true;
  const auto number = node->value_exact<int64_t>();
  if (!number) return faults.Fail(node, field, "must be a whole number");
  if (*number < low || *number > high) return faults.Fail(node, field, Range(double(low), double(high)));
  value = *number;
  return true;
}

// An optional number (whole or not) within low..high.
bool AnyNumber(const toml::table& table, const char* key, const std::string& field, double low, double high,
               double& value, Faults& faults) {
  const toml::node* node = table.get(key);
  if (!node) return true;
  const auto number = node->value<double>();
  if (!number || !node->is_number()) return faults.Fail(node, field, "must be a number");
  if (!(*number >= low && *number <= high)) return faults.Fail(node, field, Range(low, high));
  value = *number;
  return true;
}

bool OnlyKnownKeys(const toml::table& table, std::initializer_list<std::string_view> known, const std::string& prefix,
                   Faults& faults) {
  for (const auto& [key, node] : table) {
    bool found = false;
    for (const std::string_view k : known) found = found || key.str() == k;
    if (!found) return faults.Fail(&node, prefix + std::string(key.str()), "unknown key");
  }
  return true;
}

// The amplitude that comes back from an event at line time `start` over a line that loses
// `dbPerKm` each way.
int32_t Attenuated(int32_t amplitude, int32_t start, double dbPerKm, uint16_t vop) {
  if (dbPerKm == 0 || start <= kDistanceZeroTime) return amplitude;
  const double km = (start - kDistanceZeroTime) * LineMetresPerUnit(vop) / 1000.0;
  return static_cast<int32_t>(std::lround(amplitude * std::pow(10.0, -dbPerKm * 2 * km / 20)));
}

struct LineWide {
  uint16_t vop = kDefaultVop;
  double dbPerKm = 0;
};

bool ReadEvent(const toml::node& node, const std::string& field, const LineWide& wide, LineEvent& event,
               Faults& faults) {
  const toml::table* table = node.as_table();
  if (!table) return faults.Fail(&node, field, "must be a table of at or at_m, amplitude and width");
  if (!OnlyKnownKeys(*table, {"at", "at_m", "amplitude", "width"}, field + ".", faults)) return false;
  const bool hasAt = table->contains("at"), hasMetres = table->contains("at_m");
  if (hasAt == hasMetres) return faults.Fail(&node, field, "give its position as either at or at_m");
  int64_t start = 0;
  if (hasAt && !WholeNumber(*table, "at", field + ".at", 0, kLongestRangeEndTime, start, faults)) return false;
  if (hasMetres) {
    const double longest = (kLongestRangeEndTime - kDistanceZeroTime) * LineMetresPerUnit(wide.vop);
    double metres = 0;
    if (!AnyNumber(*table, "at_m", field + ".at_m", 0, std::floor(longest), metres, faults)) return false;
    start = LineTimeAtMetres(metres, wide.vop);
  }
  int64_t amplitude = 0;
  if (!table->contains("amplitude")) return faults.Fail(&node, field + ".amplitude", "missing");
  if (!WholeNumber(*table, "amplitude", field + ".amplitude", -1000, 1000, amplitude, faults)) return false;
  int64_t width = 0;
  if (!WholeNumber(*table, "width", field + ".width", 1, int64_t{1} << 24, width, faults)) return false;
  event.Start = static_cast<int32_t>(start);
  event.Amplitude = Attenuated(static_cast<int32_t>(amplitude), event.Start, wide.dbPerKm, wide.vop);
  event.Width = static_cast<int32_t>(width);
  return true;
}

bool ReadInput(const toml::table& root, const char* key, const LineWide& wide, InputLine& input, Faults& faults) {
  input.Count = 1;
  input.Events[0] = kProbeEcho;
  const toml::node* node = root.get(key);
  if (!node) return true;
  const toml::array* events = node->as_array();
  if (!events) return faults.Fail(node, key, "must be a list of events ([[" + std::string(key) + "]])");
  if (events->size() > kMaxLineFileEvents)
    return faults.Fail(node, key, "more than " + std::to_string(kMaxLineFileEvents) + " events");
  for (size_t i = 0; i < events->size(); ++i) {
    const std::string field = std::string(key) + "[" + std::to_string(i + 1) + "]";
    if (!ReadEvent(*events->get(i), field, wide, input.Events[input.Count++], faults)) return false;
  }
  return true;
}

bool ReadLine(const toml::table& root, LineFile& file, Faults& faults) {
  if (!OnlyKnownKeys(root, {"name", "comment", "vop", "attenuation_db_per_km", "smoothing", "noise", "noise_seed",
                            "input1", "input2"},
                     "", faults))
    return false;
  LineData& line = file.Line;
  const toml::node* name = root.get("name");
  if (!name) return faults.Fail(nullptr, "name", "missing");
  if (!name->is_string()) return faults.Fail(name, "name", "must be a string");
  const std::string& text = name->as_string()->get();
  if (text.empty() || text.size() >= sizeof line.Name)
    return faults.Fail(name, "name", "must have 1 to " + std::to_string(sizeof line.Name - 1) + " bytes");
  std::memcpy(line.Name, text.c_str(), text.size() + 1);
  if (const toml::node* comment = root.get("comment")) {
    if (!comment->is_string()) return faults.Fail(comment, "comment", "must be a string");
    file.Comment = comment->as_string()->get();
  }
  LineWide wide;
  int64_t vop = kDefaultVop, noise = 0, seed = 0;
  if (!WholeNumber(root, "vop", "vop", 0, 6000, vop, faults)) return false;
  wide.vop = static_cast<uint16_t>(vop);
  if (!AnyNumber(root, "attenuation_db_per_km", "attenuation_db_per_km", 0, 100, wide.dbPerKm, faults)) return false;
  if (!AnyNumber(root, "smoothing", "smoothing", 1, 1000, line.Smoothing, faults)) return false;
  if (!WholeNumber(root, "noise", "noise", 0, 127, noise, faults)) return false;
  if (!WholeNumber(root, "noise_seed", "noise_seed", 0, UINT32_MAX, seed, faults)) return false;
  line.Noise = static_cast<uint8_t>(noise);
  line.NoiseSeed = static_cast<uint32_t>(seed);
  if (!ReadInput(root, "input1", wide, line.Inputs[0], faults)) return false;
  // Without a list of its own, input 2 is a second pair of the same cable.
  if (!root.contains("input2")) {
    line.Inputs[1] = line.Inputs[0];
    return true;
  }
  return ReadInput(root, "input2", wide, line.Inputs[1], faults);
}

}  // namespace

double LineMetresPerUnit(uint16_t vop) { return static_cast<double>(kMetresPerUnitAtK1 / (1.0L + vop / 1000.0L)); }

int64_t LineTimeAtMetres(double metres, uint16_t vop) {
  return kDistanceZeroTime + std::llround(metres / LineMetresPerUnit(vop));
}

bool ParseLineFile(std::string_view text, const std::string& source, LineFile& file, std::string& error) {
  if (RefuseLineText(text, source, error)) return false;
  Faults faults(source);
  toml::parse_result parsed = toml::parse(text, source);
  if (!parsed) {
    const toml::parse_error& fault = parsed.error();
    error = source + ":" + std::to_string(fault.source().begin.line) + ": " + ShortPiece(fault.description());
    return false;
  }
  LineFile read;
  if (!ReadLine(parsed.table(), read, faults)) {
    error = faults.Message();
    return false;
  }
  file = std::move(read);
  return true;
}

bool ReadLineFile(const std::string& path, LineFile& file, std::string& error) {
  std::string text;
  if (ReadLineText(path, text, error)) return false;
  return ParseLineFile(text, path, file, error);
}

}  // namespace varek
