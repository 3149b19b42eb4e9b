// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/StaleTemporaries.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varek {

// For "eeprom.bin" the prefix is ".eeprom.bin.new-" and the extension ".bin", so
// ".eeprom.bin.new-a1B2c3.bin" matches.
bool IsTemporaryFor(const std::string& name, const std::string& targetName) {
  const size_t dot = targetName.rfind('.');
  // A dot in first place marks a hidden name, not an extension.
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : targetName.substr(dot);
  const std::string prefix = "." + targetName + kTemporaryInfix;
  constexpr size_t kLetters = 6;
  // The exact length is tested first, which keeps the subtraction and the indexing below within
  // the name.
  if (name.size() != prefix.size() + kLetters + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  // The cast matters: isalnum is undefined for a negative char.
  for (size_t i = prefix.size(); i < prefix.size() + kLetters; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void RemoveStaleTemporaries(const std::string& path, long long lockedAtSeconds, long lockedAtNanoseconds) {
  // The temporaries lie beside the file a symbolic link names, under that file's name.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return;
  const std::string imagePath = resolved;
  // realpath allocated this buffer, so it is freed once copied.
  std::free(resolved);
  const size_t slash = imagePath.rfind('/');
  // For "/eeprom.bin" the slash is at 0, and cutting there would leave an empty folder name.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : imagePath.substr(0, slash);
  const std::string imageName = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* entries = ::fdopendir(dir);
  // Only a successful fdopendir takes over the descriptor; after that closedir closes it.
  if (entries == nullptr) {
    ::close(dir);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryFor(entry->d_name, imageName)) continue;
    struct stat info {};
    // Not followed: a link or anything but a regular file of that name is not ours.
    if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    // A file stamped exactly at the lock time stays.
    const bool older = info.st_mtim.tv_sec < lockedAtSeconds ||
                       (info.st_mtim.tv_sec == lockedAtSeconds && info.st_mtim.tv_nsec < lockedAtNanoseconds);
    // Removed relative to the open folder, the same one that was listed.
    if (older) ::unlinkat(dir, entry->d_name, 0);
  }
  ::closedir(entries);
}

}  // namespace varek
