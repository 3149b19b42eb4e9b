// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <memory>
#include <regex>
#include <set>
#include <utility>

#include "Version.h"

namespace varek::cli {

// Reads arguments and words help and refusals in one manner for the command-line tools. A program
// names its CLI::App, calls Prepare, adds its commands and options, then calls Parse. Parse
// answers help and version first, next refuses a missing or unknown command, and only then runs
// CLI11; a parse error passes through ChosenCommand, Refuse and Sentence and ends as kBadUsage.
// OneOf and Number make validators whose refusals take that same path. The table here is plain
// text that repeats the codes of ExitStatus.h, so the two must change together.
const char* const kExitStatusTable =
    "Exit status (the same for virtual-varek, varek-sim and varek-disk):\n"
    "  0    done\n"
    "  1    a file given (memory image, line, exercise, script) is missing, damaged, refused or in use\n"
    "       by another running instrument, or an output cannot be written\n"
    "  2    wrong usage: an option, an argument or a script token\n"
    "  3    varek-disk check: the image is sound but full\n"
    "  4    varek-disk check: some trace records cannot be read\n"
    "  5    varek-sim: the instrument did not settle\n"
    "  130  interrupted (Ctrl-C or a termination request)\n";

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts keep bytes above 127 from reaching tolower as negative values, which it does not accept.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The innermost command the arguments chose, for the refusal's prefix and its pointer to the help.
const CLI::App& ChosenCommand(const CLI::App& app) {
  // Without a filter, get_subcommands lists the commands met during parsing, not those declared,
  // so this is of use only once parsing has begun. For "cable add" it steps from the program to
  // cable to add.
  const auto chosen = app.get_subcommands();
  return chosen.empty() ? app : ChosenCommand(*chosen.front());
}

// Climbs to the program and joins the names on the way back, giving for example "varek-disk cable
// add".
std::string FullName(const CLI::App& app) {
  const CLI::App* parent = app.get_parent();
  return parent == nullptr ? app.get_name() : FullName(*parent) + " " + app.get_name();
}

// The parser's sentences, said as the programs say theirs: after "name: ", in plain words.
std::string Sentence(std::string text) {
  // Each pattern spans the whole sentence, so the replacement takes the place of all of it:
  // "--record: 1 required N missing" becomes "--record needs a value". The patterns depend on
  // CLI11's wording; a sentence that matches none goes on to the code after the loop.
  static const std::pair<std::regex, const char*> kPlain[] = {
      {std::regex("^(\\S+): 1 required .* missing$"), "$1 needs a value"},
      {std::regex("^(\\S+): At Most 1 required but received [0-9]+$"), "give $1 once"},
      {std::regex("^The following argument was not expected: (.*)$"), "unexpected argument '$1'"},
      {std::regex("^The following arguments were not expected: (.*)$"), "unexpected arguments: $1"},
      {std::regex("^(\\S+) excludes (\\S+)$"), "give either $1 or $2, not both"},
      {std::regex("^(\\S+) requires (\\S+)$"), "$1 needs $2"},
  };
  static const std::regex kUnexpected("^The following arguments were not expected: (.*)$");
  std::smatch listed;
  if (std::regex_match(text, listed, kUnexpected)) {
    // The parser takes the arguments from the last one on and lists them so: as typed, first first.
    std::vector<std::string> words;
    // Each word goes in at the front, which undoes the reversal: "c b a" is read as c, b, a and
    // leaves a, b, c.
    std::istringstream split(listed[1].str());
    for (std::string word; split >> word;) words.insert(words.begin(), word);
    std::string typed;
    for (const std::string& word : words) typed += (typed.empty() ? "" : " ") + word;
    return "unexpected arguments: " + typed;
  }
  for (const auto& [pattern, plain] : kPlain)
    if (std::regex_match(text, pattern)) return std::regex_replace(text, pattern, plain);
  // Lowers a capital only when a small letter follows, so "Unable" becomes "unable" while an
  // abbreviation such as "VOP" keeps its capitals.
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      std::islower(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Returns the exit code as well as printing, so callers can return its result directly. The name
// appears in both lines, in full, so that the help it points to is the command's own.
int Refuse(const CLI::App& command, const std::string& reason, std::ostream& err) {
  const std::string name = FullName(command);
  err << name << ": " << Sentence(reason) << "\n" << "See '" << name << " --help'.\n";
  return kBadUsage;
}

// A program of commands names the one it does not know, or asks for one.
std::optional<int> RefuseCommand(const CLI::App& app, const std::vector<std::string>& args, std::ostream& err) {
  // The filter that accepts everything yields the declared commands; nothing has been parsed yet.
  // A program without commands leaves here, and its arguments go straight to the parser.
  const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
  if (commands.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const CLI::App* command : commands) names.push_back(command->get_name());
  const std::string listed = Listed(names);
  if (args.empty()) return Refuse(app, "give a command: " + listed, err);
  const std::string& first = args.front();
  // Only a first word that looks like a command is judged. An empty one or one starting with '-'
  // is left to the parser, as is a known name.
  if (first.empty() || first[0] == '-' || std::find(names.begin(), names.end(), first) != names.end())
    return std::nullopt;
  return Refuse(app, "unknown command '" + first + "'; the commands are " + listed, err);
}

// The set is ordered by pointer, which can differ from run to run; sorting by name keeps the help
// text stable.
std::string Names(const std::set<CLI::Option*>& options, const std::string& last) {
  std::vector<std::string> names;
  for (const CLI::Option* option : options) names.push_back(option->get_name());
  std::sort(names.begin(), names.end());
  return Listed(names, last);
}

// The help's option lines: the option and its value, then what it does; which options it goes with
// or not is said in words after the description, not in the option's heading (where manual pages
// take it for part of the option's name).
class HelpLayout : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    std::string opts;
    // A flag takes no value (type size 0), so its heading ends with its name.
    if (option->get_type_size() == 0) return opts;
    if (!option->get_type_name().empty()) opts += " " + option->get_type_name();
    if (option->get_required()) opts += " (required)";
    return opts;
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string desc = option->get_description();
    // The notes follow in a fixed order: default, needed options, excluded options. An option that
    // excludes --all ends in "; not with --all".
    if (!option->get_default_str().empty()) desc += " (default: " + option->get_default_str() + ")";
    if (!option->get_needs().empty()) desc += "; only with " + Names(option->get_needs(), " and ");
    if (!option->get_excludes().empty()) desc += "; not with " + Names(option->get_excludes(), " or ");
    return desc;
  }
};

}  // namespace

