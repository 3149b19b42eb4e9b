// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountWords.h"

namespace varek {
namespace {

// The forms of one noun that CountWord picks from; they point at string literals, so a returned
// word stays valid for the whole run.
struct NounForms {
  const char* one;
  const char* other;
  const char* russianOne;
  const char* russianFew;
  const char* russianMany;
};

// Rows stand in the order of Noun's enumerators, because CountWord uses the enumerator's value as
// the index.
constexpr NounForms kNouns[] = {
    {"page", "pages", "страница", "страницы", "страниц"},
    {"record", "records", "запись", "записи", "записей"},
    {"trace record", "trace records", "запись рефлектограммы", "записи рефлектограмм", "записей рефлектограмм"},
    {"cable entry", "cable entries", "кабель", "кабеля", "кабелей"},
    {"sweep", "sweeps", "накопление", "накопления", "накоплений"},
    {"sub-sample", "sub-samples", "отсчёт", "отсчёта", "отсчётов"},
    {"byte", "bytes", "байт", "байта", "байт"},
    {"event", "events", "событие", "события", "событий"},
    {"problem", "problems", "неполадка", "неполадки", "неполадок"},
    {"name", "names", "имя", "имени", "имён"},
    {"try", "tries", "попытка", "попытки", "попыток"},
    {"minute", "minutes", "минута", "минуты", "минут"},
};
// Catches a missing or extra row at compile time, but not two rows swapped.
static_assert(sizeof kNouns / sizeof kNouns[0] == static_cast<size_t>(Noun::Count_));

}  // namespace

const char* CountWord(int64_t count, Noun noun, bool english) {
  const NounForms& forms = kNouns[static_cast<size_t>(noun)];
  // Adding 1 before negating keeps the lowest int64_t from overflowing: -5 gives 4, then 5.
  const uint64_t n = count < 0 ? static_cast<uint64_t>(-(count + 1)) + 1 : static_cast<uint64_t>(count);
  if (english) return n == 1 ? forms.one : forms.other;
  const uint64_t tens = n % 100, units = n % 10;
  // Must precede the tests of the last digit: 111 has units 1 but takes the "many" form, while 21
  // passes on to "one".
  if (tens >= 11 && tens <= 14) return forms.russianMany;
  if (units == 1) return forms.russianOne;
  if (units >= 2 && units <= 4) return forms.russianFew;
  return forms.russianMany;
}

std::string Counted(int64_t count, Noun noun, bool english) {
  // The number keeps its sign while the word follows the magnitude: "-1 page".
  return std::to_string(count) + " " + CountWord(count, noun, english);
}

}  // namespace varek
