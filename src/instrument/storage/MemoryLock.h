// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One instrument per memory image. Two instruments on one "eeprom.bin" would each commit their own
// tables over the other's pages, so whoever runs an instrument holds an exclusive advisory lock on
// the image for as long as the instrument runs. The system drops the lock when the process ends,
// however it ends, so a killed program never leaves the image locked.
#include <string>

namespace varek {

// What the window and the tools say when another running instrument holds the image: the message
// MemoryInUse.
class MemoryLock {
 public:
  enum class Result {
    Locked,    // this process now holds the image
    NotLocked, // no regular file to lock (the instrument finds no memory there), or none the system locks
    InUse,     // another running instrument holds it
  };

  MemoryLock() = default;
  ~MemoryLock();
  MemoryLock(const MemoryLock&) = delete;
  MemoryLock& operator=(const MemoryLock&) = delete;

  // Locks the image at `path` without waiting. Only InUse stops an instrument from starting. Once
  // locked, the temporaries earlier holders left beside the image are removed.
  Result Acquire(const std::string& path);

 private:
  int fd_ = -1;
};

}  // namespace varek
