// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartArguments.h"

#include <cctype>
#include <filesystem>

#include "CommandLine.h"

namespace varek {

// Sorts the command line into a line file, a memory image and the words left for the instrument.
// The parser takes the options first and collects the loose arguments in `given`; Kind then looks
// each one up on the disk, and its answer picks the field of StartArguments. The first argument
// that does not fit ends the reading with Refuse's exit code, and fields filled before it keep
// their values, so the result counts only when no code is returned.
const char* const kNoGraphicalSession =
    "virtual-varek: the window needs a graphical session (X11 or Wayland) and found none here.\n"
    "varek-sim and the page in a browser run the instrument without one.\n";

namespace {

const char* const kDescription =
    "The virtual instrument: the front panel of a portable digital time-domain reflectometer in a\n"
    "window, with its display and three keys. The instrument keeps its memory in \"eeprom.bin\" in the\n"
    "working folder; the launcher virtual-varek runs it in ~/.local/share/virtual-varek and makes a\n"
    "blank image there the first time.\n";

const char* const kFooter =
    "A line file (*.toml) given alone is connected as with --line; a memory image (eeprom.bin, *.bin)\n"
    "opens in the stored-traces window. Other arguments are the instrument's command line: only its\n"
    "first character counts, and \"s\" or \"S\" (for example \"service\") starts service mode, where the\n"
    "factory settings and the service menu can be reached.\n"
    "The window needs a graphical session (X11 or Wayland); varek-sim and the page work without one.\n";

// Word is an argument that names nothing on the disk; the other three name something that exists.
enum class Given { Word, LineFile, MemoryImage, OtherFile };

// The error_code overloads report a failed lookup without throwing. The regular-file test comes
// before the extensions, so a folder called "lines.toml" is OtherFile and gets refused. The result
// depends on the working folder: "service" is a Word unless something of that name lies there.
Given Kind(const std::string& argument) {
  std::error_code failed;
  const std::filesystem::path path(argument);
  if (!std::filesystem::exists(path, failed)) return Given::Word;
  std::string extension = path.extension().string();
  // Lower case makes "EEPROM.BIN" a memory image too. The cast matters because tolower is
  // undefined for negative char values, which bytes outside ASCII can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!std::filesystem::is_regular_file(path, failed)) return Given::OtherFile;
  if (extension == ".toml") return Given::LineFile;
  if (extension == ".bin") return Given::MemoryImage;
  return Given::OtherFile;
}

int Refuse(const std::string& reason, std::ostream& err) {
  err << "virtual-varek: " << reason << "\nSee 'virtual-varek --help'.\n";
  return cli::kBadUsage;
}

}  // namespace

std::optional<int> ReadStartArguments(const std::vector<std::string>& args, StartArguments& read, std::ostream& out,
                                      std::ostream& err) {
  CLI::App app(kDescription, "virtual-varek");
  cli::Prepare(app);
  app.footer(std::string(kFooter) + "\n" + cli::kExitStatusTable);
  std::vector<std::string> given;
  app.add_option("--line", read.line, "connect the training line of this line file at start")->type_name("FILE");
  app.add_option("ARGUMENT", given, "a line file, a memory image, or the instrument's command line")->type_name("");
  if (const std::optional<int> code = cli::Parse(app, args, out, err)) return code;
  for (const std::string& argument : given) {
    switch (Kind(argument)) {
      case Given::LineFile:
        // `read.line` may already hold the file of --line, so "--line a.toml b.toml" is refused
        // just as two loose line files are.
        if (!read.line.empty()) return Refuse("give one line file, not '" + read.line + "' and '" + argument + "'", err);
        read.line = argument;
        break;
      case Given::MemoryImage:
        if (!read.image.empty()) return Refuse("give one memory image, not '" + read.image + "' and '" + argument + "'", err);
        read.image = argument;
        break;
      case Given::OtherFile:
        return Refuse("'" + argument + "' is neither a line file (.toml) nor a memory image (.bin)", err);
      case Given::Word:
        // Words keep their order with one blank between them: "service" and "x" become "service
        // x".
        read.rest += (read.rest.empty() ? "" : " ") + argument;
        break;
    }
  }
  return std::nullopt;
}

}  // namespace varek
