#include "Options.h"

#include <string_view>

namespace varek::sim {

const char* const kUsage =
    "usage: varek-sim [--service] [--dir DIR] [--line FILE] [--keys \"SCRIPT\" | --script FILE]\n"
    "                 [--text] [--png FILE [--png-scale N]] [--hex] [--state]\n";

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  bool haveKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--dir" || arg == "--line" || arg == "--keys" || arg == "--script" || arg == "--png" ||
                            arg == "--png-scale";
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
  if (!options.hex && !options.state && options.png.empty()) options.text = true;
  return false;
}

}  // namespace varek::sim
