// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineText.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "io/FilePrefix.h"

namespace varek {

namespace {

constexpr size_t kShortPiece = 40;

std::string At(const std::string& source, int line) { return source + ":" + std::to_string(line); }

// The length of the UTF-8 character at `text[i]`, 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the text is refused before the parser sees it, and why (nullptr: nowhere).
struct TextFault {
  int line = 0;
  MessageId what = MessageId::Count_;  // Count_: nowhere
};

// TOML allows a character that is not ASCII only inside a string or a comment. The parser this
// build has would test such a character elsewhere (and one after a backslash in a multi-line string)
// for being a kind of blank with a table that leaves most Cyrillic letters undefined, so the text is
// refused here instead.
constexpr MessageId kTooDeep = MessageId::TextTooDeep;
constexpr MessageId kOutsideQuotes = MessageId::TextOutsideQuotes;
constexpr MessageId kAfterBackslash = MessageId::TextAfterBackslash;

// A quote opens a string only where TOML has a key or a value: at the start of a line or after one
// of these, and not inside a bare value. Anywhere else the parser takes it for part of a bare value
// or stops at it, and this walk treats it as outside any string.
bool OpensString(char before) {
  return before == '\n' || before == '=' || before == '[' || before == ',' || before == '{' || before == '.';
}

// Walks the TOML text outside strings and comments: measures how deep its keys (dotted parts) and
// its values (arrays, inline tables) nest, and finds characters the parser must not be given.
TextFault ScanToml(std::string_view text) {
  std::vector<char> open;  // the brackets and braces open at this point
  bool keyPosition = true, header = false;
  int parts = 1, line = 1;
  char before = '\n';  // the last character outside strings and comments that is no blank
  bool bare = false;   // inside a bare value (a number, a date, or junk): no quote opens a string there
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char previous = before;
    if (c != ' ' && c != '\t' && c != '\r') before = c;
    if (bare) {
      if (!IsAscii(c)) return {line, kOutsideQuotes};
      bare = !IsBlank(c) && c != ',' && c != ']' && c != '}' && c != '#';
      if (bare) continue;
    }
    if (!IsAscii(c)) {
      return {line, kOutsideQuotes};
    } else if (c == '\n') {
      ++line;
      if (open.empty()) keyPosition = true, header = false, parts = 1;
    } else if (c == '#') {
      before = previous;
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if ((c == '"' || c == '\'') && OpensString(previous)) {
      // A string, basic or literal, on one line or (tripled quotes) on many.
      const bool triple = text.substr(i, 3) == std::string(3, c);
      const std::string_view end = triple ? std::string_view(c == '"' ? "\"\"\"" : "'''") : std::string_view(&text[i], 1);
      size_t k = i + (triple ? 3 : 1);
      for (; k < text.size() && text.substr(k, end.size()) != end; ++k) {
        if (text[k] == '\\' && c == '"') {
          // In a multi-line string an escaped line end skips the blanks after it; the parser tests
          // the first character after them, or the escaped one, for being a blank.
          size_t next = k + 1;
          if (triple)
            while (next < text.size() && IsBlank(text[next])) line += text[next++] == '\n';
          if (triple && next < text.size() && !IsAscii(text[next])) return {line, kAfterBackslash};
          k = next == k + 1 ? k + 1 : next - 1;
        } else if (text[k] == '\n') {
          ++line;
        }
      }
      i = k + end.size() - 1;
    } else if (c == '=') {
      keyPosition = false;
    } else if (c == '.' && keyPosition) {
      if (++parts > kMaxLineKeyDepth) return {line, kTooDeep};
    } else if (c == '[' && open.empty() && keyPosition && !header) {
      header = true;  // a table header: its key follows
      if (i + 1 < text.size() && text[i + 1] == '[') ++i;
    } else if (c == ']' && header) {
      keyPosition = false;
    } else if (c == '[' || c == '{') {
      open.push_back(c);
      if (open.size() > static_cast<size_t>(kMaxLineKeyDepth)) return {line, kTooDeep};
      if (c == '{') keyPosition = true, parts = 1;
    } else if ((c == ']' || c == '}') && !open.empty()) {
      open.pop_back();
    } else if (c == ',' && !open.empty() && open.back() == '{') {
      keyPosition = true, parts = 1;
    } else if (!keyPosition && !IsBlank(c) && c != ',') {
      bare = true;  // up to the next blank, comma, bracket or comment
    }
  }
  return {};
}

}  // namespace

std::string ShortPiece(std::string_view text) {
  if (text.size() <= kShortPiece) return std::string(text);
  size_t cut = kShortPiece;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

Reason TomlSyntaxFault(const std::string& source, int line, int column, std::string_view description) {
  // The parser says "Error while parsing WHAT: ..."; the first of these found names the fault.
  static const std::pair<const char*, MessageId> kFaults[] = {
      {"redefine", MessageId::TomlTwice},          {"table header", MessageId::TomlHeader},
      {"inline table", MessageId::TomlInlineTable}, {"array", MessageId::TomlArray},
      {"string", MessageId::TomlString},           {"boolean", MessageId::TomlBoolean},
      {"date", MessageId::TomlDate},               {"time", MessageId::TomlDate},
      {"integer", MessageId::TomlNumber},          {"floating-point", MessageId::TomlNumber},
      {"number", MessageId::TomlNumber},           {"parsing value", MessageId::TomlValue},
      {"key", MessageId::TomlKeyValue},
  };
  MessageId fault = MessageId::TomlOther;
  for (const auto& [said, id] : kFaults)
    if (description.find(said) != std::string_view::npos) {
      fault = id;
      break;
    }
  return Reason(MessageId::TomlSyntax, {source + ":" + std::to_string(line) + ":" + std::to_string(column)}, {Reason(fault)});
}

bool ReadLineText(const std::string& path, std::string& text, Reason& why, MessageId what) {
  // What is not a regular file is named and never opened: a FIFO would wait, a device never end.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    why = Reason(MessageId::CannotReadFile, {path, ReasonArg::System(errno)});
    return true;
  }
  if (S_ISDIR(info.st_mode)) {
    why = Reason(MessageId::TextIsFolder, {path}, {Reason(what)});
    return true;
  }
  if (!S_ISREG(info.st_mode)) {
    why = Reason(MessageId::TextNotRegular, {path}, {Reason(what)});
    return true;
  }
  // One byte past the limit tells a file that is too long; nothing more is read.
  if (const int error = ReadFilePrefix(path, kMaxLineFileBytes + 1, text); error != 0) {
    why = Reason(MessageId::CannotReadFile, {path, ReasonArg::System(error)});
    return true;
  }
  return false;
}

bool RefuseLineText(std::string_view text, const std::string& source, Reason& why, MessageId what) {
  if (text.size() > kMaxLineFileBytes) {
    why = Reason(MessageId::TextTooLong, {source, std::to_string(kMaxLineFileBytes / 1024)}, {Reason(what)});
    return true;
  }
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\0') {
      why = Reason(MessageId::TextNul, {At(source, line)}, {Reason(what)});
      return true;
    }
    const size_t length = Utf8Length(text, i);
    if (length == 0) {
      why = Reason(MessageId::TextNotUtf8, {At(source, line)}, {Reason(what)});
      return true;
    }
    line += text[i] == '\n';
    i += length;
  }
  const TextFault fault = ScanToml(text);
  if (fault.what == kTooDeep) {
    why = Reason(kTooDeep, {At(source, fault.line), std::to_string(kMaxLineKeyDepth)}, {Reason(what)});
    return true;
  }
  if (fault.what != MessageId::Count_) {
    why = Reason(fault.what, {At(source, fault.line)});
    return true;
  }
  return false;
}

}  // namespace varek
