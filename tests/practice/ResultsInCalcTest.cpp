// SPDX-License-Identifier: GPL-3.0-or-later
// The results CSV opened as an instructor opens it: LibreOffice Calc (headless) reads the English and
// the Russian file, under an English and a Russian desktop, and the cells are read back: the right
// columns, local times as dates, numbers as numbers, a typed formula as text.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ExerciseFile.h"
#include "PracticeSession.h"

namespace varek::practice {
namespace {

namespace fs = std::filesystem;

struct Cell {
  std::string type;  // "string", "float", "date", or "" for an empty cell
  std::string value;  // the number or date Calc holds, or the text shown
};

// The cells of the first sheet of a flat ODF spreadsheet, row by row (repeated cells expanded).
std::vector<std::vector<Cell>> ReadFods(const std::string& xml) {
  std::vector<std::vector<Cell>> rows;
  const std::regex row(R"(<table:table-row[^>]*>([\s\S]*?)</table:table-row>)");
  const std::regex cell(R"(<table:table-cell([^>]*?)(/>|>([\s\S]*?)</table:table-cell>))");
  const std::regex attribute(R"raw(([\w:-]+)="([^"]*)")raw");
  for (auto r = std::sregex_iterator(xml.begin(), xml.end(), row); r != std::sregex_iterator(); ++r) {
    rows.emplace_back();
    const std::string body = (*r)[1];
    for (auto c = std::sregex_iterator(body.begin(), body.end(), cell); c != std::sregex_iterator(); ++c) {
      Cell read;
      int repeated = 1;
      const std::string attributes = (*c)[1];
      for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a) {
        if ((*a)[1] == "office:value-type") read.type = (*a)[2];
        if ((*a)[1] == "office:value" || (*a)[1] == "office:date-value") read.value = (*a)[2];
        if ((*a)[1] == "table:number-columns-repeated") repeated = std::stoi((*a)[2]);
      }
      if (read.type == "string") {
        read.value = std::regex_replace(std::string((*c)[3]), std::regex("<[^>]+>"), "");
        read.value = std::regex_replace(read.value, std::regex("&apos;"), "'");
        read.value = std::regex_replace(read.value, std::regex("&quot;"), "\"");
        read.value = std::regex_replace(read.value, std::regex("&amp;"), "&");
        read.value = std::regex_replace(read.value, std::regex(R"(^\s+|\s+$)"), "");
      }
      for (int i = 0; i < std::min(repeated, 64); ++i) rows.back().push_back(read);
    }
  }
  return rows;
}

// Calc converts `csv` to flat ODF under the locale, reading it with the import language given
// (empty: the desktop's own). Empty when Calc cannot run.
std::string ThroughCalc(const fs::path& csv, const std::string& locale, const std::string& language) {
  const fs::path out = csv.parent_path() / (locale + language);
  const std::string command = "LC_ALL=" + locale + " LANG=" + locale + " timeout 180 soffice --headless " +
                              "-env:UserInstallation=file://" + (csv.parent_path() / "profile").string() +
                              " --convert-to fods --infilter=CSV:44,34,76,1,," + language + " --outdir '" +
                              out.string() + "' '" + csv.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(out / (csv.stem().string() + ".fods"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PracticeResultsInCalc, TheCellsReadBackInBothLanguagesAndBothDesktops) {
  if (std::system("command -v soffice >/dev/null") != 0) GTEST_SKIP() << "LibreOffice Calc is not installed";
  // An exam answered by a learner whose "name" is a formula: a distance with a decimal comma, a kind.
  ExerciseFile file;
  std::string error;
  ASSERT_TRUE(ParseExerciseFile("title_en = \"Test 1\"\ntitle_ru = \"Контрольная 1\"\nmode = \"exam\"\n"
                                "[[exercise]]\nlevel = 2\nseed = 17\n[[exercise]]\nlevel = 4\nseed = 7\n",
                                "exam.toml", file, error))
      << error;
  Session session;
  session.SetLearner("=HYPERLINK(\"http://example.org\")");
  session.OpenFile(file, 0);
  session.StartFromFile(0, file.Exercises[0].Made, 0);
  session.Answer(0, "600,5", "2027-01-04T20:54:39+03:00", 42000);
  session.StartFromFile(1, file.Exercises[1].Made, 50000);
  const std::vector<Question>& asked = file.Exercises[1].Made.Questions;
  const size_t kind = size_t(std::find_if(asked.begin(), asked.end(), [](const Question& q) {
                               return q.What == Ask::FaultKind;
                             }) - asked.begin());
  ASSERT_LT(kind, asked.size());
  session.Answer(kind, "series", "2027-01-04T20:55:10+03:00", 81000);

  char pattern[] = "/tmp/varek-calc-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  for (const bool english : {true, false}) {
    const fs::path csv = folder / (english ? "en.csv" : "ru.csv");
    std::ofstream(csv, std::ios::binary) << ResultsCsv(session.Records(), english);
    const std::vector<std::string>& names = ResultsColumns(english);
    // Under either desktop: the header and the texts in their columns, the times as dates; the
    // numbers as numbers where the import reads a decimal point (English, as the file says).
    for (const auto& [locale, language] : {std::pair<std::string, std::string>{"en_US.UTF-8", ""},
                                           {"ru_RU.UTF-8", "1033"}, {"ru_RU.UTF-8", ""}}) {
      SCOPED_TRACE((english ? "en.csv under " : "ru.csv under ") + locale + " " + language);
      const std::vector<std::vector<Cell>> rows = ReadFods(ThroughCalc(csv, locale, language));
      ASSERT_GE(rows.size(), 3u);
      for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(rows[0][i].value, names[i]);
      const std::vector<Cell>& first = rows[1];
      EXPECT_EQ(first[0].type, "date");
      EXPECT_EQ(first[0].value, "2027-01-04T20:54:39");
      EXPECT_EQ(first[1].value, "UTC+03:00");
      EXPECT_EQ(first[2].type, "string");
      EXPECT_EQ(first[2].value, "'=HYPERLINK(\"http://example.org\")");
      EXPECT_EQ(first[4].value, english ? "exam" : "контрольная");
      EXPECT_EQ(rows[2][9].value, english ? "bad joint (series resistance)" : "плохой контакт в жиле");
      if (language.empty() && locale.rfind("ru", 0) == 0) continue;
      EXPECT_EQ(first[9].type, "float");
      EXPECT_EQ(first[9].value, "600.5");
      EXPECT_EQ(first[11].type, "float");
      EXPECT_EQ(first[13].value, "42");
      EXPECT_EQ(first[7].type, "float");
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace varek::practice
