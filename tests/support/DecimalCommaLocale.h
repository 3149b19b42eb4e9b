// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Russian locale built in a test's folder and made the process's number format for a scope: the
// desktop program takes on the user's locale, and a Russian one writes a decimal comma.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace varek::test {

class DecimalCommaLocale {
 public:
  explicit DecimalCommaLocale(const std::filesystem::path& folder) {
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (folder / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    built_ = std::system(command.c_str()) == 0;
    setenv("LOCPATH", folder.c_str(), 1);
    built_ = built_ && std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool built() const { return built_; }

 private:
  bool built_ = false;
};

}  // namespace varek::test
