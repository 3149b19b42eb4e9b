// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory state: the in-memory copies of the image "eeprom.bin" (host order, named fields), the
// file system's bookkeeping and the commit flags.
#include <cstdint>
#include <string>
#include <vector>

#include "parameters/ParameterBlock.h"

namespace varek {

class EepromFile;

constexpr uint16_t kPageSize = 256;
constexpr uint8_t kMaxTraceRecords = 240;
constexpr uint8_t kCableSlots = 64;
constexpr uint16_t kSampleBufferSize = 16384;
constexpr uint8_t kNameLength = 14;

// The parameters a stored set holds (43 bytes in the image): the parameter block, the cursors, the
// compensation and the input, the same values the backup copy of the parameters keeps.
using StoredParameterSet = SavedParameterCopy;

// The five bytes kept 64 bytes after the start of a header or last-state set.
struct SetExtension {
  uint16_t PulseShift = 0;
  uint8_t PulseWidthRatio = 0;
  uint8_t AutoPulse = 0;
  uint8_t RightParameter = 0;
};

// Page 0: memory size, device settings and the two parameter sets.
struct HeaderPageData {
  uint8_t LastPage = 0;  // N, the highest disk page number (127 or 255)
  uint16_t PulseFront = 0;
  uint8_t PulseCalibration = 0;
  int8_t Calibration1 = 0;
  int8_t Calibration2 = 0;
  int8_t Calibration3 = 0;
  int8_t Calibration4 = 0;
  char SerialNumber[kNameLength] = {};  // CP866
  uint8_t HideInformation = 0;          // 1 hides the information menu
  uint8_t Language = 0;                 // 0 Russian, 1 English
  StoredParameterSet UserSet;
  SetExtension UserSetExtension;
  StoredParameterSet FactorySet;
  SetExtension FactorySetExtension;
  uint8_t Image[kPageSize] = {};  // the page as last loaded: the bytes no field covers are kept from it
};

// The current root page copy: chain heads, counts, and the state recorded at shutdown.
struct RootPageData {
  uint32_t GenerationCounter = 0;
  uint8_t AllocationTablePage = 0;
  uint8_t DirectoryPage = 0;  // first page of the trace directory chain
  uint8_t TraceCount = 0;     // 0..240
  uint8_t CableTablePage = 0; // first page of the cable table chain
  uint8_t CableCount = 0;     // 0..63 (room for 64)
  uint32_t Reserved17 = 0;
  uint8_t ShutdownDisplayMode = 0;
  uint8_t FirstTraceIndex = 0;   // 0-based memory trace in use at shutdown
  uint8_t SecondTraceIndex = 0;
  uint8_t ResumeFlag = 0;        // nonzero: resume the last state at power on
  uint8_t ResumeOverride = 0;    // written 0 at shutdown; nonzero at power on acts like ResumeFlag
  int8_t ShutdownCalibration1 = 0;
  int8_t ShutdownCalibration2 = 0;
  int8_t ShutdownCalibration3 = 0;
  int32_t SecondTraceShiftX = 0; // written as the sign extension of the 8-bit shift
  int8_t SecondTraceShiftY = 0;
  int8_t ShutdownCalibration4 = 0;
  StoredParameterSet LastStateSet;
  SetExtension LastStateExtension;
  StoredParameterSet ShutdownBackupSet;  // stored least significant byte first
  uint32_t Reserved188[3] = {};
  uint8_t Image[kPageSize] = {};  // the page as last loaded: the bytes no field covers are kept from it
};

struct DirectoryEntry {
  char Name[kNameLength] = {};  // CP866, space padded
  uint8_t FirstPage = 0;
  uint8_t PageCount = 0;
};

struct CableEntry {
  char Name[kNameLength] = {};  // CP866, space padded
  uint16_t Vop = 0;
};

// The 128-byte header of a trace record; the samples follow in SampleBuffer.
struct TraceRecordHeader {
  StoredParameterSet Parameters;  // in force when the trace was taken
  uint8_t ZoomStep = 0;           // k: the record holds 128 x 2^k samples, 0..6
};

// Why the last ReadTraceRecord failed.
enum class RecordFault : uint8_t {
  None,
  NoSuchRecord,   // no mounted memory, or the index is past the trace count
  PageCount,      // the directory gives 0 pages or more than a record can have
  ChainBroken,    // the chain from the directory's first page leaves the disk, runs into a free page or loops
  ChainLength,    // the chain holds more or fewer pages than the directory gives
  SharedPage,     // a page of the chain belongs to another chain as well
  ZoomNeedsPages, // the header's zoom step needs more pages than the directory gives
  ZoomStep,       // the header's zoom step is above 6
  Settings,       // the header's range is outside 13..24, or its zoom and zoom step leave no room
};

// Why the last mount failed (kept for the disk tool's report).
enum class MountFault : uint8_t {
  None,
  HeaderUnreadable,
  BadSignature,
  TooFewPages,          // N of 4 or less
  PageUnreadable,       // the root scan could not read a page: the file is too short
  NoRootPage,
  RootUnreadable,
  BadChainHead,         // allocation table, directory or cable table page outside 1..N
  CountTooLarge,        // more than 240 records or 64 cable entries
  AllocationUnreadable,
  DirectoryUnreadable,  // read failed or the chain is broken
  CableTableUnreadable,
  FileTooShort,         // shorter than the 256 x (N + 1) bytes its header's N needs
};

struct StorageState {
  HeaderPageData HeaderPage;
  RootPageData RootPage;
  uint8_t AllocationTable[256] = {};  // link byte per page: 0 free, itself last, else next page
  DirectoryEntry TraceDirectory[kMaxTraceRecords];
  CableEntry CableTable[kCableSlots];
  // The trace record buffer: header, then the live acquisition samples.
  TraceRecordHeader RecordHeader;
  uint8_t SampleBuffer[kSampleBufferSize] = {};

