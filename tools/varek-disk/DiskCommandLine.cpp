// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "DiskArguments.h"
#include "CableLibrary.h"
#include "ImageEdit.h"
#include "storage/StorageState.h"

namespace varek {

namespace {

// Declares varek-disk's commands and options and turns the arguments into a DiskArguments.
// ParseDiskArguments builds the parser, with Command giving the commands that work on an image
// their FILE, help text and completion step; options write straight into the one `parsed` object
// they share. When such a command has been read, its completion step records the command's name
// and runs CheckTogether, whose exceptions cli::Parse turns into refusals like the parser's own.
// Several fields serve more than one command, so their meaning depends on parsed.command.
const char* const kDescription =
    "Creates, checks, lists, exports and changes the instrument's memory images (\"eeprom.bin\").\n";

// Shown only in the program's own help, ahead of the exit status table; each command has a footer
// of its own.
const char* const kToolFooter = "'varek-disk COMMAND --help' explains one command.\n";

const char* const kCreateHelp =
    "Makes a new image that the instrument mounts: an empty disk of 127 (32K) or 255 (64K) pages, the\n"
    "device settings and both parameter sets at the built-in defaults, the language chosen, a blank\n"
    "serial number. An existing FILE is kept unless --force is given; it is never replaced while a\n"
    "running instrument holds it, and only a regular file is replaced (written whole beside it, then\n"
    "renamed).\n";

const char* const kCheckHelp =
    "Mounts FILE as the instrument does, walks every chain and reports each problem. Exits with 1 when\n"
    "FILE is not a memory image (or shorter than its header's disk), would not mount, holds a broken,\n"
    "shared or looping chain, or its generation counter is at its end; with 4 when that is all well but\n"
    "some trace records cannot be read (it names them; varek-disk repair drops them); with 3 when it is\n"
    "sound but full: not even a delete can be placed on the instrument (varek-disk delete frees a\n"
    "record); 0 otherwise.\n";

const char* const kListHelp =
    "Shows the memory size, the serial number, the generation counter, the free space, the trace\n"
    "records (position, name, zoom step, pages) and the cable table (name, Vop, K and 1/K).\n";

// The report help refers to this text for how an output is written, so that description has to
// stay here.
const char* const kExportHelp =
    "Writes stored traces of FILE, which is only read. csv: the settings as '#' lines, then one row per\n"
    "sample, 'distance_m,sample', the distance in metres from the zero cursor as the instrument shows\n"
    "it. svg, png: a plot with the distance axis, both cursors and the distance between them, labelled\n"
    "in the --language given, by default the instrument's language stored in FILE.\n"
    "--record N writes record N to PATH, or to a file named after the record in the current folder.\n"
    "--all writes every record into the folder PATH (made when missing; the current folder by\n"
    "default), one file each, named by position and name, e.g. 003-Cable_7.csv. An output is a regular\n"
    "file or a new name, never FILE itself; it is written whole beside its place and renamed into it.\n";

const char* const kReportHelp =
    "Writes the cable test report of record N of FILE as a one-page PDF (A4 or Letter): the plot with\n"
    "the record's own cursors, the record's name, the report's date, the instrument's serial number, the\n"
    "range, pulse, gain, averaging and VOP, the cursors' distances, times and samples, and the notes\n"
    "given. Worded in the --language given, by default the instrument's language stored in FILE.\n"
    "--vop F or --cable NAME (an entry of the cable library, as 'varek-disk cable library' lists it)\n"
    "reads the distances at another VOP than the record's. The output is written as export writes.\n";

// Serves as footer for both "cable" and "cable add", so it explains the library command too. Its
// 0.143 is 1/7 rounded up, the lower limit --vop is checked against.
const char* const kCableHelp =
    "cable add FILE puts a cable into the instrument's cable table of FILE after its last entry, as the\n"
    "VOP screen's \"Save to table\" does: --cable NAME takes an entry of the built-in cable library\n"
    "(its table name and VOP), or --name TEXT with --vop F gives both (TEXT as for rename, F the velocity\n"
    "factor 0.143 to 1). Written as delete writes. cable library lists the library: the table name, the\n"
    "VOP as a factor and as the instrument's setting (Vop), and the cable.\n";

// The cable, rename and repair texts say "as delete writes" and rely on the last sentence here.
const char* const kDeleteHelp =
    "Deletes trace record N or cable entry N (its position in the list) from FILE, whatever its free\n"
    "space: the way out when the memory is too full to change on the instrument. The changed image is\n"
    "written whole beside FILE, checked, and renamed over it; never while a running instrument holds it.\n";

const char* const kRenameHelp =
    "Renames trace record N of FILE. TEXT holds at most 14 of the characters the instrument's name\n"
    "editor offers: Cyrillic capitals, Latin capitals, digits, blank and - + . , x ( ). Written as\n"
    "delete writes.\n";

const char* const kRepairHelp =
    "Drops every trace record of FILE that cannot be read (the records check names) and frees the pages\n"
    "no remaining record or table holds: those of the dropped records and pages lost from every chain.\n"
    "Two records whose chains (each as long as its entry says) share a page are both dropped; a page a\n"
    "dropped record's chain runs on into stays with the record it belongs to. A sound FILE is left as\n"
    "it is. Written as delete writes.\n";

// The export format an output file's suffix names; empty when it names none.
std::string FormatOfSuffix(const std::string& out) {
  // A '/' after the last dot means the dot belongs to a folder: "out.d/trace" gives nothing, while
  // "plots/T1.SVG" gives "svg". A name without a dot, or with an unknown suffix, gives an empty
  // string as well.
  const size_t dot = out.rfind('.');
  if (dot == std::string::npos || out.find('/', dot) != std::string::npos) return {};
  std::string suffix = out.substr(dot + 1);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == "csv" || suffix == "svg" || suffix == "png" ? suffix : std::string();
}

// What one option alone cannot say: which options a command needs together.
void CheckTogether(DiskArguments& parsed) {
  // Runs after the command's options are stored. Zero and empty stand for "not given" throughout,
  // which works because the checks on positions and VOP do not let 0 through.
  if (parsed.command == "export") {
    // The two sides are equal when both or neither were given. The parser already refuses both,
    // through excludes(), so this mostly catches neither.
    if ((parsed.record != 0) == parsed.all) throw CLI::ValidationError("give either --record N or --all");
    // A typed --format wins over the suffix. With --all, --out names a folder, so "--all --out
    // plots" yields no format and is refused unless --format is given.
    if (parsed.format.empty()) parsed.format = FormatOfSuffix(parsed.out);
    if (parsed.format.empty())
      throw CLI::ValidationError("give --format csv, svg or png, or an --out file ending in .csv, .svg or .png");
  }
  if (parsed.command == "report" && parsed.vop != 0 && !parsed.library.empty())
    throw CLI::ValidationError("give either --vop F or --cable NAME");
  // The right side is true while the typed pair is incomplete. Nothing given compares true with
  // true and is refused; --name with --vop compares true with false and passes; --cable alone
  // compares false with true and passes.
  if (parsed.command == "cable add" && parsed.library.empty() == (parsed.name.empty() || parsed.vop == 0))
    throw CLI::ValidationError("give either --cable NAME or --name TEXT with --vop F");
  // Equal when both positions or neither were given; a delete takes one of them.
  if (parsed.command == "delete" && (parsed.record != 0) == (parsed.cable != 0))
    throw CLI::ValidationError("give either --record N or --cable N");
}

// A trace name the instrument's name editor could have written.
CLI::Validator NameText() {
  // Tries the conversion to the instrument's own form and keeps only the verdict: `stored` is
  // scratch space, and the option retains the text as typed. Empty text gets its own sentence
  // before the conversion is tried.
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (value.empty()) return "give a name of 1 to 14 characters";
        char stored[kNameLength];
        Reason refusal;
        return NameFromUtf8(value, stored, refusal) ? std::string() : Word(refusal, true);
      },
      "");
}

