// SPDX-License-Identifier: GPL-3.0-or-later
// varek-disk report and cable: the cable test report as a one-page PDF whose text says the record,
// the VOP, the range and the cursors in the image's language; cables from the library or by hand
// put into the image's cable table as the instrument's "Save to table" does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DiskCommands.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "OemText.h"
#include "support/StoredTraces.h"
#include "support/TempDirectory.h"

namespace varek {
namespace {

namespace fs = std::filesystem;
using test::TraceFixture;

// A file that cannot be opened gives an empty string rather than an error, so a missing file shows
// up in the caller's comparison. Binary mode keeps every byte as stored, which the
// before-and-after comparison of the image relies on.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// What a PDF reader finds in the file: its text (pdftotext) and its page facts (pdfinfo).
std::string PdfOutput(const char* program, const fs::path& pdf, const fs::path& folder) {
  // Each call writes the same said.txt, so the text is read back before another call replaces it.
  const fs::path text = folder / "said.txt";
  // pdftotext takes its output file as a second argument, while pdfinfo prints to standard output
  // and has to be redirected. The quotes keep a path with spaces in one piece for the shell.
  const std::string command = std::string(program) + " '" + pdf.string() + "' " +
                              (std::string(program) == "pdftotext" ? "'" + text.string() + "'" : "> '" + text.string() + "'");
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns a string. The status is also nonzero when the program is not installed.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return Contents(text);
}

class ReportCommand : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::WriteImageWithTraces(image, {{"LINE 7", test::DefaultBlock(), 2, {}}}));
  }
  int Run(std::vector<std::string> args) {
    // Both streams are emptied before the command runs, so a test that needs the output of one
    // command must look at it before it runs the next.
    out.str(""), err.str("");
    return RunDiskTool(args, out, err);
  }

  // The directory must stay declared before image and pdf: members are initialised in the order of
  // declaration, and both paths are built from it.
  TempDirectory directory;
  std::string image = (directory.path() / "eeprom.bin").string();
  fs::path pdf = directory.path() / "r.pdf";
  std::ostringstream out, err;
};

#ifdef VAREK_DISK_PLOTS
TEST_F(ReportCommand, AOnePagePdfSaysTheRecordVopRangeAndCursorsInTheImagesLanguage) {
  const std::string before = Contents(image);
  // No --language is given here, so the Russian words looked for below must come from the language
  // set in the image; paper is not given either, and A4 is what the page facts must then show.
  ASSERT_EQ(Run({"report", image, "--record", "1", "--out", pdf.string(), "--notes", "Барабан 3"}), 0) << err.str();
  EXPECT_EQ(out.str(), "record 1 (LINE 7): " + pdf.string() + "\n");
  EXPECT_EQ(Contents(image), before);  // only read
  const std::string russian = PdfOutput("pdftotext", pdf, directory.path());
  // The defaults: range 17 at Vop 500 is 200 m; the measuring cursor 65536 units from the zero one.
  for (const char* said : {"Протокол измерения кабеля", "LINE 7", "VOP", "0.667 (K 1.500)", "Диапазон", "200.00 м",
                           "100.002", "Измерительный", "Нулевой", "Примечания", "Барабан 3"})
    EXPECT_NE(russian.find(said), std::string::npos) << said << " in\n" << russian;
  const std::string info = PdfOutput("pdfinfo", pdf, directory.path());
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;

  // English on Letter, the distances read at a library cable's VOP (RG-58, 0.66: 99.011 m).
  ASSERT_EQ(Run({"report", image, "--record", "1", "--out", pdf.string(), "--language", "en", "--paper", "Letter",
                 "--cable", "RG-58"}),
            0)
      << err.str();
  // Another VOP rescales the distances by the ratio of the K values: the stored 200 m at K 1.500
  // becomes 200 * 1.500 / 1.515 = 198.02 m at RG-58's K 1.515. The stored VOP must still be named
  // beside the chosen one.
  const std::string english = PdfOutput("pdftotext", pdf, directory.path());
  for (const char* said : {"Cable test report", "Range", "198.02 m", "0.660 (K 1.515), RG-58 (solid PE)", "99.011",
                           "VOP when stored"})
    EXPECT_NE(english.find(said), std::string::npos) << said << " in\n" << english;
  EXPECT_NE(PdfOutput("pdfinfo", pdf, directory.path()).find("612 x 792 pts (letter)"), std::string::npos);
}
#endif

