// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An instructor's commands: the class summary of the learners' results files, and the page packed
// with an exercise file as a SCORM 1.2 package for a learning platform.
#include <ostream>
#include <string>
#include <vector>

namespace varek::sim {

// --class-summary: the table on `out` as CSV, and as a page in `html` when given. Exit code.
int RunClassSummary(const std::vector<std::string>& files, const std::string& html, std::ostream& out,
                    std::ostream& err);

// --scorm-package: the built page in `site`, the exercise file and its line files, and the manifest,
// in the zip `out`. Exit code.
int RunScormPackage(const std::string& exercises, const std::string& site, const std::string& out, std::ostream& err);

// The package's manifest: one SCO, the page opened on the exercise file at `launch`, listing `files`.
std::string ScormManifest(const std::string& title, const std::string& launch, const std::vector<std::string>& files);

}  // namespace varek::sim
