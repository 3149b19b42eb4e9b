// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text a user reads outside the instrument's own screens (the window, the page, the plot, the
// reasons a file is refused), in Russian and English, from one table: a message added once is worded
// in both languages. The command-line tools word them in English.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CountWords.h"

namespace varek {

enum class MessageId : uint16_t {
#define VAREK_MESSAGE(id, key, russian, english) id,
#include "MessageList.h"
#undef VAREK_MESSAGE
  Count_
};

struct MessageText {
  MessageId id;
  const char* key;  // the page looks the text up by it
  const char* russian;
  const char* english;
};

// The whole table, in the order of the ids.
const std::vector<MessageText>& Messages();

// The text of `id` in the language, {1}, {2}, ... replaced by `args`.
std::string Message(MessageId id, bool english, std::initializer_list<std::string> args = {});

// An argument of a reason: a text, or a number with its count word, worded in the reason's language.
struct ReasonArg {
  ReasonArg(std::string plain) : text(std::move(plain)) {}  // NOLINT: a text is the usual argument
  ReasonArg(const char* plain) : text(plain) {}             // NOLINT
  ReasonArg(int64_t n, Noun counted) : count(n), noun(counted), isCount(true) {}
  static ReasonArg System(int error) {  // the reason of a failed system call (its errno)
    ReasonArg arg("");
    arg.systemError = error;
    return arg;
  }
  std::string text;
  int64_t count = 0;
  Noun noun = Noun::Page;
  bool isCount = false;
  int systemError = 0;
};

// Why something failed, as a code with its arguments, worded by whoever shows it in its language.
// `inner` (at most one) stands for {r}: the reason inside, as "file: does not mount: why".
struct Reason {
  MessageId id = MessageId::Count_;  // Count_: nothing failed
  std::vector<ReasonArg> args;
  std::vector<Reason> inner;

  Reason() = default;
  Reason(MessageId message, std::vector<ReasonArg> arguments = {}, std::vector<Reason> within = {})
      : id(message), args(std::move(arguments)), inner(std::move(within)) {}
  explicit operator bool() const { return id != MessageId::Count_; }
};

std::string Word(const Reason& reason, bool english);

// At most `most` characters of `text` (UTF-8, cut between characters), with "..." when cut: what a
// message quotes of a text the user gave, however long it is.
std::string Excerpt(const std::string& text, size_t most = 40);

// The reason of a failed system call with `error` (errno), as a text argument in the language.
std::string SystemErrorText(int error, bool english);

}  // namespace varek
