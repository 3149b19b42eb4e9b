// SPDX-License-Identifier: GPL-3.0-or-later
// The user's guide shows what the instrument shows: every step of docs/guide/*.steps is played from
// power-on on a fresh image in both languages, and the display row the step names must read as the
// step says. A step that reads the distance of one of the line's events reads it within two columns
// of the range from where the line file puts that event. Every screen text a step's paragraph quotes
// is on one of the screens the step passes (the last one, or one where it presses F). Both guides
// show the picture of every step; chapter 9 reads every kind of fault practice may ask a learner to
// name. The pictures of the line kinds are current.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "line/LineDescription.h"
#include "line/LineFile.h"
#include "PracticeTexts.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

struct GuideStep {
  std::string section, name, keys;
  std::string line;  // the training line connected, a file of resources/lines; empty: the factory line
  int row = 0;
  std::string shows[2];  // Russian, English
  int input = 0, event = 0;  // the event whose distance row 7 reads: 1-based input and file order; 0: none
};

const char* const kLanguages[2] = {"ru", "en"};

// The file of a step's line.
std::string LinePath(const std::string& line) {
  return VAREK_LINES_DIR "/" + (line.empty() ? std::string("factory.toml") : line);
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<GuideStep> ReadSteps() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(VAREK_GUIDE_DIR "/guide"))
    if (entry.path().extension() == ".steps") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<GuideStep> steps;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string connected;
    for (std::string line; std::getline(in, line);) {
      if (Trim(line).empty() || Trim(line)[0] == '#') continue;
      if (Trim(line).rfind("line:", 0) == 0) {
        connected = Trim(Trim(line).substr(5));
        continue;
      }
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '|');) fields.push_back(Trim(field));
      EXPECT_TRUE(fields.size() == 5 || fields.size() == 6) << file << ": " << line;
      if (fields.size() != 5 && fields.size() != 6) continue;
      GuideStep step{file.stem().string(), fields[0], fields[1], connected, std::stoi(fields[2]), {fields[3], fields[4]}};
      std::smatch event;
      if (fields.size() == 6) {
        const bool named = std::regex_match(fields[5], event, std::regex(R"(input([12]) ([1-9][0-9]?))"));
        EXPECT_TRUE(named) << file << ": the event is named as inputN M, not '" << fields[5] << "'";
        if (named) step.input = std::stoi(event[1]), step.event = std::stoi(event[2]);
      }
      steps.push_back(step);
    }
  }
  return steps;
}

std::string TextOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string ReadGuide(int language) {
  return TextOf(std::string(VAREK_GUIDE_DIR) + (language == 0 ? "/guide.md" : "/guide.en.md"));
}

std::string PictureOf(int language, const GuideStep& step) {
  return "guide/pictures/" + std::string(kLanguages[language]) + "/" + step.section + "-" + step.name + ".png";
}

// Plays key scripts on fresh images and keeps what the display shows, so that a screen several steps
// pass through is played once.
class Player {
 public:
  Player() {
    for (int language = 0; language < 2; ++language) {
      const fs::path image = scratch_.path() / (std::string(kLanguages[language]) + ".bin");
      const std::string create = "'" VAREK_DISK "' create '" + image.string() + "' --size 32K --language " +
                                 kLanguages[language] + " >/dev/null";
      created_ = created_ && std::system(create.c_str()) == 0;
    }
  }
  bool Created() const { return created_; }

  // The display's text after `keys`, one row a line; empty when the simulator failed.
  const std::string& Screen(int language, const std::string& line, const std::string& keys) {
    const std::string key = std::to_string(language) + "|" + line + "|" + keys;
    const auto known = screens_.find(key);
    if (known != screens_.end()) return known->second;
    const fs::path run = scratch_.path() / "run";
    fs::remove_all(run);
    fs::create_directories(run);
    fs::copy_file(scratch_.path() / (std::string(kLanguages[language]) + ".bin"), run / "eeprom.bin");
    const std::string connect = line.empty() ? "" : " --line '" + LinePath(line) + "'";
    const fs::path out = scratch_.path() / "out.txt";
    const std::string play = "'" VAREK_SIM "' --dir '" + run.string() + "'" + connect + " --keys '" + keys +
                             "' --text >'" + out.string() + "' 2>/dev/null";
    return screens_[key] = std::system(play.c_str()) == 0 ? TextOf(out) : std::string();
  }

 private:
  TempDirectory scratch_;
  bool created_ = true;
  std::map<std::string, std::string> screens_;
};

