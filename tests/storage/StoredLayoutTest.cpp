// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "storage/TestDisk.h"
#include "storage/Eeprom.h"
#include "storage/StoredLayout.h"

namespace varek {
namespace {

// Checks at which offset and in which byte order stored fields land. Most tests fill fields in
// memory, store them through StoreHeaderPage, Commit or an encoder, and compare raw bytes with
// literal offsets, so a moved field fails even when encoder and decoder still agree with each
// other. One test runs random bytes through decode and encode instead. The storage calls return
// true on failure, hence the ASSERT_FALSE around them.
std::vector<uint8_t> Bytes(const uint8_t* at, size_t count) { return {at, at + count}; }
using B = std::vector<uint8_t>;

TEST(StoredLayout, HeaderFieldsAreStoredBigEndianAtTheirOffsets) {
  TestDisk disk;
  HeaderPageData& h = disk.ins->HeaderPage;
  h.PulseFront = 0x1234;
  h.Calibration2 = -2;
  std::memcpy(h.SerialNumber, "12345678901234", 14);
  h.Language = 1;
  h.UserSet.Block.MeasuringCursor = 0x01020304;
  h.UserSet.Block.Vop = 500;
  h.UserSet.Block.Offset = -2;
  h.UserSet.CompensationCoefficient = 1.0f;
  h.UserSet.CompensationStart = -1;
  h.UserSetExtension.PulseShift = 0xABCD;
  h.FactorySet.Block.Range = 17;
  h.FactorySetExtension.PulseShift = 0x0102;
  ASSERT_FALSE(StoreHeaderPage(*disk.ins));
  const uint8_t* p = disk.Page(0);
  EXPECT_EQ(Bytes(p, 9), (B{0x55, 0xAA, 'K', 'A', 'V', 'R', 'O', 0, 127}));
  EXPECT_EQ(Bytes(p + 9, 2), (B{0x12, 0x34}));
  EXPECT_EQ(p[13], 0xFE);
  EXPECT_EQ(std::memcmp(p + 16, "12345678901234", 14), 0);
  EXPECT_EQ(p[31], 1);
  EXPECT_EQ(Bytes(p + 32, 4), (B{1, 2, 3, 4}));
  EXPECT_EQ(Bytes(p + 44, 2), (B{0x01, 0xF4}));
  EXPECT_EQ(Bytes(p + 48, 2), (B{0xFF, 0xFE}));
  EXPECT_EQ(Bytes(p + 66, 4), (B{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(p + 70, 4), (B{0x3F, 0x80, 0x00, 0x00}));  // 1.0
  EXPECT_EQ(Bytes(p + 96, 2), (B{0xAB, 0xCD}));
  EXPECT_EQ(p[112 + 18], 17);
  // The factory set repeats the user set's layout 80 bytes further on: its block starts at 112
  // against 32, its PulseShift at 176 against 96.
  EXPECT_EQ(Bytes(p + 176, 2), (B{0x01, 0x02}));
}

TEST(StoredLayout, RootFieldsWithTheLittleEndianBackupSetAndTheSwappedShift) {
  TestDisk disk;
  RootPageData& r = disk.ins->RootPage;
  r.Reserved17 = 0x11223344;
  r.SecondTraceShiftX = -3;  // host bytes FD FF FF FF
  r.LastStateSet.Block.MeasuringCursor = 0x01020304;
  r.LastStateExtension.PulseShift = 0x0506;
  r.ShutdownBackupSet.Block.MeasuringCursor = 0x01020304;
  r.ShutdownBackupSet.Block.Vop = 0x01F4;
  r.ShutdownBackupSet.CompensationCoefficient = 1.0f;
  r.Reserved188[2] = 0x0A0B0C0D;
  disk.ins->RootDirty = true;
  ASSERT_FALSE(Commit(*disk.ins));
  // The number is read after the commit, which puts the root on a page the previous image left
  // free; one taken earlier would give the old root.
  const uint8_t* p = disk.Page(disk.ins->RootPageNumber);
  EXPECT_EQ(Bytes(p + 8, 4), (B{0, 0, 0, 2}));
  EXPECT_EQ(Bytes(p + 17, 4), (B{0x11, 0x22, 0x33, 0x44}));
  // The first two host bytes change places, which matches neither plain byte order. The last two
  // are both FF, so this value cannot show how they are ordered.
  EXPECT_EQ(Bytes(p + 29, 4), (B{0xFF, 0xFD, 0xFF, 0xFF}));  // sign, value, sign, sign
  EXPECT_EQ(Bytes(p + 44, 4), (B{1, 2, 3, 4}));
  EXPECT_EQ(Bytes(p + 108, 2), (B{5, 6}));
  // The same cursor value as at 44, but low byte first: the backup set differs from the last-state
  // set in byte order.
  EXPECT_EQ(Bytes(p + 124, 4), (B{4, 3, 2, 1}));
  EXPECT_EQ(Bytes(p + 136, 2), (B{0xF4, 0x01}));
  EXPECT_EQ(Bytes(p + 162, 4), (B{0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(Bytes(p + 196, 4), (B{0x0A, 0x0B, 0x0C, 0x0D}));

  auto again = disk.Remount();
  EXPECT_EQ((*again)->RootPage.SecondTraceShiftX, -3);
  EXPECT_EQ((*again)->RootPage.ShutdownBackupSet.Block.Vop, 0x01F4);
  EXPECT_EQ((*again)->RootPage.ShutdownBackupSet.CompensationCoefficient, 1.0f);
  EXPECT_EQ((*again)->RootPage.ShutdownBackupSet.Block.MeasuringCursor, 0x01020304);
}

TEST(StoredLayout, CableVopsAndRecordHeadersAreBigEndian) {
  CableEntry cables[kCableSlots];
  cables[63].Vop = 0x01F4;
  std::memcpy(cables[63].Name, "RG-58         ", 14);
  uint8_t table[kCableTableBytes];
  EncodeCableTable(cables, table);
  // An entry takes 16 bytes, 14 of name and 2 of Vop, so slot 63 starts at 1008 and its Vop at
  // 1022.
  EXPECT_EQ(Bytes(table + 63 * 16, 16),
            (B{'R', 'G', '-', '5', '8', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0x01, 0xF4}));

  TraceRecordHeader header;
  header.Parameters.Block.PulseWidth = 0x0102;
  header.Parameters.CompensationCoefficient = 1.0f;
  header.ZoomStep = 6;
  uint8_t bytes[kRecordHeaderSize];
  EncodeRecordHeader(header, bytes);
  EXPECT_EQ(Bytes(bytes + 14, 2), (B{1, 2}));
  // The coefficient sits 38 bytes into a parameter set: 38 here, 32 + 38 = 70 in the header page,
  // 124 + 38 = 162 in the backup set.
  EXPECT_EQ(Bytes(bytes + 38, 4), (B{0x3F, 0x80, 0, 0}));
  EXPECT_EQ(bytes[64], 6);
}

// Every byte of a header or root page is a field or kept from the loaded page: whatever a page
// holds, loading and storing it again gives the same bytes.
TEST(StoredLayout, AnyPageSurvivesLoadAndStoreUnchanged) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    uint8_t page[kPageSize], out[kPageSize];
    for (uint8_t& byte : page) byte = static_cast<uint8_t>(random());
    std::memcpy(page, kDiskSignature, sizeof kDiskSignature);
    HeaderPageData header;
    DecodeHeaderPage(page, header);
    EncodeHeaderPage(header, out);
    // Comparing bytes instead of fields also covers coefficients whose random bits form a NaN,
    // which would not equal itself.
    ASSERT_EQ(Bytes(page, kPageSize), Bytes(out, kPageSize));
    RootPageData root;
    DecodeRootPage(page, root);
    EncodeRootPage(root, out);
    ASSERT_EQ(Bytes(page, kPageSize), Bytes(out, kPageSize));
    CableEntry cables[kCableSlots];
    uint8_t table[kCableTableBytes], tableOut[kCableTableBytes];
    for (uint8_t& byte : table) byte = static_cast<uint8_t>(random());
    DecodeCableTable(table, cables);
    EncodeCableTable(cables, tableOut);
    ASSERT_EQ(Bytes(table, sizeof table), Bytes(tableOut, sizeof tableOut));
  }
}

TEST(StoredLayout, StoringTheHeaderLeavesTheFieldsInMemoryUnchanged) {
  TestDisk disk;
  disk.ins->HeaderPage.UserSet.CompensationCoefficient = 0.75f;
  disk.ins->HeaderPage.PulseFront = 48079;
  ASSERT_FALSE(StoreHeaderPage(*disk.ins));
  // The second store exposes swapping done in place: it would turn the fields back to host order
  // and pass the two field checks, but write 48079 (0xBBCF) low byte first, so byte 9 would be
  // 0xCF instead of 0xBB.
  ASSERT_FALSE(StoreHeaderPage(*disk.ins));
  EXPECT_EQ(disk.ins->HeaderPage.UserSet.CompensationCoefficient, 0.75f);
  EXPECT_EQ(disk.ins->HeaderPage.PulseFront, 48079);
  EXPECT_EQ(disk.Page(0)[9], 48079 >> 8);
}

}  // namespace
}  // namespace varek
