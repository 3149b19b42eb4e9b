// The image is changed in a copy in memory. Since the whole file is then replaced at once, the copy
// need not keep its committed state intact while it changes: the old tables' pages are reused, so a
// delete or a rename succeeds on an image with no free page at all. The copy is mounted and checked
// again before it is written beside the image and renamed over it.
#include "EditCommands.h"

#include <cstring>
#include <functional>
#include <fstream>
#include <memory>

#include "OemText.h"
#include "SafeOutput.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Cp1251.h"
#include "io/Menus.h"
#include "io/Panel.h"
#include "dialogs/StoredName.h"
#include "records/TraceEntries.h"
#include "storage/DiskCheck.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"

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

namespace {

constexpr int kDone = 0, kRefused = 1, kUsage = 2;

// The image in memory, writable.
class ImageCopy final : public EepromFile {
 public:
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override {
    if (offset > bytes.size() || bytes.size() - offset < count) return true;
    std::memcpy(destination, bytes.data() + offset, count);
    return false;
  }
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override {
    if (offset > bytes.size() || bytes.size() - offset < count) return true;
    std::memcpy(bytes.data() + offset, source, count);
    return false;
  }
  std::vector<uint8_t> bytes;
};

struct Edit {
  std::string image, name;
  int record = 0, cable = 0;
};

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

// TEXT as the 14 stored bytes of a name; false when a character is not in the name alphabet.
bool NameOf(const std::string& text, char stored[kNameLength], std::string& bad) {
  char characters[kNameLength];
  std::memset(characters, ' ', kNameLength);
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return bad = text, false;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const std::string shown = text.substr(i, static_cast<size_t>(extra) + 1);
    i += static_cast<size_t>(extra) + 1;
    const int code = UnicodeToCp1251(cp);
    if (code < 0 || std::memchr(NameAlphabet, code, 80) == nullptr || length == kNameLength) return bad = shown, false;
    characters[length++] = static_cast<char>(code);
  }
  NameToStored(characters, stored);
  return true;
}

// Reads FILE into `copy` and mounts it in `ins`; true on failure, said on `err`.
bool Load(const std::string& path, ImageCopy& copy, Instrument& ins, std::ostream& err) {
  StoredImage checked;  // the tool's one way of reading an image, with its reasons
  std::string error;
  if (checked.Open(path, error)) {
    err << "varek-disk: " << error << "\n";
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  copy.bytes.assign(size_t{kPageSize} * (checked.ins().HeaderPage.LastPage + 1u), 0);
  file.read(reinterpret_cast<char*>(copy.bytes.data()), static_cast<std::streamsize>(copy.bytes.size()));
  ins.FileLayer = &copy;
  if (!file || Mount(ins)) {
    err << "varek-disk: " << path << ": changed while it was read\n";
    return true;
  }
  ins.MemoryOk = true;
  return false;
}

// Commits the changed tables into the copy, reusing the pages of the old ones.
bool CommitInCopy(Instrument& ins) {
  if (PrepareUpdate(ins)) return true;
  std::memset(ins.ReleasedSinceCommit, 0, sizeof ins.ReleasedSinceCommit);
  return Commit(ins);
}

// The copy mounts and walks without a severe problem.
bool Sound(ImageCopy& copy) {
  VirtualClock clock;
  Panel panel(clock);
  auto again = std::make_unique<Instrument>(panel);
  again->FileLayer = &copy;
  if (Mount(*again)) return false;
  again->MemoryOk = true;
  for (const DiskFinding& finding : CheckDisk(*again))
    if (IsSevere(finding.problem) && finding.problem != DiskProblem::NoRoomToCommit) return false;
  return true;
}

// Loads FILE, applies `change`, checks and writes the result over FILE.
int EditImage(const std::string& path, const std::function<bool(Instrument&, std::ostream&)>& change,
              const std::string& done, std::ostream& out, std::ostream& err) {
  MemoryLock lock;
  if (lock.Acquire(path) == MemoryLock::Result::InUse) {
    err << "varek-disk: " << path << ": " << kMemoryInUseText << "\n";
    return kRefused;
  }
  ImageCopy copy;
  VirtualClock clock;
  Panel panel(clock);
  auto ins = std::make_unique<Instrument>(panel);
  if (Load(path, copy, *ins, err)) return kRefused;
  if (change(*ins, err)) return kRefused;
  if (CommitInCopy(*ins) || !Sound(copy)) {
    err << "varek-disk: " << path << ": the change could not be made in a sound image; nothing written\n";
    return kRefused;
  }
  std::string error;
  const bool failed = WriteReplacing(path, [&](const std::string& fresh) {
    std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(copy.bytes.data()), static_cast<std::streamsize>(copy.bytes.size()));
    file.close();
    return !file;
  }, error);
  if (failed) {
    err << "varek-disk: " << error << "\n";
    return kRefused;
  }
  out << path << ": " << done << "\n";
  return kDone;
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
  std::string name;
  const int status = EditImage(edit.image, [&](Instrument& ins, std::ostream& why) {
    const int count = record ? ins.RootPage.TraceCount : ins.RootPage.CableCount;
    if (position > count) {
      why << "varek-disk: " << edit.image << ": there is no " << (record ? "record " : "cable entry ") << position
          << ": the image holds " << count << "\n";
      return true;
    }
    const auto index = static_cast<uint8_t>(position - 1);
    if (record) {
      name = RecordNameUtf8(ins.TraceDirectory[index].Name);
      ins.DirectoryDirty = true;
      if (PrepareUpdate(ins) || ReleaseChain(ins, ins.TraceDirectory[index].FirstPage)) {
        why << "varek-disk: " << edit.image << ": the chain of record " << position << " is broken; check it first\n";
        return true;
      }
      RemoveTraceEntry(ins, index);
    } else {
      name = RecordNameUtf8(ins.CableTable[index].Name);
      for (int j = index; j + 1 < count; ++j) ins.CableTable[j] = ins.CableTable[j + 1];
      ins.RootPage.CableCount = static_cast<uint8_t>(count - 1);
      ins.CableTableDirty = true;
    }
    return false;
  }, std::string("deleted ") + (record ? "record " : "cable entry ") + std::to_string(position), out, err);
  return status;
}

int Rename(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Edit edit;
  if (Parse(args, edit, err) || edit.record == 0 || edit.cable != 0 || edit.name.empty()) {
    err << kRenameHelp;
    return kUsage;
  }
  char stored[kNameLength];
  std::string bad;
  if (!NameOf(edit.name, stored, bad)) {
    err << "varek-disk rename: '" << bad << "' cannot be in a name (at most 14 characters the name editor offers)\n";
    return kUsage;
  }
  return EditImage(edit.image, [&](Instrument& ins, std::ostream& why) {
    if (edit.record > ins.RootPage.TraceCount) {
      why << "varek-disk: " << edit.image << ": there is no record " << edit.record << ": the image holds "
          << int(ins.RootPage.TraceCount) << "\n";
      return true;
    }
    std::memcpy(ins.TraceDirectory[edit.record - 1].Name, stored, kNameLength);
    ins.DirectoryDirty = true;
    return false;
  }, "renamed record " + std::to_string(edit.record) + " to " + edit.name, out, err);
}

}  // namespace varek
