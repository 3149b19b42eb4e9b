// SPDX-License-Identifier: GPL-3.0-or-later
#include "Instructor.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClassSummary.h"
#include "CommandLine.h"
#include "ExerciseFile.h"
#include "Messages.h"
#include "SafeOutput.h"
#include "ZipWriter.h"
#include "line/LineFile.h"
#include "line/LineText.h"

namespace varek::sim {
namespace {

namespace fs = std::filesystem;

// Builds an instructor's two products: a CSV table, with an optional HTML page, from learners'
// results files, and a zip that holds the built page and an exercise file as a SCORM package.
// RunScormPackage checks the exercise file and its line files, adds them and the page's files to a
// ZipWriter while noting each name, and lets ScormManifest list those names before the zip is
// written. Refuse prints a message and hands back the code it was given, so a failing step can
// return it directly.
int Refuse(std::ostream& err, int code, const std::string& message) {
  err << "varek-sim: " << message << '\n';
  return code;
}

bool ReadWhole(const fs::path& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  // A file that cannot be opened leaves the stream failed without end of file, which is the case
  // refused here. An empty file is a success with empty bytes.
  if (!in && !in.eof()) {
    error = "cannot read " + path.string() + ": " + SystemErrorText(errno, true);
    return false;
  }
  return true;
}

// Written whole beside its place and renamed into it, as every writer here does: a failed write
// leaves what was there.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
  Reason why;
  // Both calls return true on failure, the opposite of this function, and share the Reason that is
  // worded below.
  if (!RefuseOutput(path, "", why) && !WriteReplacing(path, bytes, why)) return true;
  error = Word(why, true);
  return false;
}

// A name inside the package that stays inside it: relative, no "..", forward slashes.
bool InsidePackage(const std::string& name) {
  const fs::path path(name);
  // A backslash separates folders on Windows but is an ordinary character elsewhere, so a name
  // holding one is refused on every platform.
  if (name.empty() || path.is_absolute() || name.find('\\') != std::string::npos) return false;
  // Whole path parts are compared: "a..b.toml" passes, while "lines/../x.toml" is refused although
  // it would end up inside.
  return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

int RunClassSummary(const std::vector<std::string>& files, const std::string& html, std::ostream& out,
                    std::ostream& err) {
  std::vector<practice::SummaryAnswer> answers;
  for (const std::string& file : files) {
    std::string text, error;
    if (!ReadWhole(file, text, error) || !practice::ReadResultsFile(text, file, answers, error))
      return Refuse(err, cli::kBadFile, error);
  }
  const practice::ClassSummary summary = practice::Summarise(answers);
  // The table is already printed when the page is written, so a failed page still leaves the full
  // CSV on the output.
  out << practice::SummaryCsv(summary);
  std::string error;
  if (!html.empty() && !WriteWhole(html, practice::SummaryHtml(summary, "Class summary"), error))
    return Refuse(err, cli::kBadFile, error);
  return cli::kDone;
}

std::string ScormManifest(const std::string& title, const std::string& launch, const std::vector<std::string>& files) {
  std::ostringstream xml;
  // The identifiers tie the parts together: the default organization "practice" names the one
  // below it, and the item's identifierref "page" names the resource. Each pair has to change
  // together.
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<manifest identifier=\"virtual-varek-practice\" version=\"1.0\"\n"
         "          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
         "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
         "          xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
         "          xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
         "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
         "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n  </metadata>\n"
         "  <organizations default=\"practice\">\n    <organization identifier=\"practice\">\n"
      << "      <title>" << practice::MarkupText(title) << "</title>\n"
      << "      <item identifier=\"exercises\" identifierref=\"page\" isvisible=\"true\">\n"
      << "        <title>" << practice::MarkupText(title) << "</title>\n      </item>\n    </organization>\n  </organizations>\n"
      << "  <resources>\n    <resource identifier=\"page\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\""
      << practice::MarkupText(launch) << "\">\n";
  for (const std::string& file : files) xml << "      <file href=\"" << practice::MarkupText(file) << "\"/>\n";
  xml << "    </resource>\n  </resources>\n</manifest>\n";
  return xml.str();
}

int RunScormPackage(const std::string& exercises, const std::string& site, const std::string& out, std::ostream& err) {
  // The exercise file and every line file it names, judged as the page will judge them.
  std::string text, error;
  Reason why;
  practice::ExerciseFile file;
  const fs::path exercisePath(exercises);
  // Only the file name is kept: "course/week1.toml" is packed as "exercises/week1.toml", and its
  // line files are looked up beside the original.
  const std::string source = exercisePath.filename().string();
  // The two calls signal failure in opposite ways: ReadLineText with true, ParseExerciseFile with
  // false.
  if (ReadLineText(exercises, text, why, MessageId::ExerciseFileWord) ||
      !practice::ParseExerciseFile(text, source, file, why))
    return Refuse(err, cli::kBadFile, Word(why, true));
  ZipWriter zip;
  std::vector<std::string> names;
  // Keeps names in step with the zip, since the manifest lists exactly what was added through
  // here. The manifest itself is added directly and so is not in its own list.
  auto add = [&](const std::string& name, const std::string& bytes) {
    zip.Add(name, bytes);
    names.push_back(name);
  };
  add("exercises/" + source, text);
  for (const practice::ExerciseEntry& entry : file.Exercises) {
    // An exercise may have no line file, and several may share one; a shared file goes into the
    // zip once.
    if (entry.LineFile.empty() ||
        std::find(names.begin(), names.end(), "exercises/" + entry.LineFile) != names.end())
      continue;
    // Must come before the join below: joining an absolute path to a folder drops the folder.
    if (!InsidePackage(entry.LineFile))
      return Refuse(err, cli::kBadFile, exercises + ": the line file " + entry.LineFile +
                                            " is not beside the exercise file or in a folder below it");
    const fs::path linePath = exercisePath.parent_path() / entry.LineFile;
    LineFile line;
    std::string lineText;
    // The line file is parsed only to see that it is valid; what goes into the package is its
    // bytes as they are. ReadLineFile returns true on failure, ReadWhole on success.
    if (!ReadLineFile(linePath.string(), line, error) || !ReadWhole(linePath, lineText, error))
      return Refuse(err, cli::kBadFile, error);
    add("exercises/" + entry.LineFile, lineText);
  }
  // The built page, every file of it.
  const fs::path root(site);
  std::error_code failed;
  if (!fs::is_regular_file(root / "index.html", failed) || !fs::is_regular_file(root / "varek.wasm", failed))
    return Refuse(err, cli::kBadFile, "--site: " + site + " is not the built page (no index.html and varek.wasm in it)");
  std::vector<fs::path> pageFiles;
  // The error_code forms do not throw: an error ends the walk and stays in failed, which the test
  // after the loop uses to tell a broken walk from a complete one.
  for (fs::recursive_directory_iterator it(root, failed), end; !failed && it != end; it.increment(failed))
    if (it->is_regular_file()) pageFiles.push_back(fs::relative(it->path(), root));
  if (failed) return Refuse(err, cli::kBadFile, "--site: cannot read " + site + ": " + failed.message());
  // A directory walk has no fixed order; sorting gives the same files the same order in the zip
  // and the manifest.
  std::sort(pageFiles.begin(), pageFiles.end());
  for (const fs::path& name : pageFiles) {
    std::string bytes;
    // The page's own exercises and manifest are left out so that they cannot clash with the ones
    // packed here. The rfind test means "starts with": "exercises/a.toml" is skipped,
    // "exercises.js" is kept.
    if (name.generic_string().rfind("exercises/", 0) == 0 || name == "imsmanifest.xml") continue;
    // The build's precompressed copies: a learning platform serves the plain files.
    if (name.extension() == ".br" || name.extension() == ".gz") continue;
    if (!ReadWhole(root / name, bytes, error)) return Refuse(err, cli::kBadFile, error);
    add(name.generic_string(), bytes);
  }
  const std::string title = !file.TitleEn.empty() ? file.TitleEn : !file.TitleRu.empty() ? file.TitleRu : "Practice";
  // Comes last because names must be complete. For week1.toml the launch address is
  // "index.html?scorm=1#practice=exercises/week1.toml", the same path under which the exercise
  // file was added.
  zip.Add("imsmanifest.xml", ScormManifest(title, "index.html?scorm=1#practice=exercises/" + source, names));
  // The zip is held in memory until now, so a refusal in an earlier step leaves the output path
  // untouched.
  if (!WriteWhole(out, zip.Bytes(), error)) return Refuse(err, cli::kBadFile, "--out: " + error);
  return cli::kDone;
}

}  // namespace varek::sim