TEST_F(ReportCommand, RefusesWhatCannotBeReported) {
  // Status 2 is for arguments that are wrong in themselves, such as a missing --record or a VOP of
  // 1.2; status 1 is for a well-formed command that this image or output path rules out.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{"report", image, "--record", "2"}, 1, "there is no record 2"},
      {{"report", image}, 2, "--record is required"},
      {{"report", image, "--record", "1", "--vop", "0.7", "--cable", "RG-58"}, 2, "give either --vop F or --cable NAME"},
      {{"report", image, "--record", "1", "--cable", "RG-99"}, 2, "is no cable of the library"},
      {{"report", image, "--record", "1", "--vop", "1.2"}, 2, "1.2"},
      {{"report", image, "--record", "1", "--out", image}, 1, "is the image"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args.back() << ": " << err.str();
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
}

TEST_F(ReportCommand, CablesFromTheLibraryOrByHandGoIntoTheCableTable) {
  // Vop holds the thousandths of K above 1, and K is 1 / VOP: 0.660 gives K 1.515 and Vop 515, and
  // 0.641 given by hand gives K 1.560 and Vop 560.
  ASSERT_EQ(Run({"cable", "add", image, "--cable", "RG-58"}), 0) << err.str();
  EXPECT_EQ(out.str(), image + ": added cable RG-58, VOP 0.660 (Vop 515)\n");
  ASSERT_EQ(Run({"cable", "add", image, "--cable", "Телефонная пара 0,4 мм, гидрофобная"}), 0) << err.str();
  ASSERT_EQ(Run({"cable", "add", image, "--name", "БАРАБАН 3", "--vop", "0.641"}), 0) << err.str();
  StoredImage stored;
  std::string error;
  ASSERT_FALSE(stored.Open(image, error)) << error;
  const Instrument& ins = stored.ins();
  ASSERT_EQ(ins.RootPage.CableCount, 3);
  // Entries stay in the order they were added. The telephone pair was asked for by its long
  // description but must be stored under the short name TEL 0.4 GEL.
  const struct {
    const char* name;
    uint16_t vop;
  } expected[] = {{"RG-58", 515}, {"TEL 0.4 GEL", 613}, {"БАРАБАН 3", 560}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RecordNameUtf8(ins.CableTable[i].Name), expected[i].name);
    EXPECT_EQ(ins.CableTable[i].Vop, expected[i].vop);
  }
  EXPECT_EQ(Run({"cable", "library"}), 0);
  EXPECT_NE(out.str().find("RG-58             0.66    515  RG-58 (solid PE)\n"), std::string::npos) << out.str();

  // A cable is either a library name alone or a text together with a VOP; half of the second form,
  // or both forms at once, is refused. The name abc fails for its characters although its VOP is
  // valid.
  const struct {
    std::vector<std::string> args;
    const char* said;
  } refused[] = {
      {{"cable", "add", image}, "give either --cable NAME or --name TEXT with --vop F"},
      {{"cable", "add", image, "--name", "A"}, "give either --cable NAME or --name TEXT with --vop F"},
      {{"cable", "add", image, "--cable", "RG-58", "--name", "A", "--vop", "0.5"}, "give either"},
      {{"cable", "add", image, "--name", "abc", "--vop", "0.5"}, "cannot be in a name"},
      {{"cable"}, "cable"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Run(c.args), 2) << err.str();
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
  // As on the instrument, 63 entries fill the table.
  for (int i = 3; i < 63; ++i) ASSERT_EQ(Run({"cable", "add", image, "--cable", "PE"}), 0) << i << err.str();
  // The three entries from the start and the 60 just added make 63. Had one of the refused
  // commands above left an entry behind, the table would have filled early and the loop would have
  // failed.
  EXPECT_EQ(Run({"cable", "add", image, "--cable", "PE"}), 1);
  EXPECT_NE(err.str().find("no room for a new entry in the cable table"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace varek