std::string RowOf(const std::string& screen, int row) {
  std::istringstream shown(screen);
  std::string text;
  for (int r = 0; r <= row; ++r) std::getline(shown, text);
  return text;
}

// The number after `label` in `text` ("L= 231.254m" gives 231.254); NaN when there is none.
double NumberAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

TEST(Guide, EveryStepShowsWhatItsTextSays) {
  const std::vector<GuideStep> steps = ReadSteps();
  ASSERT_GE(steps.size(), 20u);
  Player player;
  ASSERT_TRUE(player.Created());
  for (int language = 0; language < 2; ++language) {
    const std::string guide = ReadGuide(language);
    for (const GuideStep& step : steps) {
      const std::string where = step.section + " / " + step.name + " (" + kLanguages[language] + ")";
      const std::string& screen = player.Screen(language, step.line, step.keys);
      ASSERT_FALSE(screen.empty()) << where << ": varek-sim failed";
      const std::string row = RowOf(screen, step.row);
      EXPECT_NE(row.find(step.shows[language]), std::string::npos)
          << "guide step " << where << ": row " << step.row << " reads '" << row << "', the guide says '"
          << step.shows[language] << "'";
      const std::string picture = PictureOf(language, step);
      EXPECT_NE(guide.find(picture), std::string::npos) << "the guide does not show " << picture;
      EXPECT_TRUE(fs::exists(std::string(VAREK_GUIDE_DIR) + "/" + picture)) << picture << " is missing";
    }
  }
}

// A lesson can teach a wrong distance only if the reading misses the event it names: the reading must
// lie within two columns of the range from the event's place in the line file.
TEST(Guide, EveryDistanceALessonReadsIsTheEventItNames) {
  Player player;
  ASSERT_TRUE(player.Created());
  int checked = 0;
  for (const GuideStep& step : ReadSteps()) {
    if (step.event == 0) continue;
    LineFile file;
    std::string error;
    ASSERT_TRUE(ReadLineFile(LinePath(step.line), file, error)) << error;
    const InputLine& input = file.Line.Inputs[step.input - 1];
    ASSERT_LT(static_cast<uint32_t>(step.event), input.Count) << step.section << " / " << step.name;
    const double metres = (input.Events[step.event].Start - kDistanceZeroTime) * LineMetresPerUnit(500);
    for (int language = 0; language < 2; ++language) {
      const std::string status = RowOf(player.Screen(language, step.line, step.keys), 7);
      const double reading = NumberAfter(status, "L=");
      const double range = NumberAfter(status, language == 0 ? "D=" : "R=");
      ASSERT_FALSE(std::isnan(reading) || std::isnan(range)) << step.name << ": the status line reads '" << status << "'";
      EXPECT_LE(std::fabs(reading - metres), 2 * range / 128)
          << "guide step " << step.section << " / " << step.name << " (" << kLanguages[language] << ") reads "
          << reading << " m at range " << range << " m; the event lies at " << metres << " m";
      ++checked;
    }
  }
  EXPECT_GE(checked, 4);
}

// Practice asks a learner to name a fault from a list; chapter 9 must have taught every kind on it: a
// step of its own that reads an event of that kind, whose picture both guides show.
TEST(Guide, ChapterNineReadsEveryKindALearnerMayName) {
  std::vector<EventKind> read;
  for (const GuideStep& step : ReadSteps()) {
    if (step.section != "09-reading" || step.event == 0) continue;
    LineFile file;
    std::string error;
    ASSERT_TRUE(ReadLineFile(LinePath(step.line), file, error)) << error;
    const InputDescription& input = file.Description.Inputs[step.input - 1];
    ASSERT_LE(static_cast<uint32_t>(step.event), input.Count) << step.name;
    read.push_back(input.Events[step.event - 1].Kind);
  }
  for (const EventKind kind : practice::kNamedKinds)
    EXPECT_NE(std::find(read.begin(), read.end(), kind), read.end())
        << "chapter 9 reads no " << EventKindName(kind) << ", which practice may ask a learner to name";
}

// The quoted texts of a step: «…» in the Russian guide, "…" in the English one, for every numbered
// item that shows a step's picture.
std::map<std::string, std::vector<std::string>> QuotesByPicture(const std::string& guide, int language) {
  std::map<std::string, std::vector<std::string>> quotes;
  // A step: "N. " and its text, its further lines indented by three blanks, up to its picture.
  const std::regex item(R"re((?:^|\n)\d+\. ((?:[^\n]*\n(?:   |\n))*?)   !\[[^\]]*\]\((guide/pictures/[^)]+\.png)\))re");
  const std::regex quoted(language == 0 ? R"re(«([^»]+)»)re" : R"re("([^"]+)")re");
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), item); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1].str();
    for (auto q = std::sregex_iterator(text.begin(), text.end(), quoted); q != std::sregex_iterator(); ++q)
      quotes[(*it)[2].str()].push_back((*q)[1].str());
  }
  return quotes;
}

