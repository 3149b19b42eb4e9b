// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of messages and the count words: every text in both languages with the same
// arguments, reasons worded in either language, and count words agreeing with their numbers.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "CountWords.h"
#include "Messages.h"

namespace varek {
namespace {

// Collects the three-character pieces made of an opening brace, one character and a closing brace,
// such as {0}. A set drops order and repeats, so a translation may move an argument or name it
// twice and still compare equal. A longer piece such as {10} is passed over.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  // The bound keeps text[at + 2] inside the string. The search resumes one character on, so in
  // "{{0}" the first brace fails and the second still gives {0}.
  for (size_t at = text.find('{'); at != std::string::npos && at + 2 < text.size(); at = text.find('{', at + 1))
    if (text[at + 2] == '}') found.insert(text.substr(at, 3));
  return found;
}

TEST(Messages, EveryMessageIsWordedInBothLanguagesWithTheSameArgumentsAndItsOwnKey) {
  std::set<std::string> keys;
  for (size_t i = 0; i < Messages().size(); ++i) {
    const MessageText& text = Messages()[i];
    // The table's rows must stand in the order of the MessageId numbers: a row put in the wrong
    // place fails here, and so do the rows it shifts.
    EXPECT_EQ(static_cast<size_t>(text.id), i);
    EXPECT_TRUE(keys.insert(text.key).second) << "key used twice: " << text.key;
    EXPECT_FALSE(std::string(text.russian).empty()) << text.key;
    EXPECT_FALSE(std::string(text.english).empty()) << text.key;
    EXPECT_EQ(Placeholders(text.russian), Placeholders(text.english)) << text.key;
  }
}

TEST(Messages, AReasonIsWordedInTheLanguageAskedWithItsCountsAndTheReasonInside) {
  // The inner reason is worded in the same language as the outer one and follows it after a colon.
  const Reason mount(MessageId::DoesNotMount, {"eeprom.bin"}, {Reason(MessageId::MountBadSignature)});
  EXPECT_EQ(Word(mount, true), "eeprom.bin: does not mount: the signature is wrong: this is not a memory image");
  EXPECT_EQ(Word(mount, false), "eeprom.bin: не монтируется: неверная сигнатура: это не образ памяти");
  // A count travels with its noun, so the wording itself picks "1 byte" or "1 байт". Only the
  // start of the text is compared, and the rest may change freely.
  const Reason small(MessageId::ImageTooSmall, {"x.bin", ReasonArg(1, Noun::Byte)});
  EXPECT_TRUE(Word(small, true).starts_with("x.bin: wrong size: 1 byte;")) << Word(small, true);
  EXPECT_TRUE(Word(small, false).starts_with("x.bin: неверный размер: 1 байт;")) << Word(small, false);
  const Reason system(MessageId::CannotReadFile, {"a.toml", ReasonArg::System(EACCES)});
  EXPECT_EQ(Word(system, true), "a.toml: cannot be read: permission denied");
  EXPECT_EQ(Word(system, false), "a.toml: не читается: нет доступа");
  // A default-made Reason words to an empty text, not to the first message of the table.
  EXPECT_EQ(Word(Reason(), true), "");
}

TEST(CountWords, AgreeWithTheirNumbersInBothLanguages) {
  struct Case {
    int64_t count;
    Noun noun;
    const char* english;
    const char* russian;
  };
  // English takes the singular for 1 alone, so 0 and 21 are plural. Russian goes by the last
  // digit: 1 takes the first form, 2 to 4 the second, the rest the third, except that 11 to 14
  // take the third. Hence 21 reads "запись", but 111 reads "записей". In a noun of two words both
  // may change, as 1 and 5 trace records show.
  const Case cases[] = {
      {0, Noun::Record, "0 records", "0 записей"},       {1, Noun::Record, "1 record", "1 запись"},
      {2, Noun::Record, "2 records", "2 записи"},        {4, Noun::Record, "4 records", "4 записи"},
      {5, Noun::Record, "5 records", "5 записей"},       {11, Noun::Record, "11 records", "11 записей"},
      {12, Noun::Record, "12 records", "12 записей"},    {14, Noun::Record, "14 records", "14 записей"},
      {21, Noun::Record, "21 records", "21 запись"},     {22, Noun::Record, "22 records", "22 записи"},
      {111, Noun::Record, "111 records", "111 записей"}, {101, Noun::Page, "101 pages", "101 страница"},
      {1, Noun::Page, "1 page", "1 страница"},           {3, Noun::Page, "3 pages", "3 страницы"},
      {1, Noun::Sweep, "1 sweep", "1 накопление"},       {1, Noun::CableEntry, "1 cable entry", "1 кабель"},
      {2, Noun::CableEntry, "2 cable entries", "2 кабеля"}, {1, Noun::TraceRecord, "1 trace record", "1 запись рефлектограммы"},
      {5, Noun::TraceRecord, "5 trace records", "5 записей рефлектограмм"}, {32768, Noun::Byte, "32768 bytes", "32768 байт"},
      {1, Noun::Problem, "1 problem", "1 неполадка"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Counted(c.count, c.noun, true), c.english);
    EXPECT_EQ(Counted(c.count, c.noun, false), c.russian);
  }
}

}  // namespace
}  // namespace varek