// A cable of the built-in library, by its table name or its name in either language.
CLI::Validator LibraryCableName() {
  // Uses the same lookup as AddCable, so a name is judged here by the rule that later finds its
  // cable.
  return CLI::Validator(
      [](std::string& value) -> std::string {
        return FindLibraryCable(value) != nullptr
                   ? std::string()
                   : "is no cable of the library ('varek-disk cable library' lists them): '" + value + "'";
      },
      "");
}

// The completion step holds on to `parsed` by reference and to the two names as pointers, so all
// of them must outlive the parse; string literals do. A nested command passes fullName, because
// its parser name ("add") does not say which group it belongs to.
CLI::App* Command(CLI::App& app, const char* name, const char* summary, const char* help, DiskArguments& parsed,
                  const char* fullName = nullptr) {
  CLI::App* command = app.add_subcommand(name, summary);
  command->footer(help);
  // The empty type name keeps a value type from being printed after FILE in the help.
  command->add_option("FILE", parsed.image, "the memory image")->type_name("")->required();
  // CLI11 calls this once the command's own arguments are read, its values stored and its required
  // options checked. The command's name has to be set first, since CheckTogether chooses its rules
  // by it.
  command->parse_complete_callback([&parsed, name, fullName] {
    parsed.command = fullName != nullptr ? fullName : name;
    CheckTogether(parsed);
  });
  return command;
}

