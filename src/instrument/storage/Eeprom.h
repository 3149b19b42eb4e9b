// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Access to the memory image "eeprom.bin": every transfer opens the file, positions, transfers and
// closes it, and returns a failure flag (true = failed). Stores convert the named fields of a block
// to the stored byte order on the way out; the in-memory copies stay in host order.
#include <cstdint>
#include <string>

namespace varek {

struct Instrument;

// The memory image's file name, looked for in the working directory.
inline constexpr const char* kImageFileName = "eeprom.bin";

// The image file this instrument uses: "eeprom.bin" in EepromDirectory (the current directory when
// that is empty).
std::string EepromPath(const Instrument& ins);

// The short read serves the 12-byte probes of the mount scan; page transfers use blocks.
bool ReadBytes(Instrument& ins, uint8_t count, uint16_t offset, uint8_t* destination);
bool ReadBlock(Instrument& ins, uint16_t count, uint16_t offset, uint8_t* destination);
bool WriteBlock(Instrument& ins, uint16_t count, uint16_t offset, const uint8_t* source);
bool ReadPage(Instrument& ins, uint8_t page, uint8_t* destination);
bool WritePage(Instrument& ins, uint8_t page, const uint8_t* source);
// Cuts the image after `lastPage`, when it is longer.
bool DropPagesAfter(Instrument& ins, uint8_t lastPage);

// Notes which file the path names now: from here on writes go only into that file (see
// StorageState::ImageInode). The mount calls it before it reads.
void RememberImageFile(Instrument& ins);

// Notes what the file holds now, all of pages 0..N (the image is small): the mount calls it, and
// every write keeps the copy in step.
void RememberImageContent(Instrument& ins);
// True, setting ImageReplaced, when the file no longer holds what this instrument last read or
// wrote there: another image was copied over it, however alike the two are. Every write sequence
// asks first.
bool ImageContentChanged(Instrument& ins);

// Presence probe: two bytes at offset 0 can be read.
bool ProbeMemory(Instrument& ins);
// Writes the header page (page 0) from its named fields.
bool StoreHeaderPage(Instrument& ins);

}  // namespace varek