// The screens a step passes: the one before each press of F, and the last.
std::vector<std::string> KeysBeforeEachF(const std::string& keys) {
  std::vector<std::string> prefixes;
  std::istringstream tokens(keys);
  std::string played;
  for (std::string token; tokens >> token;) {
    if (token == "F" && !played.empty()) prefixes.push_back(played);
    played += (played.empty() ? "" : " ") + token;
  }
  prefixes.push_back(played);
  return prefixes;
}

TEST(Guide, EveryScreenTextAStepQuotesIsOnItsScreens) {
  const std::vector<GuideStep> steps = ReadSteps();
  Player player;
  ASSERT_TRUE(player.Created());
  int checked = 0;
  for (int language = 0; language < 2; ++language) {
    const auto quotes = QuotesByPicture(ReadGuide(language), language);
    for (const GuideStep& step : steps) {
      const auto found = quotes.find(PictureOf(language, step));
      if (found == quotes.end()) continue;
      const std::vector<std::string> passed = KeysBeforeEachF(step.keys);
      for (const std::string& quote : found->second) {
        // The last screen first: most quotes are there, and the others need more runs.
        bool shown = false;
        for (auto keys = passed.rbegin(); keys != passed.rend() && !shown; ++keys)
          shown = player.Screen(language, step.line, *keys).find(quote) != std::string::npos;
        EXPECT_TRUE(shown) << "guide step " << step.section << " / " << step.name << " (" << kLanguages[language]
                           << ") quotes '" << quote << "', which none of its screens shows";
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 20);
}

// The text of every numbered item that shows a step's picture, by picture.
std::map<std::string, std::string> TextByPicture(const std::string& guide) {
  std::map<std::string, std::string> texts;
  const std::regex item(R"re((?:^|\n)\d+\. ((?:[^\n]*\n(?:   |\n))*?)   !\[[^\]]*\]\((guide/pictures/[^)]+\.png)\))re");
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), item); it != std::sregex_iterator(); ++it)
    texts[(*it)[2].str()] = (*it)[1].str();
  return texts;
}

// The keys of a script one by one ("L*2 F" -> L L F), ticks left out.
std::vector<std::string> Presses(const std::string& keys) {
  std::vector<std::string> presses;
  std::istringstream tokens(keys);
  for (std::string token; tokens >> token;) {
    const size_t star = token.find('*');
    const std::string key = token.substr(0, star);
    if (key != "L" && key != "R" && key != "F") continue;
    for (int n = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1)); n > 0; --n) presses.push_back(key);
  }
  return presses;
}

