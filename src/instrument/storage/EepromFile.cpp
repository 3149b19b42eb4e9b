// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/EepromFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varek {

namespace {

// Only a regular file can be the memory: a FIFO, device, socket or directory is no memory at all.
// It is looked at before it is opened (opening a FIFO or a device can block or act), and opened
// without blocking; the descriptor is checked again in case the name changed in between.
int OpenRegularFile(const std::string& path, int mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Transfers all `count` bytes at `offset`, resuming after interruptions and partial transfers;
// true when fewer bytes could be moved (a short file, an I/O error).
template <typename Transfer>
bool TransferAll(Transfer transfer, uint32_t offset, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    const ssize_t moved = transfer(done, static_cast<off_t>(offset) + done, count - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return true;
    done += static_cast<uint32_t>(moved);
  }
  return false;
}

}  // namespace

bool PathEepromFile::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  const int fd = OpenRegularFile(path_, O_RDONLY);
  if (fd < 0) return true;
  const bool failed = TransferAll(
      [&](uint32_t done, off_t at, uint32_t left) { return ::pread(fd, destination + done, left, at); }, offset,
      count);
  return (::close(fd) != 0) || failed;
}

bool PathEepromFile::Write(uint32_t offset, const uint8_t* source, uint32_t count) {
  const int fd = OpenRegularFile(path_, O_WRONLY);
  if (fd < 0) return true;
  const bool failed = TransferAll(
      [&](uint32_t done, off_t at, uint32_t left) { return ::pwrite(fd, source + done, left, at); }, offset,
      count);
  return (::close(fd) != 0) || failed;  // the close can report a lost write
}

bool PathEepromFile::Truncate(uint32_t size) {
  const int fd = OpenRegularFile(path_, O_WRONLY);
  if (fd < 0) return true;
  int result;
  do {
    result = ::ftruncate(fd, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return (::close(fd) != 0) || result != 0;
}

}  // namespace varek