void Prepare(CLI::App& app) {
  // Reads the app's name, so that must be set before Prepare is called.
  app.set_version_flag("--version", app.get_name() + " " VAREK_VERSION, "print the version and exit");
  app.set_help_flag("-h,--help", "print this help and exit");
  // The column width belongs to the formatter, so the formatter is replaced first. Commands copy
  // the help flag and formatter from their parent when they are added; Prepare must therefore run
  // before that.
  app.formatter(std::make_shared<HelpLayout>());
  app.get_formatter()->column_width(30);
}

std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Compares whole arguments at any position, an option's value included.
  const auto given = [&args](std::initializer_list<const char*> names) {
    return std::any_of(args.begin(), args.end(), [names](const std::string& arg) {
      return std::any_of(names.begin(), names.end(), [&arg](const char* name) { return arg == name; });
    });
  };
  // --help and --version answer wherever they stand and whatever else is missing or wrong: the help
  // is that of the innermost command named ("cable add"), else the program's.
  if (given({"-h", "--help"})) {
    // Goes down one level each time an argument names a command of the level reached. "cable add
    // x.bin --help" moves to cable, then add, and passes over the rest.
    const CLI::App* shown = &app;
    for (const std::string& arg : args) {
      const auto commands = shown->get_subcommands([&arg](const CLI::App* command) { return command->get_name() == arg; });
      if (!commands.empty()) shown = commands.front();
    }
    // CLI11 appends the command's own name to the prefix it is given, so the prefix is the
    // parent's full name: "varek-disk cable" for add.
    out << (shown == &app ? app.help() : shown->help(FullName(*shown->get_parent())));
    return 0;
  }
  if (given({"--version"})) {
    out << app.get_name() << " " VAREK_VERSION "\n";
    return 0;
  }
  if (const std::optional<int> refused = RefuseCommand(app, args, err)) return refused;
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // the order the parser takes
  try {
    // The parser consumes the vector from its back, hence the reversed copy. Commands it has
    // entered before an error stay recorded, which lets ChosenCommand name the right one below.
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return Refuse(ChosenCommand(app), error.what(), err);
  }
  return std::nullopt;
}

CLI::Validator OneOf(const std::vector<std::string>& choices) {
  std::string shown;
  for (const std::string& choice : choices) shown += (shown.empty() ? "" : "|") + choice;
  // An empty result accepts the value. The choices are copied into the validator, since it
  // outlives the caller's list.
  return CLI::Validator(
      [choices](std::string& value) -> std::string {
        for (const std::string& choice : choices)
          if (SameIgnoringCase(value, choice)) {
            // The listed spelling replaces the typed one ("64k" becomes "64K"). This reaches the
            // option only through transform(); check() discards changes.
            value = choice;
            return {};
          }
        return "takes " + Listed(choices) + ", not '" + value + "'";
      },
      shown);
}

CLI::Validator Number(int low, int high, const std::string& noun) {
  return CLI::Validator(
      [low, high, noun](std::string& value) -> std::string {
        // At most nine digits means at most 999999999, which fits an int, so stoi cannot throw.
        // Signs, blanks and decimal points are refused, so the range should start at 0 or above.
        const bool digits = !value.empty() && value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos;
        if (digits && std::stoi(value) >= low && std::stoi(value) <= high) return {};
        return "takes " + noun + " from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + value + "'";
      },
      "");
}

std::string Listed(const std::vector<std::string>& words, const std::string& last) {
  std::string text;
  // The separator goes before each word but the first, and `last` before the final one. Two words
  // give "a or b", one word stands alone, and an empty list gives empty text.
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? last : ", ") + words[i];
  return text;
}

}  // namespace varek::cli