  uint8_t RootPageNumber = 0;  // page of the current root page copy, found by the mount
  bool MemoryOk = false;
  bool CableTableDirty = false;
  bool DirectoryDirty = false;
  bool RootDirty = false;
  bool HeaderDirty = false;
  MountFault LastMountFault = MountFault::None;
  RecordFault LastRecordFault = RecordFault::None;

  // Pages released since the last root commit. The committed image still uses them, so they are
  // taken only when no other page is free: a power cut before the next root page lands then finds
  // the committed state intact.
  bool ReleasedSinceCommit[256] = {};
  // The chains named in the root page that the pending update has already released; a second
  // preparation must not release them again (their pages may belong to a new chain by then).
  bool CableChainReleased = false;
  bool DirectoryChainReleased = false;
  bool RootPagesReleased = false;

  // Where "eeprom.bin" is: empty for the current directory.
  std::string EepromDirectory;
  // When set, every transfer goes here instead of the file (tests, tools).
  EepromFile* FileLayer = nullptr;
  // The file the last mount read (device and inode; 0 and 0 when unknown). A write goes only into
  // that file: when the path names another one (the image was replaced by a rename while the
  // instrument ran), the write is refused and ImageReplaced says why.
  uint64_t ImageDevice = 0;
  uint64_t ImageInode = 0;
  bool ImageReplaced = false;
  // What the file held when this instrument last read or wrote it, page by page (pages 0..N): a
  // copy put over the file in place (same inode) shows as a difference, even one that shares the
  // header and the root page's generation with this image, and nothing is written over it. A page
  // whose write failed holds bytes no one knows until it is written again.
  bool ImageContentKnown = false;
  std::vector<uint8_t> KnownImage;
  bool PageContentKnown[256] = {};
  char LastTraceName[kNameLength] = {};  // the last trace name confirmed in the name editor
  char LastCableName[kNameLength] = {};  // the last cable name confirmed in the name editor
};

}  // namespace varek