// A step that gives its keys in parentheses ("go to "Exit" (**−**)", "Yes (**−**, then **F**)", "(**+**
// twice)") presses exactly those, in that order, each as many times in a row as named, the first of
// them where the step first presses that key. The keys of a step are those it presses after the step
// before it, and those of the step after it (a step may show the question its text answers).
TEST(Guide, TheKeysAStepGivesInParenthesesAreTheKeysItPresses) {
  const std::vector<GuideStep> steps = ReadSteps();
  int checked = 0;
  for (int language = 0; language < 2; ++language) {
    const auto texts = TextByPicture(ReadGuide(language));
    const std::string then = language == 0 ? ", затем " : ", then ";
    const std::string twice = language == 0 ? " дважды" : " twice";
    const std::regex group("\\((\\*\\*[^()]*)\\)");
    for (size_t i = 1; i < steps.size(); ++i) {
      const GuideStep& step = steps[i];
      const GuideStep& before = steps[i - 1];
      const auto found = texts.find(PictureOf(language, step));
      if (found == texts.end() || before.section != step.section || step.keys.rfind(before.keys + " ", 0) != 0) continue;
      const std::string& text = found->second;
      // A step may end on the screen its last keys answer: those are the next step's first.
      std::string played = step.keys;
      if (i + 1 < steps.size() && steps[i + 1].section == step.section && steps[i + 1].keys.rfind(step.keys + " ", 0) == 0)
        played = steps[i + 1].keys;
      const std::vector<std::string> presses = Presses(played.substr(before.keys.size()));
      size_t from = 0;
      for (auto g = std::sregex_iterator(text.begin(), text.end(), group); g != std::sregex_iterator(); ++g) {
        // The keys of the group, each as often as named: "**−**, then **F**" -> L F.
        std::vector<std::string> keys;
        bool plain = true;
        std::string rest = (*g)[1];
        while (plain && !rest.empty()) {
          std::smatch key;
          plain = std::regex_search(rest, key, std::regex("^\\*\\*(−|\\+|F)\\*\\*")) ;
          if (!plain) break;
          const std::string name = key[1] == "−" ? "L" : key[1] == "+" ? "R" : "F";
          rest = key.suffix();
          const bool two = rest.rfind(twice, 0) == 0;
          if (two) rest = rest.substr(twice.size());
          keys.insert(keys.end(), two ? 2 : 1, name);
          if (rest.rfind(then, 0) == 0) rest = rest.substr(then.size());
          else plain = rest.empty();
        }
        if (!plain || keys.empty()) continue;
        // Where the keys are pressed, as exact runs; the first group at the step's first press of its key.
        auto exact = [&](size_t at) {
          if (at + keys.size() > presses.size()) return false;
          if (!std::equal(keys.begin(), keys.end(), presses.begin() + long(at))) return false;
          // A key alone is a count ("(**−**)": once); after a sequence the same key may come again.
          const bool alone = std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return k == keys.front(); });
          return (at == 0 || presses[at - 1] != keys.front()) &&
                 (!alone || at + keys.size() == presses.size() || presses[at + keys.size()] != keys.back());
        };
        size_t at = from;
        if (from == 0) {
          at = size_t(std::find(presses.begin(), presses.end(), keys.front()) - presses.begin());
          if (!exact(at)) at = presses.size();
        } else {
          while (at < presses.size() && !exact(at)) ++at;
        }
        EXPECT_LT(at, presses.size()) << "guide step " << step.section << " / " << step.name << " ("
                                      << kLanguages[language] << ") gives the keys (" << (*g)[1]
                                      << "), which it does not press so";
        from = at + keys.size();
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 4);
}

// The reference page of the line kinds (docs/lines.md) shows what the instrument shows: every picture of
// docs/lines/pictures.list is taken again by varek-sim and must equal the stored one byte for byte, the
// page shows every picture, and it describes every kind a line file takes.
TEST(LinePictures, ThePageShowsEveryKindAsTheInstrumentShowsIt) {
  const std::string page = TextOf(VAREK_GUIDE_DIR "/lines.md");
  for (uint32_t k = 0; k < kEventKindCount; ++k) {
    if (static_cast<EventKind>(k) == EventKind::Reflection) continue;
    EXPECT_NE(page.find("`" + std::string(EventKindName(static_cast<EventKind>(k))) + "`"), std::string::npos)
        << EventKindName(static_cast<EventKind>(k));
  }
  TempDirectory scratch;
  const fs::path image = scratch.path() / "en.bin";
  ASSERT_EQ(std::system(("'" VAREK_DISK "' create '" + image.string() + "' --size 32K --language en >/dev/null").c_str()), 0);
  std::ifstream list(VAREK_GUIDE_DIR "/lines/pictures.list");
  int pictures = 0;
  for (std::string line; std::getline(list, line);) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '|');) fields.push_back(Trim(field));
    ASSERT_EQ(fields.size(), 3u) << line;
    const std::string& name = fields[0];
    const fs::path run = scratch.path() / "run";
    fs::remove_all(run);
    fs::create_directories(run);
    fs::copy_file(image, run / "eeprom.bin");
    const fs::path taken = scratch.path() / (name + ".png");
    const std::string play = "'" VAREK_SIM "' --dir '" + run.string() + "' --line '" VAREK_LINES_DIR "/" + fields[1] +
                             "' --keys '" + fields[2] + "' --png '" + taken.string() + "' --png-scale 4 2>/dev/null";
    ASSERT_EQ(std::system(play.c_str()), 0) << name;
    const std::string stored = "lines/pictures/" + name + ".png";
    EXPECT_TRUE(TextOf(taken) == TextOf(std::string(VAREK_GUIDE_DIR) + "/" + stored))
        << stored << " is not what the instrument shows now: bash scripts/line-pictures.sh";
    EXPECT_NE(page.find("](" + stored + ")"), std::string::npos) << "the page does not show " << stored;
    ++pictures;
  }
  EXPECT_GE(pictures, 9);
}

}  // namespace
}  // namespace varek
