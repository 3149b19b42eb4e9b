/*
 * Separates the program's own options from the words meant for the instrument. CLI11 does the
 * parsing and writes the line file straight into the caller's structure; the unrecognised words
 * are then checked one by one and joined into a single string. A parse that yields an exit code
 * ends the function before that second step.
 */
#include "StartArguments.h"

#include <cctype>
#include <filesystem>

#include "CommandLine.h"

namespace varek {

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
    "Arguments other than the options are the instrument's command line: only its first character\n"
    "counts, and \"s\" or \"S\" (for example \"service\") starts service mode, where the factory settings\n"
    "and the service menu can be reached.\n"
    "The window needs a graphical session (X11 or Wayland); varek-sim and the page work without one.\n";

// True just for an existing regular file whose extension is .toml in any case, so "Loop.TOML"
// counts while a word that merely ends in .toml passes as an ordinary argument. With the
// error_code overload, a failed file check gives false instead of throwing.
bool NamesLineFile(const std::string& argument) {
  std::error_code failed;
  const std::filesystem::path path(argument);
  std::string extension = path.extension().string();
  // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
  // bytes; hence the cast.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".toml" && std::filesystem::is_regular_file(path, failed);
}

}  // namespace

std::optional<int> ReadStartArguments(const std::vector<std::string>& args, StartArguments& read, std::ostream& out,
                                      std::ostream& err) {
  CLI::App app(kDescription, "virtual-varek");
  cli::Prepare(app);
  app.footer(kFooter);
  // Without this CLI11 would reject unknown words as errors, and remaining() would have nothing to
  // hand on.
  app.allow_extras();
  app.add_option("--line", read.line, "connect the training line of this line file at start")->type_name("FILE");
  if (const std::optional<int> code = cli::Parse(app, args, out, err)) return code;
  for (const std::string& argument : app.remaining()) {
    if (NamesLineFile(argument)) {
      err << "virtual-varek: '" << argument << "' is a line file: use --line FILE to connect it\n";
      return cli::kBadUsage;
    }
    // The blank goes in only between words: "service" and "now" become "service now", so the first
    // character stays that of the first word.
    read.rest += (read.rest.empty() ? "" : " ") + argument;
  }
  return std::nullopt;
}

}  // namespace varek
