// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's key script: tokens separated by blanks or new lines, '#' to the end of a line a
// comment. L, R, F click a key (N clicks with L*N); +L / -L press and release it; tick and tick*N
// are 100 ms timer ticks.
//
// The script is read as a stream, token by token, so that memory stays bounded whatever its length.
#include <atomic>
#include <cstdint>
#include <string>

#include "io/Panel.h"

namespace varek::sim {

struct Step {
  enum class Kind : uint8_t { Click, Down, Up, Tick };
  Kind kind = Kind::Tick;
  Key key = KeyLeft;     // Click, Down, Up
  uint32_t count = 1;    // Click, Tick
  std::string token;     // as written, for messages
};

class ScriptReader {
 public:
  // The script given as text on the command line.
  explicit ScriptReader(std::string text) : text_(std::move(text)), fromText_(true) {}
  // A script file, opened by Open.
  ScriptReader() = default;
  ~ScriptReader();
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  // Opens `path`; true (failed) with the reason in `error` when it cannot be read or is a
  // directory. Waiting for a FIFO's writer ends when `interrupt` is set.
  bool Open(const std::string& path, std::string& error, const std::atomic<bool>& interrupt);

  enum class Result : uint8_t { Step, End, BadToken, ReadFailed, Interrupted };
  // The next step. A bad token is named in `error`: at most its first 40 bytes, control and other
  // non-printing bytes escaped. A read waiting for more input ends when `interrupt` is set.
  Result Next(Step& step, std::string& error, const std::atomic<bool>& interrupt);

  // A text or a regular file can be read twice; a pipe or a device only once.
  bool CanRewind() const { return fromText_ || rewindable_; }
  // Starts again from the beginning; true when that failed.
  bool Rewind();

 private:
  // The next byte, or -1 at the end; -2 read failed, -3 interrupted.
  int Get(const std::atomic<bool>& interrupt);

  int pending_ = -4;  // a byte read past a token, given again by the next Get (-4: none)
  std::string text_;
  bool fromText_ = false;
  int fd_ = -1;
  bool rewindable_ = false;
  std::string path_;
  char buffer_[4096];
  std::size_t position_ = 0, filled_ = 0;
  int line_ = 1;
};

// Shows a token in a message: at most its first 40 bytes, each byte outside printable ASCII (and
// the backslash and quote) as \xNN, "..." when cut.
std::string ShowToken(const std::string& token);

}  // namespace varek::sim
