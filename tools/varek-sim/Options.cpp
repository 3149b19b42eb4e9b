// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "CommandLine.h"

namespace varek::sim {

namespace {

// Describes the varek-sim command line to CLI11 and fills an Options from it. ParseOptions ties
// each option to a field, states which options need or exclude one another, and then has
// cli::Parse read the arguments; the fields carry the user's values only after that call. The
// rules between options are declared rather than tested by hand, so a wrong combination is turned
// down during parsing. What remains afterwards is the choice of the default output.
const char* const kDescription =
    "Powers the instrument on without a window, plays a key script on a virtual clock and prints what\n"
    "the display shows. The instrument keeps its memory in \"eeprom.bin\" in the working directory; the\n"
    "simulator never creates it (varek-disk create does), and without it the instrument reports its\n"
    "memory missing.\n";

// Shown in the help below the options, ahead of the exit status table. The rule given here for the
// default --text is carried out at the end of ParseOptions, so the two must change together.
const char* const kReference =
    "Key script: tokens separated by blanks or new lines; '#' starts a comment to the end of the line.\n"
    "  L, R, F              a click of the left (\"-\"), middle (\"+\") or F key: key down, settle, key\n"
    "                       up, settle, with no timer tick in between\n"
    "  L*N, R*N, F*N        N clicks (N from 1 to 1000000)\n"
    "  +L -L +R -R +F -F    a key down or up alone: +R tick*20 -R holds the middle key for 2 s\n"
    "  tick, tick*N         N timer ticks of 100 ms: the clock advances, held keys count their hold\n"
    "                       ticks, the instrument is woken\n"
    "After every token the simulator waits until the instrument is idle. A held key, past its first\n"
    "second, steps once per frame as in the window: six frames between two ticks. A text or a regular\n"
    "file is checked whole before anything is played; a pipe (--script /dev/stdin) is played as it comes.\n"
    "\n"
    "Outputs come after the script in this order: --text, --hex, --state, --png. With none, --text,\n"
    "unless the run only judges answers or reveals an exercise's line (then no instrument runs).\n"
    "--text shows highlighted text in [ ] and pictures as the shade block.\n"
    "\n"
    "The script counts as played also when the instrument switched itself off (said on standard error).\n"
    "However the run ends, the instrument is stopped at its next wait, never in the middle of a write\n"
    "to \"eeprom.bin\", and no shutdown record is written; an interrupted run ends after the click or\n"
    "tick in progress.\n"
    "\n"
    "Examples:\n"
    "  varek-sim --keys \"F tick\" --text             acknowledge the missing-memory message\n"
    "  varek-sim --dir demo --keys \"F R*6 F R F\" --state   Mode, Autosearch: the Range it found\n"
    "  varek-sim --dir demo --script menu.txt --png screen.png\n";

}  // namespace

// Returns a code when the run is to end at once with it, and an empty optional when options is
// ready for use.
std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options, std::ostream& out,
                                std::ostream& err) {
  // The options below are bound to the fields of options by reference, so a field keeps the value
  // it came with when its option is not given.
  CLI::App app(kDescription, "varek-sim");
  cli::Prepare(app);
  // The first piece is made a std::string because two character pointers cannot be joined with +.
  app.footer(std::string(kReference) + "\n" + cli::kExitStatusTable);
  app.add_flag("--service", options.service, "start in service mode, as the window's \"s\" argument does");
  app.add_option("--dir", options.dir, "the working directory holding \"eeprom.bin\" (default: the current one)")
      ->type_name("DIR");
  // The pointer is kept so that --practice can exclude this option further down; the other named
  // pointers serve such rules too.
  CLI::Option* line = app.add_option("--line", options.line, "the line file behind the inputs; a bad one stops "
                                                             "the run at once")
                          ->type_name("FILE");
  CLI::Option* keys = app.add_option("--keys", options.keys, "the key script as text")->type_name("SCRIPT");
  CLI::Option* script = app.add_option("--script", options.scriptFile, "the key script from a file")->type_name("FILE");
  // The script has one source, either the text or the file, and giving both is a usage error.
  keys->excludes(script);
  script->excludes(keys);
  app.add_flag("--text", options.text, "print the eight display rows as text (UTF-8)");
  CLI::Option* png = app.add_option("--png", options.png, "write the display as a PNG picture (a regular file or a new name)")
                         ->type_name("FILE");
  // Values outside 1 to 8 are refused, and so is a scale without --png, as there would be no
  // picture to apply it to.
  app.add_option("--png-scale", options.pngScale, "picture pixels per LCD pixel, 1 to 8 (default 2)")
      ->type_name("N")
      ->check(cli::Number(1, 8, "a scale"))
      ->needs(png);
  app.add_flag("--hex", options.hex, "print the display memory: 8 lines (pages) of 256 hex digits");
  app.add_flag("--state", options.state, "print one JSON object with the instrument's state");
  // Excludes --line because both say what is connected to the inputs. In CLI11 a validator returns
  // an empty string to accept and a message to refuse, so --practice "" is turned down here while
  // other texts are left for later. The validator's own description is empty and adds nothing to
  // the help.
  CLI::Option* practice = app.add_option("--practice", options.practice, "connect the hidden line of the exercise "
                                                                        "LEVEL-SEED, or of an exercise file's first "
                                                                        "exercise, instead of a line file")
                              ->type_name("LEVEL-SEED|FILE.toml")
                              ->check(CLI::Validator(
                                  [](std::string& id) {
                                    return id.empty() ? std::string("takes LEVEL-SEED or an exercise file, not an empty text")
                                                      : std::string();
                                  },
                                  ""))
                              ->excludes(line);
  // A comma is a decimal comma ("412,5" is 412.5): answers are parted by ';' or given one per --answer.
  app.add_option("--answer", options.answers, "judge the answers in the questions' order: one per --answer or "
                                              "parted by ';'")
      ->type_name("A[;B...]")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->needs(practice);
  // Needs --practice, which names the exercise whose line is to be printed.
  app.add_flag("--reveal", options.reveal, "print the exercise's line (each exercise's) as a line file")->needs(practice);
  app.add_option("--learner", options.learner, "the learner's name, written into the results")
      ->type_name("NAME")
      ->needs(practice);
  // Tied to --practice here and to --answer further down: without judged answers there is nothing
  // to add to the file.
  CLI::Option* results = app.add_option("--results", options.results, "add the judged answers to this results CSV "
                                                                       "(made when new), as the practice panel saves them")
                             ->type_name("FILE")
                             ->needs(practice);
  // One --class-summary takes a whole list, as in "--class-summary a.csv b.csv c.csv", with at
  // least one file and at most 100000.
  CLI::Option* summary = app.add_option("--class-summary", options.classSummary, "print one table of the learners' "
                                                                                 "results files as CSV: a row per "
                                                                                 "learner, a column per question, the "
                                                                                 "score and the time")
                             ->type_name("FILE.csv...")
                             ->expected(1, 100000);
  app.add_option("--html", options.html, "also write the class summary as a page to print")
      ->type_name("FILE")
      ->needs(summary);
  CLI::Option* scorm = app.add_option("--scorm-package", options.scormPackage, "pack the page in --site with this "
                                                                              "exercise file and its line files as a "
                                                                              "SCORM 1.2 package (--out)")
                           ->type_name("FILE.toml");
  // --site and --out each need --scorm-package. The opposite direction can be stated only once
  // both options exist, which is why it follows below.
  CLI::Option* site = app.add_option("--site", options.site, "the built page (build-web/site)")->type_name("DIR")->needs(scorm);
  CLI::Option* zipOut = app.add_option("--out", options.out, "the package to write")->type_name("FILE.zip")->needs(scorm);
  // Makes the three package options come together: leaving out one of them is a usage error. With
  // the next line it also keeps the package, the class summary and practice apart, so that at most
  // one of them is chosen in a run.
  scorm->needs(site)->needs(zipOut)->excludes(practice)->excludes(summary);
  summary->excludes(practice);
  // The option is looked up by its name, so --answer must already have been added when this line
  // runs.
  results->needs("--answer");
  // Help and usage errors have to leave here, before the defaults below are worked out from the
  // fields.
  if (const std::optional<int> code = cli::Parse(app, args, out, err)) return code;
  // Taken before the default is applied, so it tells a screen the user asked for from one printed
  // by default. With no output option, text becomes true while screenAsked stays false; with only
  // --practice and --answer, both stay false.
  options.screenAsked = options.text || options.hex || options.state || !options.png.empty();
  // The screen is printed by default, unless the run is only to judge answers or reveal the line.
  if (!options.screenAsked && options.answers.empty() && !options.reveal) options.text = true;
  return std::nullopt;
}

}  // namespace varek::sim
