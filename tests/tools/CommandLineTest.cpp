// SPDX-License-Identifier: GPL-3.0-or-later
// The three programs' command lines as a user types them: what each prints first, on which stream,
// and the exit status. The window's row runs without any display.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "Version.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

namespace fs = std::filesystem;

#ifdef VAREK_WINDOW
// The path comes from the build, like those of the other two programs.
const char* const kWindow = VAREK_WINDOW_PROGRAM;
#else
// The rows that would use this path are left out by the same VAREK_WINDOW switch, so both
// conditions have to stay in step.
const char* const kWindow = "";  // a build without the window
#endif

// A missing or empty file gives an empty string, so the comparison in the test fails with a
// readable message. Later lines are not looked at.
std::string FirstLine(const fs::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// The rows share one folder and run in order, so a row can depend on what an earlier one left:
// "disk create x.bin" makes the image that the later export, list and rename rows name. Moving or
// removing a row can change the answers of those after it.
TEST(CommandLine, EachProgramAnswersItsCommandLineInOneLine) {
  test::TempFolder folder("varek-");
  const fs::path& dir = folder.path();
  // This text is 15 bytes long with its newline, and the "disk list short-300m.toml" row expects
  // that number, so the two change together. Each stream is a temporary that closes at the end of
  // its statement, so the files are complete before a program runs.
  std::ofstream(dir / "short-300m.toml") << "name = \"Short\"\n";
  // Its ending is neither .toml nor .bin, which is what the window's row with two files needs.
  std::ofstream(dir / "notes.txt") << "notes\n";
  // One byte is no memory image, yet the delete row expects the read-only message: the program has
  // to notice the permissions before it judges the contents.
  std::ofstream(dir / "readonly.bin") << "x";
  // The given permissions replace the old ones, so nobody keeps the write bit. The folder can
  // still be removed afterwards, since deleting a file needs write permission on its directory,
  // not on the file.
  fs::permissions(dir / "readonly.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A folder in the place of an image file, for the row that expects the hint to name a file
  // inside it.
  fs::create_directory(dir / "adir");
  struct Case {
    std::string command;  // run in the folder; "sim", "disk" and "window" stand for the programs
    int status;
    std::string first;    // the first line on standard output after 0, on standard error otherwise
  };
  // Taken from the version header, so a new version number needs no change in the rows.
  const std::string version = VAREK_VERSION;
  const Case cases[] = {
      {"sim --help", 0, "Powers the instrument on without a window, plays a key script on a virtual clock and prints what"},
      {"sim --version", 0, "varek-sim " + version},
      {"sim extra", 2, "varek-sim: unexpected argument 'extra'"},
      {"sim --colour", 2, "varek-sim: unexpected argument '--colour'"},
      {"sim --dir", 2, "varek-sim: --dir needs a value"},
      {"sim --png-scale 3", 2, "varek-sim: --png-scale needs --png"},
      {"sim --png lcd.png --png-scale 9", 2, "varek-sim: --png-scale: takes a scale from 1 to 8, not '9'"},
      {"sim --keys L --script x", 2, "varek-sim: give either --keys or --script, not both"},
      {"sim --line a.toml --line b.toml", 2, "varek-sim: give --line once"},
      {"sim --line missing.toml", 1, "varek-sim: missing.toml: cannot be read: no such file"},
      {"disk", 2, "varek-disk: give a command: create, check, list, export, report, cable, delete, rename or repair"},
      {"disk --help", 0, "Creates, checks, lists, exports and changes the instrument's memory images (\"eeprom.bin\")."},
      {"disk --version", 0, "varek-disk " + version},
      {"disk frob x.bin", 2, "varek-disk: unknown command 'frob'; the commands are create, check, list, export, report, cable, delete, rename or repair"},
      {"disk create --help", 0, "make a new, empty image"},
      {"disk --help create", 0, "make a new, empty image"},
      {"disk cable add --help", 0, "put a cable into the cable table"},
      {"disk cable library --help", 0, "list the built-in cable library"},
      {"disk create --version", 0, "varek-disk " + version},
      {"disk create", 2, "varek-disk create: FILE is required"},
      {"disk create adir", 1, "varek-disk: adir is a folder: name the image file in it, e.g. adir/eeprom.bin"},
      {"disk create x.bin", 0, "created x.bin: 32K, 127 disk pages, empty"},
      {"disk create x.bin --size 16K", 2, "varek-disk create: --size: takes 32K or 64K, not '16K'"},
      {"disk create x.bin --size 32K --language de", 2, "varek-disk create: --language: takes ru or en, not 'de'"},
      {"disk create x.bin --size 32k --language EN --force", 0, "created x.bin: 32K, 127 disk pages, empty"},
      {"disk export x.bin --record 1", 2,
       "varek-disk export: give --format csv, svg or png, or an --out file ending in .csv, .svg or .png"},
      {"disk export x.bin --record 1 --out r.svg", 1, "varek-disk: x.bin: there is no record 1: the image holds 0"},
      {"disk export x.bin --all --format csv --out short-300m.toml", 1,
       "varek-disk: short-300m.toml: is a file, not a folder: name a folder for --all"},
      {"disk rename x.bin --record 1 --name ''", 2, "varek-disk rename: --name: give a name of 1 to 14 characters"},
      {"disk delete readonly.bin --record 1", 1,
       "varek-disk: readonly.bin is read-only: make it writable (chmod u+w readonly.bin) to change it"},
      {"disk list x.bin --language en extra", 2, "varek-disk list: unexpected arguments: --language en extra"},
      {"disk list x.bin extra", 2, "varek-disk list: unexpected argument 'extra'"},
      {"disk list short-300m.toml", 1, "varek-disk: short-300m.toml: wrong size: 15 bytes; a memory image holds at least its 256-byte header page and its disk"},
      {"disk export x.bin --all --format csv --record 1", 2, "varek-disk export: give either --record or --all, not both"},
      {"disk export x.bin --record 0 --format csv", 2, "varek-disk export: --record: takes a position from 1 to 240, not '0'"},
      {"disk export x.bin --all --format pdf", 2, "varek-disk export: --format: takes csv, svg or png, not 'pdf'"},
      // A plot needs no display: the tool prints its own words only.
      {"disk export x.bin --all --format PNG", 0, "x.bin: no trace records"},
      {"disk delete x.bin", 2, "varek-disk delete: give either --record N or --cable N"},
      {"disk rename x.bin --record 1 --name A234567890123456", 2, "varek-disk rename: --name: a name has at most 14 characters"},
      {"disk rename x.bin --record 1 --name 'Line 7'", 2,
       "varek-disk rename: --name: 'i' cannot be in a name: the name editor offers Cyrillic and Latin capitals, digits, blank and - + . , x ( )"},
#ifdef VAREK_WINDOW
      {"window --help", 0, "The virtual instrument: the front panel of a portable digital time-domain reflectometer in a"},
      {"window --version", 0, "virtual-varek " + version},
      // A line file or an image given alone is taken (as a file manager gives it); here only the display is missing.
      {"window short-300m.toml", 1, "virtual-varek: the window needs a graphical session (X11 or Wayland) and found none here."},
      {"window readonly.bin", 1, "virtual-varek: the window needs a graphical session (X11 or Wayland) and found none here."},
      {"window short-300m.toml notes.txt", 2, "virtual-varek: 'notes.txt' is neither a line file (.toml) nor a memory image (.bin)"},
      {"window short-300m.toml short-300m.toml", 2, "virtual-varek: give one line file, not 'short-300m.toml' and 'short-300m.toml'"},
      {"window --bogus", 2, "virtual-varek: unexpected argument '--bogus'"},
      {"window --line", 2, "virtual-varek: --line needs a value"},
      {"window s", 1, "virtual-varek: the window needs a graphical session (X11 or Wayland) and found none here."},
#endif
  };
  for (const Case& c : cases) {
    // For a command without arguments, such as "disk", find returns npos and substr takes the
    // whole text.
    const std::string program = c.command.substr(0, c.command.find(' '));
    // Anything but "sim" and "disk" runs the window program, so a misspelt name in a row would end
    // up there.
    const std::string path = program == "sim" ? VAREK_SIM : program == "disk" ? VAREK_DISK : kWindow;
    // The blank before the first argument stays in: "disk create x.bin" gives " create x.bin",
    // which can follow the quoted program path directly.
    const std::string arguments = c.command.substr(program.size());
    // The display variables are removed so that the window's rows give the same answer on a
    // desktop as on a machine without one. After the cd, both output files land in the test's
    // folder, and the redirections empty them for each row, so nothing from the row before is
    // read.
    const std::string shell = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                              path + "'" + arguments + " >out.txt 2>err.txt";
    // std::system returns a wait status, not the exit status: on Linux an exit with 2 comes back
    // as 512, hence the macros below.
    const int status = std::system(shell.c_str());
    // Without a normal exit there is no status to compare, so the test stops here; the mismatches
    // below are only recorded and the next rows still run.
    ASSERT_TRUE(WIFEXITED(status)) << c.command;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.command;
    // The expected status picks the stream: for "disk create", with status 2, err.txt must hold
    // the message and out.txt must be empty.
    const fs::path said = dir / (c.status == 0 ? "out.txt" : "err.txt");
    const fs::path other = dir / (c.status == 0 ? "err.txt" : "out.txt");
    EXPECT_EQ(FirstLine(said), c.first) << c.command;
    // The other stream has to stay silent altogether, so even a stray warning from a library fails
    // the row; its first line is shown in the message.
    EXPECT_EQ(fs::file_size(other), 0u) << c.command << ": " << FirstLine(other);
  }
}

}  // namespace
}  // namespace varek
