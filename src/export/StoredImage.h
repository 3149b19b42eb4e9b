// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memory image read from its file in one go and mounted as the instrument mounts it. Everything
// after the read works on that copy, so the file is never written and a record list, a record and
// the cable table all come from the same moment.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "storage/EepromFile.h"

namespace varek {

struct Instrument;

class StoredImage {
 public:
  StoredImage();
  ~StoredImage();
  StoredImage(const StoredImage&) = delete;
  StoredImage& operator=(const StoredImage&) = delete;

  // Reads `path` and mounts it; true on failure, with `error` saying why in plain words: no such
  // file, a directory, FIFO, device or socket (never opened), unreadable, shorter than its header's
  // disk needs (as the instrument reads it, only the first 256 x (N + 1) bytes count), or why it does
  // not mount.
  bool Open(const std::string& path, Reason& why);
  bool Open(const std::string& path, std::string& error);  // `why` worded in English (the tools)
  // The file's bytes as read (the first 64 KiB at most).
  const std::vector<uint8_t>& bytes() const { return snapshot_.bytes; }
  // The instrument holding the mounted copy (its memory is the copy; writes to it fail).
  Instrument& ins() { return *ins_; }

 private:
  // The copy of the file: reads past its end fail like reads past the end of the file.
  class Snapshot final : public EepromFile {
   public:
    bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override;
    bool Write(uint32_t, const uint8_t*, uint32_t) override { return true; }
    std::vector<uint8_t> bytes;
  };

  VirtualClock clock_;
  Panel panel_{clock_};
  Snapshot snapshot_;
  std::unique_ptr<Instrument> ins_;
};

// Why the last mount of `ins` failed; none when it did not fail.
Reason MountFaultReason(const Instrument& ins);
// Why the last ReadTraceRecord of record `index` failed (its LastRecordFault), naming the record by its
// position (index + 1): what check reports and export refuses with.
Reason RecordFaultReason(Instrument& ins, uint8_t index);

}  // namespace varek
