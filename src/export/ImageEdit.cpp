// The image is changed in a copy in memory. Since the whole file is then replaced at once, the copy
// need not keep its committed state intact while it changes: the old tables' pages are reused, so a
// delete or a rename succeeds on an image with no free page at all. The copy is mounted and checked
// again before it is written beside the image and renamed over it.
#include "Messages.h"
#include "ImageEdit.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "OemText.h"
#include "SafeOutput.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "dialogs/StoredName.h"
#include "io/Clock.h"
#include "io/Cp1251.h"
#include "io/Menus.h"
#include "io/Panel.h"
#include "records/TraceEntries.h"
#include "storage/DiskCheck.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"

namespace varek {

namespace {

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

// Reads FILE into `copy` and mounts it in `ins`; true on failure, with `error` saying why.
bool Load(const std::string& path, ImageCopy& copy, Instrument& ins, std::string& error) {
  StoredImage checked;  // the one way of reading an image, with its reasons
  if (checked.Open(path, error)) return true;
  const size_t size = size_t{kPageSize} * (checked.ins().HeaderPage.LastPage + 1u);
  copy.bytes.assign(checked.bytes().begin(), checked.bytes().begin() + static_cast<std::ptrdiff_t>(size));
  ins.FileLayer = &copy;
  if (Mount(ins)) {
    error = path + ": " + MountFaultText(ins);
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

// Loads FILE, applies `change`, checks and writes the result over FILE. True on failure, with
// `error` saying why.
bool EditImage(const std::string& path, const std::function<bool(Instrument&, std::string&)>& change,
               std::string& error) {
  MemoryLock lock;
  if (lock.Acquire(path) == MemoryLock::Result::InUse) {
    error = path + ": " + Message(MessageId::MemoryInUse, true);
    return true;
  }
  ImageCopy copy;
  VirtualClock clock;
  Panel panel(clock);
  auto ins = std::make_unique<Instrument>(panel);
  if (Load(path, copy, *ins, error) || change(*ins, error)) return true;
  if (CommitInCopy(*ins) || !Sound(copy)) {
    error = path + ": the change could not be made in a sound image; nothing written";
    return true;
  }
  return WriteReplacing(path, [&](const std::string& fresh) {
    std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(copy.bytes.data()), static_cast<std::streamsize>(copy.bytes.size()));
    file.close();
    return !file;
  }, error);
}

}  // namespace

bool NameFromUtf8(const std::string& text, char* stored, std::string& refusal) {
  char characters[kNameLength];
  std::memset(characters, ' ', kNameLength);
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0))
      return refusal = "the name is not UTF-8 text", false;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const std::string shown = text.substr(i, static_cast<size_t>(extra) + 1);
    i += static_cast<size_t>(extra) + 1;
    const int code = UnicodeToCp1251(cp);
    if (code < 0 || std::memchr(NameAlphabet, code, 80) == nullptr)
      return refusal = "'" + shown + "' cannot be in a name: the name editor offers Cyrillic and Latin capitals, "
                       "digits, blank and - + . , x ( )", false;
    if (length == kNameLength) return refusal = "a name has at most 14 characters", false;
    characters[length++] = static_cast<char>(code);
  }
  NameToStored(characters, stored);
  return true;
}

bool DeleteFromImage(const std::string& path, ImageEntry kind, int position, std::string& error) {
  const bool record = kind == ImageEntry::Record;
  return EditImage(path, [&](Instrument& ins, std::string& why) {
    const int count = record ? ins.RootPage.TraceCount : ins.RootPage.CableCount;
    if (position < 1 || position > count) {
      why = path + ": there is no " + (record ? "record " : "cable entry ") + std::to_string(position) +
            ": the image holds " + std::to_string(count);
      return true;
    }
    const auto index = static_cast<uint8_t>(position - 1);
    if (record) {
      ins.DirectoryDirty = true;
      if (PrepareUpdate(ins) || ReleaseChain(ins, ins.TraceDirectory[index].FirstPage)) {
        why = path + ": the chain of record " + std::to_string(position) + " is broken; check it first";
        return true;
      }
      RemoveTraceEntry(ins, index);
    } else {
      RemoveCableEntry(ins, index);
    }
    return false;
  }, error);
}

bool RenameInImage(const std::string& path, int position, const std::string& name, std::string& error) {
  char stored[kNameLength];
  if (!NameFromUtf8(name, stored, error)) return true;
  return EditImage(path, [&](Instrument& ins, std::string& why) {
    if (position < 1 || position > ins.RootPage.TraceCount) {
      why = path + ": there is no record " + std::to_string(position) + ": the image holds " +
            std::to_string(ins.RootPage.TraceCount);
      return true;
    }
    std::memcpy(ins.TraceDirectory[position - 1].Name, stored, kNameLength);
    ins.DirectoryDirty = true;
    return false;
  }, error);
}

}  // namespace varek
