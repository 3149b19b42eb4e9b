// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --state output: one JSON object with the instrument's state. Each field is one line of
// WriteState; the writer keeps the separators and the closing brace.
#include <cstdint>
#include <ostream>
#include <string_view>

namespace varek {
struct Instrument;
}

namespace varek::sim {

class JsonObject {
 public:
  explicit JsonObject(std::ostream& out);
  ~JsonObject();  // closes the object
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  void Field(std::string_view name, int64_t value);
  void Field(std::string_view name, bool value);
  void Field(std::string_view name, double value);
  void Text(std::string_view name, std::string_view value);  // a string, escaped
  void Bytes(std::string_view name, const void* data, std::size_t size);  // an array of byte values

  template <typename T>
  void Field(std::string_view name, T value) requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) {
    Field(name, static_cast<int64_t>(value));
  }

 private:
  void Name(std::string_view name);
  std::ostream& out_;
  bool first_ = true;
};

void WriteState(std::ostream& out, Instrument& ins, uint32_t clockMs);

}  // namespace varek::sim
