// The user's guide shows what the instrument shows: every step of docs/guide/*.steps is played from
// power-on on a fresh image in both languages, and the display row the step names must read as the
// step says. Both guides show the picture of every step. The pictures of the line kinds are current.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "line/LineDescription.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

struct GuideStep {
  std::string section, name, keys;
  std::string line;  // the training line connected, a file of resources/lines; empty: the factory line
  int row = 0;
  std::string shows[2];  // Russian, English
};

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
      EXPECT_EQ(fields.size(), 5u) << file << ": " << line;
      if (fields.size() != 5) continue;
      steps.push_back(
          {file.stem().string(), fields[0], fields[1], connected, std::stoi(fields[2]), {fields[3], fields[4]}});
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

TEST(Guide, EveryStepShowsWhatItsTextSays) {
  const std::vector<GuideStep> steps = ReadSteps();
  ASSERT_GE(steps.size(), 20u);
  TempDirectory scratch;
  const char* languages[2] = {"ru", "en"};
  for (int language = 0; language < 2; ++language) {
    const fs::path image = scratch.path() / (std::string(languages[language]) + ".bin");
    const std::string create = "'" VAREK_DISK "' create '" + image.string() + "' --size 32K --language " +
                               languages[language] + " >/dev/null";
    ASSERT_EQ(std::system(create.c_str()), 0);
    const std::string guide = TextOf(std::string(VAREK_GUIDE_DIR) + (language == 0 ? "/guide.md" : "/guide.en.md"));
    for (const GuideStep& step : steps) {
      const std::string where = step.section + " / " + step.name + " (" + languages[language] + ")";
      const fs::path run = scratch.path() / "run";
      fs::remove_all(run);
      fs::create_directories(run);
      fs::copy_file(image, run / "eeprom.bin");
      const std::string line = step.line.empty() ? "" : " --line '" VAREK_LINES_DIR "/" + step.line + "'";
      const std::string play = "'" VAREK_SIM "' --dir '" + run.string() + "'" + line + " --keys '" + step.keys +
                               "' --text >'" + (scratch.path() / "out.txt").string() + "' 2>/dev/null";
      ASSERT_EQ(std::system(play.c_str()), 0) << where;
      std::istringstream shown(TextOf(scratch.path() / "out.txt"));
      std::string row;
      for (int r = 0; r <= step.row; ++r) std::getline(shown, row);
      EXPECT_NE(row.find(step.shows[language]), std::string::npos)
          << "guide step " << where << ": row " << step.row << " reads '" << row << "', the guide says '"
          << step.shows[language] << "'";
      const std::string picture = "guide/pictures/" + std::string(languages[language]) + "/" + step.section + "-" +
                                  step.name + ".png";
      EXPECT_NE(guide.find(picture), std::string::npos) << "the guide does not show " << picture;
      EXPECT_TRUE(fs::exists(std::string(VAREK_GUIDE_DIR) + "/" + picture)) << picture << " is missing";
    }
  }
}

// The reference page of the line kinds (docs/lines.md) shows what the instrument shows: every picture of
// docs/lines/pictures.list is taken again by varek-sim and must equal the stored one byte for byte, the
// page shows every picture, and it describes every kind a line file takes.
TEST(LinePictures, ThePageShowsEveryKindAsTheInstrumentShowsIt) {
  const std::string page = TextOf(VAREK_GUIDE_DIR "/lines.md");
  for (uint32_t k = 0; k < kEventKindCount; ++k)
    if (static_cast<EventKind>(k) != EventKind::Reflection)
      EXPECT_NE(page.find("`" + std::string(EventKindName(static_cast<EventKind>(k))) + "`"), std::string::npos)
          << EventKindName(static_cast<EventKind>(k));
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
