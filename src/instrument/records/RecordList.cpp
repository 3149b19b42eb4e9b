// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/RecordList.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/NumberFormats.h"
#include "records/DiskShare.h"

namespace varek {

namespace {

constexpr uint8_t kScrollThumbUpper = 0x13;  // the thumb in the upper half of its page
constexpr uint8_t kScrollThumbLower = 0x14;
constexpr uint8_t kScrollTrack = 0x15;

// The cable's shortening in the form the status line prints the live one.
void PrintCableShortening(Instrument& ins, uint16_t vop) {
  const uint16_t live = ins.Vop;
  ins.Vop = vop;
  PrintShortening(ins);
  ins.Vop = live;
}

// One entry: its name as stored (glyph codes), a space, then its size or shortening: 121 columns.
void PutEntry(Instrument& ins, RecordKind kind, uint8_t index) {
  const char* name = kind == RecordKind::Trace ? ins.TraceDirectory[index].Name : ins.CableTable[index].Name;
  for (uint8_t c = 0; c < kNameLength; ++c) PutGlyph(ins, static_cast<uint8_t>(name[c]));
  PutChar(ins, ' ');
  if (kind == RecordKind::Trace) {
    PrintDiskShare(ins, ins.TraceDirectory[index].PageCount);
  } else {
    PrintCableShortening(ins, ins.CableTable[index].Vop);
  }
  PutColumn(ins, 0);
}

// The eight lines from line `top`; `thumb` (0..15) is the scroll position in half pages.
void DrawLines(Instrument& ins, RecordKind kind, uint8_t count, uint8_t selected, uint8_t top, uint8_t thumb) {
  for (uint8_t r = 0; r < 8; ++r) {
    const unsigned line = top + r;
    SetCursor(ins, 0, r);
    ins.InvertText = line == selected;
    if (line == 0) {
      PutFormatted(ins, "%s", Pick(ins, {"ВЫХОД"_cp, "EXIT "}));
      PutColumn(ins, 0);
      ins.InvertText = false;
      PutColumns(ins, 0, 90);
    } else if (line > count) {
      PutColumns(ins, 0, 121);
    } else {
      PutEntry(ins, kind, static_cast<uint8_t>(line - 1));
    }
    ins.InvertText = false;
    PutColumn(ins, 0);
    const int half = thumb - 2 * r;
    PutGlyph(ins, half == 0 ? kScrollThumbUpper : half == 1 ? kScrollThumbLower : kScrollTrack);
  }
}

}  // namespace

uint8_t RecordList(Instrument& ins, RecordKind kind, uint8_t count) {
  const uint8_t capacity = kind == RecordKind::Trace ? kMaxTraceRecords : kCableSlots;
  if (count > capacity) count = capacity;
  SetHelpContext(ins, 403);
  ClearScreen(ins);
  uint8_t selected = 0;
  uint8_t top = 0;
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.Changed = false;
      const auto thumb = static_cast<uint8_t>(count == 0 ? 0 : selected * 15 / count);
      if (selected < top) {
        top = selected;
      } else if (selected > top + 7) {
        top = static_cast<uint8_t>(selected - 7);
      }
      DrawLines(ins, kind, count, selected, top, thumb);
    } else {
      Yield(ins);
    }
    selected = StepByKeysFast(ins, selected, 0, count);
    if (WasPressed(ins, KeyF)) return selected;
  }
}

}  // namespace varek
