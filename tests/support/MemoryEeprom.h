// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory images for the storage tests: an image held in memory, a layer that cuts the power after a
// number of writes, and an instrument wired to an image.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "storage/EepromFile.h"

namespace varek {

// An image in memory that behaves like the file: short reads fail after copying what there is,
// writes past the end extend it, a missing or read-only image refuses writes.
class MemoryEepromFile : public EepromFile {
 public:
  MemoryEepromFile() = default;
  explicit MemoryEepromFile(std::vector<uint8_t> image) : bytes(std::move(image)) {}
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override;
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override;
  bool Truncate(uint32_t size) override;

  std::vector<uint8_t> bytes;
  bool exists = true;
  bool readOnly = false;
};

// Passes transfers on until the power is cut: the write that finds the budget spent transfers only
// its first `tornBytes` bytes and fails, and so does every later write (with nothing transferred).
class PowerCutFile : public EepromFile {
 public:
  PowerCutFile(EepromFile& inner, int writesBeforeCut, uint32_t tornBytes)
      : inner_(inner), writesLeft_(writesBeforeCut), tornBytes_(tornBytes) {}
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override;
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override;
  bool PowerIsCut() const { return cut_; }
  std::vector<uint8_t> pagesWritten;  // the page of every write that went through, in order

 private:
  EepromFile& inner_;
  int writesLeft_;
  uint32_t tornBytes_;
  bool cut_ = false;
};

// A fresh instrument whose memory is `file`.
struct TestInstrument {
  explicit TestInstrument(EepromFile* file) : panel(clock), ins(std::make_unique<Instrument>(panel)) {
    ins->FileLayer = file;
  }
  Instrument& operator*() { return *ins; }
  Instrument* operator->() { return ins.get(); }

  VirtualClock clock;
  Panel panel;
  std::unique_ptr<Instrument> ins;
};

}  // namespace varek