// Returns the option so that the caller can decide the rest: report and rename make it required,
// export excludes it from --all, delete leaves it optional. Positions start at 1, which leaves 0
// free to mean "not given".
CLI::Option* RecordOption(CLI::App* command, DiskArguments& parsed, const char* what) {
  return command->add_option("--record", parsed.record, what)->type_name("N")->check(cli::Number(1, kMaxTraceRecords, "a position"));
}

}  // namespace

std::optional<int> ParseDiskArguments(const std::vector<std::string>& args, DiskArguments& parsed, std::ostream& out,
                                      std::ostream& err) {
  CLI::App app(kDescription, "varek-disk");
  // Comes before any command is added, because commands copy the help flag and the help layout
  // from the app at that moment.
  cli::Prepare(app);
  app.footer(std::string(kToolFooter) + "\n" + cli::kExitStatusTable);
  app.require_subcommand(1);

  CLI::App* create = Command(app, "create", "make a new, empty image", kCreateHelp, parsed);
  // default_str only supplies the "(default: 32K)" that HelpLayout prints; the value itself comes
  // from the initialiser in DiskArguments, and the two must agree.
  create->add_option("--size", parsed.size, "the memory size: 32K or 64K")
      ->transform(cli::OneOf({"32K", "64K"}))
      ->default_str("32K");
  // Here the default is written into the description, so a default_str as well would show it
  // twice.
  create->add_option("--language", parsed.language, "the instrument's language: ru or en (default ru)")
      ->transform(cli::OneOf({"ru", "en"}));
  create->add_flag("--force", parsed.force, "replace an existing FILE");

  Command(app, "check", "mount it as the instrument does and walk every chain", kCheckHelp, parsed);
  Command(app, "list", "show its size, free space, traces and cable table", kListHelp, parsed);

  CLI::App* exporting = Command(app, "export", "write stored traces as tables or plots", kExportHelp, parsed);
  // Kept in a variable because --all needs it for the exclusion. CLI11 records an exclusion on
  // both options, so the help of each names the other.
  CLI::Option* record = RecordOption(exporting, parsed, "the record to write, by its position in the list");
  exporting->add_flag("--all", parsed.all, "write every record")->excludes(record);
  // transform stores the small-letter spelling, the same form FormatOfSuffix returns, so later
  // code sees one spelling whichever way the format was chosen.
  exporting->add_option("--format", parsed.format, "csv, svg or png; by default the suffix of --out")
      ->transform(cli::OneOf({"csv", "svg", "png"}));
  exporting->add_option("--out", parsed.out, "the output file or folder")->type_name("PATH");
  // Goes to plotLanguage and not to language, whose default is "ru": here an empty value has to
  // remain possible, as it means the image's own language.
  exporting->add_option("--language", parsed.plotLanguage, "the plots' language: ru or en (default: the image's)")
      ->transform(cli::OneOf({"ru", "en"}));

  CLI::App* report = Command(app, "report", "write a record's cable test report as a PDF", kReportHelp, parsed);
  RecordOption(report, parsed, "the record to report, by its position in the list")->required();
  report->add_option("--out", parsed.out, "the PDF file")->type_name("PATH");
  report->add_option("--paper", parsed.paper, "A4 or Letter (default A4)")->transform(cli::OneOf({"A4", "Letter"}));
  report->add_option("--language", parsed.plotLanguage, "the report's language: ru or en (default: the image's)")
      ->transform(cli::OneOf({"ru", "en"}));
  // Both limits are allowed. 1/7 is about 0.14286, so 0.143 passes and 0.142 is refused.
  report->add_option("--vop", parsed.vop, "the VOP to read distances at, a factor")
      ->type_name("F")
      ->check(CLI::Range(1.0 / 7, 1.0));
  // Takes a cable's name into parsed.library, unlike delete's --cable, which takes a position into
  // parsed.cable.
  report->add_option("--cable", parsed.library, "read distances at this library cable's VOP")
      ->type_name("NAME")
      ->check(LibraryCableName());
  report->add_option("--notes", parsed.notes, "the text of the notes field")->type_name("TEXT");

  // The group is added directly and not through Command, because it takes no FILE itself; it only
  // requires one of its two commands.
  CLI::App* cable = app.add_subcommand("cable", "add a cable to the cable table; list the cable library");
  cable->footer(kCableHelp);
  cable->require_subcommand(1);
  // "cable add" must match the text CheckTogether compares with, or the command's joint rule would
  // not run.
  CLI::App* adding = Command(*cable, "add", "put a cable into the cable table", kCableHelp, parsed, "cable add");
  adding->add_option("--cable", parsed.library, "a cable of the built-in library")
      ->type_name("NAME")
      ->check(LibraryCableName());
  // Neither --name nor --vop is marked required, as --cable can stand in for them; CheckTogether
  // decides on the combination.
  adding->add_option("--name", parsed.name, "the entry's name")->type_name("TEXT")->check(NameText());
  adding->add_option("--vop", parsed.vop, "the entry's VOP, a factor")->type_name("F")->check(CLI::Range(1.0 / 7, 1.0));
  // Works without an image, so it bypasses Command and sets the command's name itself; it has no
  // options to check together.
  cable->add_subcommand("library", "list the built-in cable library")->parse_complete_callback([&parsed] {
    parsed.command = "cable library";
  });

  CLI::App* deleting = Command(app, "delete", "delete a record or cable entry, however full FILE is", kDeleteHelp, parsed);
  RecordOption(deleting, parsed, "the trace record to delete, by its position in the list");
  deleting->add_option("--cable", parsed.cable, "the cable entry to delete, by its position in the list")
      ->type_name("N")
      ->check(cli::Number(1, kCableSlots, "a position"));

  CLI::App* rename = Command(app, "rename", "rename a record", kRenameHelp, parsed);
  RecordOption(rename, parsed, "the trace record to rename, by its position in the list")->required();
  // Both the record and the name are required by the parser, which is why CheckTogether has no
  // rule for rename.
  rename->add_option("--name", parsed.name, "the new name")->type_name("TEXT")->required()->check(NameText());

  Command(app, "repair", "drop unreadable records, free the pages nothing holds", kRepairHelp, parsed);

  // The arguments are read only here, after everything is declared. A refusal can come after some
  // fields were already written, so `parsed` is to be used only when the result is empty.
  return cli::Parse(app, args, out, err);
}

}  // namespace varek
