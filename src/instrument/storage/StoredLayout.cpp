// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/StoredLayout.h"

#include <cstring>

#include "io/BitCast.h"

namespace varek {

namespace {

// Multi-byte fields are stored in this order except the shutdown backup set and the swapped shift.
constexpr ByteOrder kBig = ByteOrder::Big;

// Root page bytes 29..32 hold a 32-bit value whose first two bytes are swapped as a 16-bit field:
// host bytes value, sign, sign, sign are stored as sign, value, sign, sign.
void EncodeShiftX(int32_t value, uint8_t* at) {
  uint8_t host[4];
  // For example, -2 is FE FF FF FF in host bytes and is stored as FF FE FF FF; 5 is stored as 00
  // 05 00 00.
  Put32(host, static_cast<uint32_t>(value), ByteOrder::Little);
  at[0] = host[1];
  at[1] = host[0];
  at[2] = host[2];
  at[3] = host[3];
}

// Swapping the first two bytes again undoes the swap, so the same index order serves both
// directions.
int32_t DecodeShiftX(const uint8_t* at) {
  const uint8_t host[4] = {at[1], at[0], at[2], at[3]};
  return static_cast<int32_t>(Get32(host, ByteOrder::Little));
}

}  // namespace

// Writes bytes 0..23 and 32..42 of the 43 and leaves 24..31 as they are. The caller must therefore
// fill the buffer first: the page encoders do so from Image, the record header encoder with zeros.
void EncodeParameterSet(const StoredParameterSet& set, uint8_t* at, ByteOrder order) {
  const ParameterBlock& b = set.Block;
  Put32(at + 0, static_cast<uint32_t>(b.MeasuringCursor), order);
  Put32(at + 4, static_cast<uint32_t>(b.ZeroCursor), order);
  Put32(at + 8, static_cast<uint32_t>(b.WindowStart), order);
  Put16(at + 12, b.Vop, order);
  Put16(at + 14, b.PulseWidth, order);
  Put16(at + 16, static_cast<uint16_t>(b.Offset), order);
  at[18] = b.Range;
  at[19] = b.Zoom;
  at[20] = b.AverageRealizations;
  at[21] = b.AverageSamples;
  at[22] = b.AverageBits;
  at[23] = b.Gain;
  at[32] = set.ActiveCursor;
  at[33] = set.CompensationOn;
  Put32(at + 34, static_cast<uint32_t>(set.CompensationStart), order);
  // The float's bit pattern is stored, not a converted number, so the byte order applies to it as
  // to any 32-bit field.
  Put32(at + 38, BitCast<uint32_t>(set.CompensationCoefficient), order);
  at[42] = set.Input;
}

// The offsets must match EncodeParameterSet, and `order` must be the one the set was written with.
// Values are taken as stored, with no range check, and bytes 24..31 are ignored.
void DecodeParameterSet(const uint8_t* at, StoredParameterSet& set, ByteOrder order) {
  ParameterBlock& b = set.Block;
  b.MeasuringCursor = static_cast<int32_t>(Get32(at + 0, order));
  b.ZeroCursor = static_cast<int32_t>(Get32(at + 4, order));
  b.WindowStart = static_cast<int32_t>(Get32(at + 8, order));
  b.Vop = Get16(at + 12, order);
  b.PulseWidth = Get16(at + 14, order);
  b.Offset = static_cast<int16_t>(Get16(at + 16, order));
  b.Range = at[18];
  b.Zoom = at[19];
  b.AverageRealizations = at[20];
  b.AverageSamples = at[21];
  b.AverageBits = at[22];
  b.Gain = at[23];
  set.ActiveCursor = at[32];
  set.CompensationOn = at[33];
  set.CompensationStart = static_cast<int32_t>(Get32(at + 34, order));
  set.CompensationCoefficient = BitCast<float>(Get32(at + 38, order));
  set.Input = at[42];
}

// Takes no byte order, unlike the parameter sets: the shift is big-endian in each place an
// extension is stored.
void EncodeSetExtension(const SetExtension& extension, uint8_t* at) {
  Put16(at, extension.PulseShift, kBig);
  at[2] = extension.PulseWidthRatio;
  at[3] = extension.AutoPulse;
  at[4] = extension.RightParameter;
}

void DecodeSetExtension(const uint8_t* at, SetExtension& extension) {
  extension.PulseShift = Get16(at, kBig);
  extension.PulseWidthRatio = at[2];
  extension.AutoPulse = at[3];
  extension.RightParameter = at[4];
}

// The user set fills bytes 32..74 and the factory set 112..154; each extension lies 64 bytes after
// the start of its set, at 96..100 and 176..180.
void EncodeHeaderPage(const HeaderPageData& header, uint8_t* page) {
  // The old page goes in first and the fields over it; copied later, it would undo them.
  std::memcpy(page, header.Image, kPageSize);
  std::memcpy(page, kDiskSignature, sizeof kDiskSignature);
  page[8] = header.LastPage;
  Put16(page + 9, header.PulseFront, kBig);
  page[11] = header.PulseCalibration;
  page[12] = static_cast<uint8_t>(header.Calibration1);
  page[13] = static_cast<uint8_t>(header.Calibration2);
  page[14] = static_cast<uint8_t>(header.Calibration3);
  page[15] = static_cast<uint8_t>(header.Calibration4);
  std::memcpy(page + 16, header.SerialNumber, kNameLength);
  page[30] = header.HideInformation;
  page[31] = header.Language;
  EncodeParameterSet(header.UserSet, page + 32, kBig);
  EncodeSetExtension(header.UserSetExtension, page + 32 + kSetExtensionOffset);
  EncodeParameterSet(header.FactorySet, page + 112, kBig);
  EncodeSetExtension(header.FactorySetExtension, page + 112 + kSetExtensionOffset);
}

// Does not check the signature. Mount calls this even after a failed load, when the page may be
// all zeros, so LastPage can come out as 0.
void DecodeHeaderPage(const uint8_t* page, HeaderPageData& header) {
  std::memcpy(header.Image, page, kPageSize);
  header.LastPage = page[8];
  header.PulseFront = Get16(page + 9, kBig);
  header.PulseCalibration = page[11];
  header.Calibration1 = static_cast<int8_t>(page[12]);
  header.Calibration2 = static_cast<int8_t>(page[13]);
  header.Calibration3 = static_cast<int8_t>(page[14]);
  header.Calibration4 = static_cast<int8_t>(page[15]);
  std::memcpy(header.SerialNumber, page + 16, kNameLength);
  header.HideInformation = page[30];
  header.Language = page[31];
  DecodeParameterSet(page + 32, header.UserSet, kBig);
  DecodeSetExtension(page + 32 + kSetExtensionOffset, header.UserSetExtension);
  DecodeParameterSet(page + 112, header.FactorySet, kBig);
  DecodeSetExtension(page + 112 + kSetExtensionOffset, header.FactorySetExtension);
}

// Bytes 8..16 are also read straight from the raw page by the mount: FindRootPage takes the
// counter at 8, and LoadPages the chain heads and counts at 12..16. Moving one of them means
// changing both places.
void EncodeRootPage(const RootPageData& root, uint8_t* page) {
  std::memcpy(page, root.Image, kPageSize);
  // A freshly formatted root page has a zeroed Image, so this line alone gives it the signature
  // the mount looks for.
  std::memcpy(page, kDiskSignature, sizeof kDiskSignature);
  Put32(page + 8, root.GenerationCounter, kBig);
  page[12] = root.AllocationTablePage;
  page[13] = root.DirectoryPage;
  page[14] = root.TraceCount;
  page[15] = root.CableTablePage;
  page[16] = root.CableCount;
  Put32(page + 17, root.Reserved17, kBig);
  page[21] = root.ShutdownDisplayMode;
  page[22] = root.FirstTraceIndex;
  page[23] = root.SecondTraceIndex;
  page[24] = root.ResumeFlag;
  page[25] = root.ResumeOverride;
  page[26] = static_cast<uint8_t>(root.ShutdownCalibration1);
  page[27] = static_cast<uint8_t>(root.ShutdownCalibration2);
  page[28] = static_cast<uint8_t>(root.ShutdownCalibration3);
  EncodeShiftX(root.SecondTraceShiftX, page + 29);
  page[33] = static_cast<uint8_t>(root.SecondTraceShiftY);
  page[34] = static_cast<uint8_t>(root.ShutdownCalibration4);
  EncodeParameterSet(root.LastStateSet, page + 44, kBig);
  EncodeSetExtension(root.LastStateExtension, page + 44 + kSetExtensionOffset);
  // The only set stored little-endian; DecodeRootPage must read it the same way. It fills bytes
  // 124..166 and has no extension.
  EncodeParameterSet(root.ShutdownBackupSet, page + 124, ByteOrder::Little);
  for (int i = 0; i < 3; ++i) Put32(page + 188 + 4 * i, root.Reserved188[i], kBig);
}

// After a load that failed before the root page was read, the page is all zeros, so the counts and
// chain heads become 0.
void DecodeRootPage(const uint8_t* page, RootPageData& root) {
  std::memcpy(root.Image, page, kPageSize);
  root.GenerationCounter = Get32(page + 8, kBig);
  root.AllocationTablePage = page[12];
  root.DirectoryPage = page[13];
  root.TraceCount = page[14];
  root.CableTablePage = page[15];
  root.CableCount = page[16];
  root.Reserved17 = Get32(page + 17, kBig);
  root.ShutdownDisplayMode = page[21];
  root.FirstTraceIndex = page[22];
  root.SecondTraceIndex = page[23];
  root.ResumeFlag = page[24];
  root.ResumeOverride = page[25];
  root.ShutdownCalibration1 = static_cast<int8_t>(page[26]);
  root.ShutdownCalibration2 = static_cast<int8_t>(page[27]);
  root.ShutdownCalibration3 = static_cast<int8_t>(page[28]);
  root.SecondTraceShiftX = DecodeShiftX(page + 29);
  root.SecondTraceShiftY = static_cast<int8_t>(page[33]);
  root.ShutdownCalibration4 = static_cast<int8_t>(page[34]);
  DecodeParameterSet(page + 44, root.LastStateSet, kBig);
  DecodeSetExtension(page + 44 + kSetExtensionOffset, root.LastStateExtension);
  DecodeParameterSet(page + 124, root.ShutdownBackupSet, ByteOrder::Little);
  for (int i = 0; i < 3; ++i) root.Reserved188[i] = Get32(page + 188 + 4 * i, kBig);
}

void EncodeRecordHeader(const TraceRecordHeader& header, uint8_t* bytes) {
  // A record header keeps no Image, so the bytes no field covers are written as 0 instead of being
  // preserved.
  std::memset(bytes, 0, kRecordHeaderSize);
  EncodeParameterSet(header.Parameters, bytes, kBig);
  bytes[64] = header.ZoomStep;
}

// The zoom step is passed on unchecked, so a damaged record can give a value above 6 here.
void DecodeRecordHeader(const uint8_t* bytes, TraceRecordHeader& header) {
  DecodeParameterSet(bytes, header.Parameters, kBig);
  header.ZoomStep = bytes[64];
}

// Writes all 240 slots, whatever the trace count: 240 x 16 = 3840 bytes, or 15 pages, which
// `bytes` must have room for.
void EncodeDirectory(const DirectoryEntry* entries, uint8_t* bytes) {
  for (int i = 0; i < kMaxTraceRecords; ++i, bytes += 16) {
    std::memcpy(bytes, entries[i].Name, kNameLength);
    bytes[14] = entries[i].FirstPage;
    bytes[15] = entries[i].PageCount;
  }
}

// Slots past the trace count are decoded too. The mount's buffer starts zeroed, so slots it never
// filled become empty entries.
void DecodeDirectory(const uint8_t* bytes, DirectoryEntry* entries) {
  for (int i = 0; i < kMaxTraceRecords; ++i, bytes += 16) {
    std::memcpy(entries[i].Name, bytes, kNameLength);
    entries[i].FirstPage = bytes[14];
    entries[i].PageCount = bytes[15];
  }
}

// Entries are 16 bytes like those of the directory, but the last two hold one 16-bit value. All 64
// slots take 1024 bytes, or 4 pages.
void EncodeCableTable(const CableEntry* entries, uint8_t* bytes) {
  for (int i = 0; i < kCableSlots; ++i, bytes += 16) {
    std::memcpy(bytes, entries[i].Name, kNameLength);
    Put16(bytes + 14, entries[i].Vop, kBig);
  }
}

// As with the directory, the entry count is not consulted and each slot is overwritten.
void DecodeCableTable(const uint8_t* bytes, CableEntry* entries) {
  for (int i = 0; i < kCableSlots; ++i, bytes += 16) {
    std::memcpy(entries[i].Name, bytes, kNameLength);
    entries[i].Vop = Get16(bytes + 14, kBig);
  }
}

// Copies exactly 14 bytes and adds no terminator, so both sides must be full name fields that do
// not overlap. A shorter string as the source would be read past its end.
void CopyName(char* destination, const char* source) { std::memcpy(destination, source, kNameLength); }

}  // namespace varek
