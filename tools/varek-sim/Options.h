// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's command line.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varek::sim {

struct Options {
  bool service = false;
  std::string line;         // --line FILE: the training line connected to the inputs
  std::string dir;          // working directory holding "eeprom.bin"; empty: the current one
  std::string keys;         // the script given with --keys
  std::string scriptFile;   // --script FILE
  bool text = false;
  std::string png;
  int pngScale = 2;         // --png-scale: screen pixels per LCD pixel, 1 to 8
  bool hex = false;
  bool state = false;
  std::string practice;     // --practice LEVEL-SEED or FILE.toml: an exercise's hidden line on the inputs
  std::vector<std::string> answers;  // --answer A[;B...], repeatable: judged against the exercise's questions
  bool reveal = false;      // --reveal: print the exercise's line as a line file
  bool screenAsked = false; // --text, --hex, --png or --state was given
  std::string learner;      // --learner NAME: written into the results
  std::string results;      // --results FILE: the judged answers added to this results CSV
  std::vector<std::string> classSummary;  // --class-summary A.csv B.csv ...: the learners' results files
  std::string html;         // --html FILE: the class summary as a page to print
  std::string scormPackage; // --scorm-package FILE.toml: the page packed with this exercise file
  std::string site;         // --site DIR: the built page
  std::string out;          // --out FILE.zip
};

// Fills `options` from the arguments after the program's name. Empty when the run goes on; otherwise
// the exit code, the help, version or refusal said on `out` or `err`.
std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options, std::ostream& out,
                                std::ostream& err);

}  // namespace varek::sim
