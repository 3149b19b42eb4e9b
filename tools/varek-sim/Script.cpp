// SPDX-License-Identifier: GPL-3.0-or-later
#include "Script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "Messages.h"

namespace varek::sim {
namespace {

// Turns a key script into steps, one token at a time, from text or from a file descriptor. Next
// skips blanks and comments through Get, which hands out single bytes from either source, then
// gathers a token of bounded length and gives it to ParseToken. For a file, Open has to succeed
// before Next or Rewind; Open and Rewind return true when they failed. Calls broken off by a
// signal are repeated until the interrupt flag is set.
constexpr uint32_t kMaxRepeat = 1000000;
// No valid token is longer ("tick*1000000" has 12 bytes): a longer one is known bad without
// reading the rest of it, which may never end.
constexpr std::size_t kLongestToken = 12;
constexpr std::size_t kShownBytes = 40;

// Bytes are 0 to 255, so one int carries them and these outcomes. The order matters: `c < kEnd` in
// Next means a failure or an interruption, but not the end. kNone must equal the initial value of
// pending_ in the header.
constexpr int kEnd = -1, kReadFailed = -2, kInterrupted = -3, kNone = -4;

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
  // from_chars stops at the first character that is no digit, so `ptr == end` refuses "*3x"; a
  // number too large for 32 bits sets `ec`, and "*0" fails the range.
  auto [ptr, ec] = std::from_chars(rest.data() + 1, end, count);
  return ec == std::errc() && ptr == end && count >= 1 && count <= kMaxRepeat;
}

// The token must not be empty, as its first byte is read unchecked; Next starts each token with
// one byte. A press or release leaves `count` as an earlier token set it, so it has meaning only
// for Click and Tick. `step` may be changed even when the token is refused.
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

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

namespace {

// The length of the whole UTF-8 character of a printable letter (not a C1 control) starting at `at`;
// 0 when the bytes there are no such character.
std::size_t LetterLength(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // 0x80 to 0xC1 are continuation bytes or leads of overlong forms, and leads above 0xF4 lie past
  // the last Unicode character, so they get length 0.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  // A character cut off by the end of the token counts as none; this also keeps the loop below
  // inside the text.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return 0;  // C1 controls
  if (lead == 0xE0 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return 0;  // overlong
  if (lead == 0xF0 && static_cast<unsigned char>(text[at + 1]) < 0x90) return 0;  // overlong
  return length;
}

}  // namespace

std::string ShowToken(const std::string& token) {
  std::string shown;
  for (std::size_t i = 0; i < token.size() && i < kShownBytes; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (const std::size_t letter = c >= 0x80 ? LetterLength(token, i) : 0; letter != 0) {
      shown.append(token, i, letter);  // a letter of any script reads as typed
      // The loop adds one itself, so only the remaining bytes of the letter are skipped here.
      i += letter - 1;
    } else if (c < 0x20 || c >= 0x7F || c == '\\' || c == '\'') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (token.size() > kShownBytes) shown += "...";
  return shown;
}

ScriptReader::~ScriptReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScriptReader::Open(const std::string& path, std::string& error, const std::atomic<bool>& interrupt) {
  // Opening a FIFO waits for its writer; a signal ends that wait.
  do {
    // O_NOCTTY keeps a terminal given as the script from becoming the controlling one. Once
    // `interrupt` is set, a broken-off open is not repeated and is reported as a failure.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd_ < 0 && errno == EINTR && !interrupt);
  if (fd_ < 0) {
    error = "cannot read the script file " + path + ": " + SystemErrorText(errno, true);
    return true;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    error = "cannot read the script file " + path + ": it is a directory";
    return true;
  }
  rewindable_ = S_ISREG(info.st_mode);
  return false;
}

bool ScriptReader::Rewind() {
  line_ = 1;
  // Equal positions make Get read afresh, so bytes buffered before the seek are not played again.
  position_ = filled_ = 0;
  pending_ = kNone;
  if (fromText_) return false;
  return !rewindable_ || ::lseek(fd_, 0, SEEK_SET) != 0;
}

int ScriptReader::Get(const std::atomic<bool>& interrupt) {
  if (pending_ != kNone) return std::exchange(pending_, kNone);
  // The cast keeps byte 0xFF at 255; as a signed char it would be -1, which is kEnd.
  if (fromText_) return position_ < text_.size() ? static_cast<unsigned char>(text_[position_++]) : kEnd;
  if (position_ == filled_) {
    ssize_t got;
    do {
      // The flag is looked at before each read, not for each byte, so bytes already in the buffer
      // are still handed out after an interruption.
      if (interrupt) return kInterrupted;
      got = ::read(fd_, buffer_, sizeof buffer_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return kReadFailed;
    if (got == 0) return kEnd;
    position_ = 0;
    filled_ = static_cast<std::size_t>(got);
  }
  return static_cast<unsigned char>(buffer_[position_++]);
}

ScriptReader::Result ScriptReader::Next(Step& step, std::string& error, const std::atomic<bool>& interrupt) {
  const auto failed = [](int c) { return c == kInterrupted ? Result::Interrupted : Result::ReadFailed; };
  int c;
  for (bool comment = false;;) {  // blanks and comments before the token
    c = Get(interrupt);
    if (c < kEnd) return failed(c);
    if (c == kEnd) return Result::End;
    if (c == '\n') {
      ++line_;
      comment = false;
    } else if (c == '#') {
      comment = true;
    } else if (!comment && !IsBlank(c)) {
      break;
    }
  }
  const int line = line_;
  std::string token(1, static_cast<char>(c));
  // An over-long token is read only as far as it is shown: the rest may never end.
  while (token.size() <= kShownBytes) {
    c = Get(interrupt);
    if (c < kEnd) return failed(c);
    if (c == kEnd || IsBlank(c) || c == '#') {
      // The byte that ended the token goes back: a '#' must still open a comment, a new line must
      // still be counted, and the end must still be reported by the next call.
      pending_ = c;
      break;
    }
    token += static_cast<char>(c);
  }
  if (token.size() <= kLongestToken && ParseToken(token, step)) return Result::Step;
  error = "unknown token '" + ShowToken(token) + "' on line " + std::to_string(line) +
          " (expected L, R, F, L*N, +L, -L, tick or tick*N, with N from 1 to " + std::to_string(kMaxRepeat) + ")";
  return Result::BadToken;
}

}  // namespace varek::sim
