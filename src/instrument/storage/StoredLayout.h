// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte layout of the image's blocks: each block's named fields to and from its stored bytes.
// Encoding starts from the block's loaded image, so bytes that no field covers are kept.
#include <cstdint>

#include "storage/ByteOrder.h"
#include "storage/StorageState.h"

namespace varek {

constexpr uint8_t kDiskSignature[7] = {0x55, 0xAA, 'K', 'A', 'V', 'R', 'O'};
constexpr uint16_t kRecordHeaderSize = 128;
constexpr uint16_t kDirectoryBytes = kMaxTraceRecords * 16;  // 15 pages
constexpr uint16_t kCableTableBytes = kCableSlots * 16;      // 4 pages
constexpr uint16_t kSetExtensionOffset = 64;                 // from the start of its set

void EncodeParameterSet(const StoredParameterSet& set, uint8_t* at, ByteOrder order);
void DecodeParameterSet(const uint8_t* at, StoredParameterSet& set, ByteOrder order);
void EncodeSetExtension(const SetExtension& extension, uint8_t* at);
void DecodeSetExtension(const uint8_t* at, SetExtension& extension);

void EncodeHeaderPage(const HeaderPageData& header, uint8_t* page);
void DecodeHeaderPage(const uint8_t* page, HeaderPageData& header);
void EncodeRootPage(const RootPageData& root, uint8_t* page);
void DecodeRootPage(const uint8_t* page, RootPageData& root);
void EncodeRecordHeader(const TraceRecordHeader& header, uint8_t* bytes);  // 128 bytes
void DecodeRecordHeader(const uint8_t* bytes, TraceRecordHeader& header);
void EncodeDirectory(const DirectoryEntry* entries, uint8_t* bytes);  // all 240 entries
void DecodeDirectory(const uint8_t* bytes, DirectoryEntry* entries);
void EncodeCableTable(const CableEntry* entries, uint8_t* bytes);  // all 64 slots
void DecodeCableTable(const uint8_t* bytes, CableEntry* entries);

// Copies exactly one 14-byte name.
void CopyName(char* destination, const char* source);

}  // namespace varek
