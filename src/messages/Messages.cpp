// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include <locale.h>
#include <string.h>

#include <cerrno>
#include <string>

namespace varek {

const std::vector<MessageText>& Messages() {
  // Built once, on the first call. Entry indexes it by id, so the rows must keep the order of
  // MessageId.
  static const std::vector<MessageText> table = {
#define VAREK_MESSAGE(id, key, russian, english) {MessageId::id, key, russian, english},
#include "MessageList.h"
#undef VAREK_MESSAGE
  };
  return table;
}

namespace {

// A placeholder without a matching argument stays as written. Inserted text is not scanned again,
// so braces in a file name remain literal.
std::string Fill(const char* pattern, const std::vector<std::string>& args, const std::string* inner) {
  std::string out;
  for (const char* c = pattern; *c != '\0'; ++c) {
    if (c[0] == '{' && c[1] != '\0' && c[2] == '}') {
      if (c[1] >= '1' && c[1] <= '9' && static_cast<size_t>(c[1] - '1') < args.size()) {
        out += args[static_cast<size_t>(c[1] - '1')];
        c += 2;
        continue;
      }
      if (c[1] == 'r' && inner != nullptr) {
        out += *inner;
        c += 2;
        continue;
      }
    }
    out += *c;
  }
  return out;
}

const MessageText& Entry(MessageId id) { return Messages()[static_cast<size_t>(id)]; }

// The system's own wording of an error in the language asked for, never in the process's locale: the
// tools' sentences are English on a Russian desktop, and the window's Russian on an English one. The C
// locale words it in English; a Russian wording needs the Russian locale, English without it.
std::string SystemText(int error, bool english) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  static const locale_t russian = newlocale(LC_MESSAGES_MASK, "ru_RU.UTF-8", nullptr);
  const locale_t wording = english || russian == nullptr ? c : russian;
  if (wording == nullptr) return "error " + std::to_string(error);
  return strerror_l(error, wording);
}

}  // namespace

std::string Message(MessageId id, bool english, std::initializer_list<std::string> args) {
  const MessageText& text = Entry(id);
  return Fill(english ? text.english : text.russian, std::vector<std::string>(args), nullptr);
}

std::string Excerpt(const std::string& text, size_t most) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters++ == most) return text.substr(0, i) + "...";
  }
  return text;
}

std::string Word(const Reason& reason, bool english) {
  if (!reason) return {};
  const MessageText& text = Entry(reason.id);
  // Only the first inner reason is used; an empty reason ends the recursion.
  const std::string inner = reason.inner.empty() ? std::string() : Word(reason.inner.front(), english);
  std::vector<std::string> args;
  for (const ReasonArg& arg : reason.args)
    args.push_back(arg.isCount       ? Counted(arg.count, arg.noun, english)
                   : arg.systemError ? SystemErrorText(arg.systemError, english)
                                     : arg.text);
  return Fill(english ? text.english : text.russian, args, &inner);
}

std::string SystemErrorText(int error, bool english) {
  if (error == ENOENT) return Message(MessageId::NoSuchFileWord, english);
  if (error == EACCES || error == EPERM) return Message(MessageId::AccessDenied, english);
  if (error == EISDIR) return Message(MessageId::IsFolderWord, english);
  return SystemText(error, english);
}

}  // namespace varek
