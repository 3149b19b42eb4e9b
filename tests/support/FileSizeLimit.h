// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that fills up, for as long as the object lives: no file of this process grows past `bytes`
// (a write beyond fails with "File too large", as a write onto a full disk fails with "No space
// left on device"), and the signal such a write raises is ignored.
#include <csignal>
#include <sys/resource.h>

namespace varek::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace varek::test
