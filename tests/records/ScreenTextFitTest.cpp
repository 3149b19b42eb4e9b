// SPDX-License-Identifier: GPL-3.0-or-later
// Every text row the record screens draw fits the 21 characters of a display row in both languages
// (see support/ScreenTextFit.h): the memory screen with its save path, the record lists, the name
// editor and its character picker, the VOP screen with its adjust screens and the trace-pair screen.
#include <gtest/gtest.h>

#include <cstring>

#include "io/Cp1251.h"
#include "records/NameEditor.h"
#include "records/MemoryScreen.h"
#include "records/RecordList.h"
#include "records/SaveChoices.h"
#include "dialogs/StoredName.h"
#include "records/TracePairScreen.h"
#include "records/VopScreen.h"
#include "dialogs/MemoryTooFull.h"
#include "storage/Flash.h"
#include "support/MemoryEeprom.h"
#include "support/ScreenTextFit.h"
#include "support/StoredTraces.h"

namespace varek::test {
namespace {

// A freshly formatted 32K image in memory, the one every visit starts on.
void UseFormattedDisk(Instrument& ins) {
  static MemoryEepromFile image;
  image.bytes.assign(32 * 1024, 0);
  image.exists = true;
  ins.FileLayer = &image;
  EXPECT_FALSE(FormatDisk(ins, 127));
  std::memset(ins.LastTraceName, ' ', kNameLength);
  std::memset(ins.LastCableName, ' ', kNameLength);
}

// Directory entries and cables with names that fill all 14 places; no record is written.
void AddTraceEntry(Instrument& ins, uint8_t pages) {
  DirectoryEntry& entry = ins.TraceDirectory[ins.RootPage.TraceCount++];
  NameToStored("ШИРОКОЕ ИМЯ Ж1"_cp, entry.Name);
  entry.FirstPage = 1;
  entry.PageCount = pages;
}
void AddCable(Instrument& ins, uint16_t vop) {
  CableEntry& entry = ins.CableTable[ins.RootPage.CableCount++];
  NameToStored("КАБЕЛЬ ШЖЩ-100"_cp, entry.Name);
  entry.Vop = vop;
}

// Two stored traces that cannot be paired (different zoom steps), the second also unlike the live
// parameters.
void StorePair(Instrument& ins) {
  EXPECT_FALSE(AddTraceRecord(ins, {"FIRST         ", DefaultBlock(), 0, {}}));
  EXPECT_FALSE(AddTraceRecord(ins, {"SECOND        ", DefaultBlock(), 1, {}}));
  ParameterBlock other = DefaultBlock();
  other.Range = 20;
  EXPECT_FALSE(AddTraceRecord(ins, {"OTHER         ", other, 0, {}}));
}

void NoMemory(Instrument& ins) { ins.MemoryOk = false; }

// Takes every free page, as records would.
void FillDisk(Instrument& ins) {
  for (int p = 1; p <= ins.HeaderPage.LastPage; ++p)
    if (ins.AllocationTable[p] == 0) ins.AllocationTable[p] = static_cast<uint8_t>(p);
}

// The pair menu of both kinds: two records that cannot be paired ("Incomparable"), then the live
// trace against a record of other parameters, not adjusted; the menu reopens on the last item.
std::vector<Key> PairKeys() {
  return {KeyLeft, KeyLeft, KeyF, KeyRight, KeyF, KeyRight, KeyRight, KeyF, KeyF,  // memories
          KeyRight, KeyF, KeyRight, KeyRight, KeyRight, KeyF, KeyF,                // live and memory
          KeyRight, KeyF};
}

const std::vector<ScreenVisit>& Visits() {
  using K = std::vector<Key>;
  static const std::vector<ScreenVisit> visits = {
      {"memory: save a new record through zoom, averaging and name editor, then open and delete lists",
       [](Instrument& ins) { ins.AverageRealizations = 255; }, MemoryScreen,
       K{// Save: new record, zoom 1, averaging as offered
         KeyRight, KeyF, KeyLeft, KeyF, KeyF, KeyF,
         // name editor: one character from the picker, then Exit; write it
         KeyF, KeyF, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight,
         KeyRight, KeyRight, KeyRight, KeyRight, KeyF, KeyLeft, KeyF,
         // Open, leave the list; Delete the record, answer no; Save over it, leave the list; Exit
         KeyLeft, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyRight, KeyF, KeyF, KeyRight, KeyF, KeyF, KeyF,
         KeyF}},
      {"memory without a disk: read error, no room, write error", NoMemory, MemoryScreen,
       K{KeyLeft, KeyF, KeyF, KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyF}},
      {"zoom choice on a full disk", FillDisk, [](Instrument& ins) { ChooseSaveZoom(ins, FreePagesForTraceData(ins)); }, K{KeyF}},
      {"a memory too full to change", [](Instrument&) {}, ShowMemoryTooFull, K{KeyF}},
      {"zoom choice offering every step",
       [](Instrument& ins) {
         ins.Range = 24;
         ins.Zoom = 0;
       },
       [](Instrument& ins) { ChooseSaveZoom(ins, FreePagesForTraceData(ins)); }, K{KeyF}},
      {"trace list: the largest record, the smallest, one in between",
       [](Instrument& ins) {
         for (uint8_t pages : {RecordPages(6), uint8_t{1}, uint8_t{12}}) AddTraceEntry(ins, pages);
       },
       [](Instrument& ins) { RecordList(ins, RecordKind::Trace, ins.RootPage.TraceCount); },
       K{KeyRight, KeyRight, KeyRight, KeyF}},
      {"name editor, picker, the write question and the return question answered no",
       [](Instrument& ins) { AddCable(ins, 6000); },
       [](Instrument& ins) { NameEditor(ins, RecordKind::Cable, 0); },
       K{// one character, then Exit; not written but returned to; Exit again, neither
         KeyF, KeyLeft, KeyF, KeyLeft, KeyLeft, KeyF, KeyF, KeyLeft, KeyF, KeyLeft, KeyF, KeyF, KeyF}},
      {"VOP screen: known length, manual set, table select, save and delete",
       [](Instrument& ins) {
         ins.Vop = 6000;
         ins.Range = 24;
         ins.MeasuringCursor = (1 << 24) - 1;
         ins.ZeroCursor = 0;
         AddCable(ins, 6000);
         AddCable(ins, 0);
       },
       VopScreen,
       K{// Measurement: cursors confirmed, leave the adjust screen; Manual set, leave
         KeyLeft, KeyLeft, KeyF, KeyLeft, KeyF, KeyF, KeyLeft, KeyF, KeyF,
         // Select: the list of cables, leave it
         KeyRight, KeyF, KeyF,
         // Save: a new record, its blank name left as it is; not written, not returned to
         KeyRight, KeyRight, KeyF, KeyLeft, KeyF, KeyLeft, KeyF, KeyF, KeyF,
         // Delete: the first cable, answer no; Exit
         KeyRight, KeyRight, KeyRight, KeyF, KeyRight, KeyF, KeyF, KeyF}},
      {"VOP screen without a disk: read error, no room, write error", NoMemory, VopScreen,
       K{KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyF, KeyRight, KeyRight, KeyRight, KeyF, KeyF,
         KeyF}},
      {"subtraction: incomparable records, live trace not adjusted", StorePair,
       [](Instrument& ins) { TracePairScreen(ins, true); }, PairKeys()},
      {"comparison: incomparable records, live trace not adjusted", StorePair,
       [](Instrument& ins) { TracePairScreen(ins, false); }, PairKeys()},
  };
  return visits;
}

TEST(RecordScreenTexts, EveryRowFitsTheDisplayInBothLanguages) { ExpectEveryRowFits(Visits(), UseFormattedDisk); }

}  // namespace
}  // namespace varek::test
