#include "EditCommands.h"

#include "ImageEdit.h"

namespace varek {

const char* const kDeleteHelp =
    "usage: varek-disk delete FILE (--record N | --cable N)\n"
    "Deletes trace record N or cable entry N (its position in the list) from FILE, whatever its free\n"
    "space: the way out when the memory is too full to change on the instrument. The changed image is\n"
    "written whole beside FILE, checked, and renamed over it; never while a running instrument holds it.\n";

const char* const kRenameHelp =
    "usage: varek-disk rename FILE --record N --name TEXT\n"
    "Renames trace record N of FILE. TEXT holds at most 14 of the characters the instrument's name\n"
    "editor offers (Cyrillic capitals, Latin capitals, digits, blank and - + . , x ( )). Written as\n"
    "delete writes.\n";

const char* const kRepairHelp =
    "usage: varek-disk repair FILE\n"
    "Drops every trace record of FILE that cannot be read (the records check names) and frees the pages\n"
    "no remaining record or table holds: those of the dropped records and pages lost from every chain.\n"
    "A page a dropped record shared with a sound one stays with the sound one. A sound FILE is left as\n"
    "it is. Written as delete writes.\n";

namespace {

constexpr int kDone = 0, kRefused = 1, kUsage = 2;

struct Edit {
  std::string image, name;
  int record = 0, cable = 0;
};

// True when the arguments are wrong; `err` then says what is wrong.
bool Parse(const std::vector<std::string>& args, Edit& edit, std::ostream& err) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    int* position = arg == "--record" ? &edit.record : arg == "--cable" ? &edit.cable : nullptr;
    if (position != nullptr && hasValue) {
      const std::string& value = args[++i];
      *position = value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos ? std::stoi(value) : -1;
      if (*position < 1) {
        err << "varek-disk " << args[0] << ": " << arg << " takes a position from 1, not '" << value << "'\n";
        return true;
      }
    } else if (arg == "--name" && hasValue) {
      edit.name = args[++i];
    } else if (edit.image.empty() && arg.rfind("--", 0) != 0) {
      edit.image = arg;
    } else {
      err << "varek-disk " << args[0] << ": unexpected '" << arg << "'\n";
      return true;
    }
  }
  return edit.image.empty();
}

}  // namespace

int Delete(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Edit edit;
  if (Parse(args, edit, err) || (edit.record == 0) == (edit.cable == 0) || !edit.name.empty()) {
    err << kDeleteHelp;
    return kUsage;
  }
  const bool record = edit.record != 0;
  const int position = record ? edit.record : edit.cable;
  std::string error;
  if (DeleteFromImage(edit.image, record ? ImageEntry::Record : ImageEntry::Cable, position, error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  out << edit.image << ": deleted " << (record ? "record " : "cable entry ") << position << "\n";
  return kDone;
}

int Rename(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Edit edit;
  if (Parse(args, edit, err) || edit.record == 0 || edit.cable != 0 || edit.name.empty()) {
    err << kRenameHelp;
    return kUsage;
  }
  char stored[14];
  std::string bad, error;
  if (!NameFromUtf8(edit.name, stored, bad)) {
    err << "varek-disk rename: '" << bad << "' cannot be in a name (at most 14 characters the name editor offers)\n";
    return kUsage;
  }
  if (RenameInImage(edit.image, edit.record, edit.name, error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  out << edit.image << ": renamed record " << edit.record << " to " << edit.name << "\n";
  return kDone;
}

}  // namespace varek

namespace varek {

int Repair(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || args[1].rfind("--", 0) == 0) {
    err << kRepairHelp;
    return kUsage;
  }
  RepairReport report;
  std::string error;
  if (RepairImage(args[1], report, error)) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  if (report.dropped.empty() && report.freedPages == 0) {
    out << args[1] << ": nothing to repair\n";
    return kDone;
  }
  out << args[1] << ": ";
  if (report.dropped.empty()) out << "no record dropped";
  for (size_t i = 0; i < report.dropped.size(); ++i)
    out << (i == 0 ? (report.dropped.size() == 1 ? "dropped unreadable record " : "dropped unreadable records ") : ", ")
        << report.dropped[i];
  out << "; " << report.freedPages << (report.freedPages == 1 ? " page" : " pages") << " freed\n";
  return kDone;
}

}  // namespace varek
