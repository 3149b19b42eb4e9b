// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/MemoryLock.h"

#include "storage/StaleTemporaries.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace varek {

MemoryLock::~MemoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

MemoryLock::Result MemoryLock::Acquire(const std::string& path) {
  if (fd_ >= 0) return Result::Locked;
  // Never opened when it is not a regular file: opening a FIFO or a device can block or act.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Result::NotLocked;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Result::NotLocked;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Result::NotLocked;
  }
  // A lock of the open file itself (not of the process, as record locks are): the instrument's own
  // opening and closing of the file for every transfer leaves it in place.
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool inUse = errno == EWOULDBLOCK;
    ::close(fd);
    return inUse ? Result::InUse : Result::NotLocked;
  }
  fd_ = fd;
  timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) == 0) RemoveStaleTemporaries(path, now.tv_sec, now.tv_nsec);
  return Result::Locked;
}

}  // namespace varek
