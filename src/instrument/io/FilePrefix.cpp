// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FilePrefix.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace varek {

// Reads in a loop, since one read may return less than asked, then trims the string to what
// arrived.
int ReadFilePrefix(const std::string& path, size_t limit, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  bytes.resize(limit);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close, which may change errno.
      const int error = errno;
      ::close(fd);
      // `bytes` still has its full `limit` length here, so use it only after a 0.
      return error;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return 0;
}

}  // namespace varek
