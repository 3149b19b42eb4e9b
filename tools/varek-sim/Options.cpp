#include "Options.h"

#include <string_view>

namespace varek::sim {

const char* const kUsage =
    "usage: varek-sim [--service] [--dir DIR] [--line FILE] [--keys \"SCRIPT\" | --script FILE]\n"
    "                 [--practice LEVEL-SEED [--answer A[,B...]] [--reveal]]\n"
    "                 [--text] [--png FILE [--png-scale N]] [--hex] [--state]\n";

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  bool haveKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--dir" || arg == "--line" || arg == "--keys" || arg == "--script" || arg == "--png" ||
                            arg == "--png-scale" || arg == "--practice" || arg == "--answer";
    if (takesValue && i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return true;
    }
    if (arg == "--service") {
      options.service = true;
    } else if (arg == "--text") {
      options.text = true;
    } else if (arg == "--hex") {
      options.hex = true;
    } else if (arg == "--state") {
      options.state = true;
    } else if (arg == "--practice") {
      options.practice = argv[++i];
    } else if (arg == "--answer") {
      options.answers = argv[++i];
    } else if (arg == "--reveal") {
      options.reveal = true;
    } else if (arg == "--line") {
      options.line = argv[++i];
    } else if (arg == "--dir") {
      options.dir = argv[++i];
    } else if (arg == "--png") {
      options.png = argv[++i];
    } else if (arg == "--png-scale") {
      const std::string_view value = argv[++i];
      if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
        error = "--png-scale takes 1 to 8, not " + std::string(value);
        return true;
      }
      options.pngScale = value[0] - '0';
    } else if (arg == "--keys" || arg == "--script") {
      if (haveKeys) {
        error = "give one of --keys and --script";
        return true;
      }
      haveKeys = true;
      (arg == "--keys" ? options.keys : options.scriptFile) = argv[++i];
    } else {
      error = "unknown option " + std::string(arg);
      return true;
    }
  }
  if ((!options.answers.empty() || options.reveal) && options.practice.empty()) {
    error = std::string(options.reveal ? "--reveal" : "--answer") + " needs --practice";
    return true;
  }
  if (!options.practice.empty() && !options.line.empty()) {
    error = "give one of --line and --practice";
    return true;
  }
  options.screenAsked = options.text || options.hex || options.state || !options.png.empty();
  // The screen is printed by default, unless the run is only to judge answers or reveal the line.
  if (!options.screenAsked && options.answers.empty() && !options.reveal) options.text = true;
  return false;
}

}  // namespace varek::sim
