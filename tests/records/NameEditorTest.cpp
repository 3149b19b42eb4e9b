// SPDX-License-Identifier: GPL-3.0-or-later
// Naming entries: the character picker over the name alphabet, the name editor with its last-name
// recall, and the names' code page on the way into and out of the tables.
#include "dialogs/CharacterPicker.h"
#include "records/NameEditor.h"
#include "dialogs/StoredName.h"

#include "records/RecordScreens.h"

namespace varek::test {
namespace {

using testing::HasSubstr;

class Picker : public RecordScreen {
 protected:
  void Open(char current) {
    Start<char>(picked, [current](Instrument& ins) {
      for (uint8_t k = 0; k < 80; ++k) PutAlphabetCell(ins, k);
      return CharacterPicker(ins, current);
    });
  }
  std::optional<char> picked;
};

TEST_F(Picker, StartsOnTheCharacterAndWrapsAtBothEnds) {
  Open('7');
  EXPECT_EQ(Highlighted(1), "7") << Screen();
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(picked, '8');
  EXPECT_THAT(Row(2), Reads("890-+.,x()ABCDEFGHIJ")) << Screen();  // no cell left highlighted
}

TEST_F(Picker, KeyLeftOnTheFirstCellGoesToTheLastBlank) {
  Open('a');  // not in the alphabet: the first cell
  EXPECT_EQ(Highlighted(0), "A") << Screen();
  d.Click(KeyLeft);
  EXPECT_THAT(Row(3), Reads("KLMNOPQRSTUVWXYZ   [ ]")) << Screen();
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(picked, "А"_cp[0]);
}

TEST_F(Picker, BothKeysJumpOneRowPerPressOfThePair) {
  Open("А"_cp[0]);
  const char* expected[] = {"Ф", "8", "K", "A"};
  for (int row = 1; row <= 4; ++row) {
    Chord();
    EXPECT_EQ(Highlighted(row % 4), expected[row - 1]) << Screen();
  }
  d.Click(KeyF);
  EXPECT_EQ(picked, "А"_cp[0]);
}

TEST_F(Picker, AChordHeldLongJumpsOnce) {
  Open("А"_cp[0]);
  {
    std::lock_guard<std::recursive_mutex> guard(d.panel().DisplayLock);
    d.panel().KeyDown(KeyCodeLeft);
    d.panel().KeyDown(KeyCodeDown);
  }
  d.Tick(30);
  d.Up(KeyLeft);
  d.Up(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(picked, "Ф"_cp[0]);
}

class Editor : public RecordScreen {
 protected:
  void Open(RecordKind kind, uint8_t index) {
    Start<bool>(written, [kind, index](Instrument& ins) { return NameEditor(ins, kind, index); });
  }
  // Picks the alphabet cell `cell` for the character at the editor's position (moving on by one);
  // the picker opens on the cell of that character, `from` (32 for a blank).
  void Pick(int cell, int from = 32) {
    d.Click(KeyF);
    const int steps = cell - from;
    Clicks(steps >= 0 ? KeyRight : KeyLeft, steps >= 0 ? steps : -steps);
    d.Click(KeyF);
  }
  std::optional<bool> written;
};

TEST_F(Editor, ShowsTheStoredNameAndMovesCyclicallyOverTheExitField) {
  AddCable("КАБЕЛЬ"_cp, 500);
  Open(RecordKind::Cable, 0);
  EXPECT_THAT(Row(5), Reads("[К]АБЕЛЬ          Выход")) << Screen();
  EXPECT_THAT(Row(6), Reads("--------------"));
  EXPECT_THAT(Row(7), Reads("название"));
  EXPECT_EQ(d.panel().HelpContext.load(), 401);
  d.Click(KeyLeft);  // from the first character to Exit
  EXPECT_THAT(Row(5), Reads("КАБЕЛЬ          [Выход]")) << Screen();
  d.Click(KeyRight);  // and round to the first again
  EXPECT_THAT(Row(5), Reads("[К]АБЕЛЬ          Выход"));
  Clicks(KeyLeft, 2);
  d.Click(KeyF);  // on the 14th character: pick it, then Exit
  d.Click(KeyF);
  EXPECT_THAT(Row(5), Reads("КАБЕЛЬ          [Выход]")) << Screen();
  d.Click(KeyF);
  EXPECT_THAT(Row(2), Reads("Записать в таблицу?"));
  Answer(true);
  EXPECT_EQ(written, true);
  EXPECT_EQ(Characters(ins().CableTable[0].Name), PaddedName("КАБЕЛЬ"_cp));
}

TEST_F(Editor, ACyrillicNameDeclinedAndResumedIsStoredAndRecalledAsTyped) {
  AddTraceEntry("", 1);
  AddTraceEntry("СТАРОЕ"_cp, 1);
  // Two names in a row: the second editor recalls the first name.
  Start<bool>(written, [](Instrument& ins) { return NameEditor(ins, RecordKind::Trace, 0) && NameEditor(ins, RecordKind::Trace, 1); });
  Pick(31);  // Я
  Pick(13);  // Н
  Pick(2);   // В
  EXPECT_THAT(Row(5), testing::StartsWith("ЯНВ[ ]")) << Screen();
  Clicks(KeyRight, 11);
  d.Click(KeyF);
  Answer(false);  // not written ...
  EXPECT_THAT(Row(1), Reads("Вернуться к вводу"));
  EXPECT_THAT(Row(3), Reads("названия кабеля?"));
  Answer(true);  // ... but back to the name as typed
  EXPECT_THAT(Row(5), Reads("[Я]НВ             Выход")) << Screen();
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(true);
  const DirectoryEntry& entry = ins().TraceDirectory[0];
  EXPECT_EQ(static_cast<uint8_t>(entry.Name[0]), 0x9F);  // Я in CP866
  EXPECT_EQ(Characters(entry.Name), PaddedName("ЯНВ"_cp));
  EXPECT_EQ(std::string(ins().LastTraceName, 14), PaddedName("ЯНВ"_cp));
  EXPECT_EQ(std::string(ins().LastCableName, 14), std::string(14, ' '));

  EXPECT_THAT(Row(5), Reads("[С]ТАРОЕ          Выход")) << Screen();
  Chord();
  EXPECT_THAT(Row(5), Reads("[Я]НВ             Выход")) << Screen();
  EXPECT_EQ(Characters(ins().TraceDirectory[1].Name), PaddedName("СТАРОЕ"_cp));  // untouched so far
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(true);
  EXPECT_EQ(written, true);
  EXPECT_EQ(Characters(ins().TraceDirectory[1].Name), PaddedName("ЯНВ"_cp));
}

TEST_F(Editor, DecliningTwiceLeavesTheEntryAsItWas) {
  AddCable("RG-58"_cp, 660);
  Open(RecordKind::Cable, 0);
  Pick(46, 0);  // '.' over the R
  d.Click(KeyLeft);
  d.Click(KeyLeft);
  d.Click(KeyF);
  Answer(false);
  Answer(false);
  EXPECT_EQ(written, false);
  EXPECT_EQ(std::string(ins().CableTable[0].Name, 14), PaddedName("RG-58"));
  EXPECT_EQ(std::string(ins().LastCableName, 14), std::string(14, ' '));
}

TEST(StoredNames, ConvertBetweenTheCodePagesBothWays) {
  const std::string characters = PaddedName("АЯ ая09-x()ЁZ"_cp);
  char stored[14];
  NameToStored(characters.c_str(), stored);
  const uint8_t expected[14] = {0x80, 0x9F, ' ', 0xA0, 0xEF, '0', '9', '-', 'x', '(', ')', 0xF0, 'Z', ' '};
  EXPECT_EQ(std::string(stored, 14), std::string(reinterpret_cast<const char*>(expected), 14));
  char back[14];
  NameFromStored(stored, back);
  EXPECT_EQ(std::string(back, 14), characters);
  // A code no character converts to reads as '?'.
  const char box[14] = {static_cast<char>(0xC5), 'A'};
  NameFromStored(box, back);
  EXPECT_EQ(back[0], '?');
  EXPECT_EQ(back[1], 'A');
}

}  // namespace
}  // namespace varek::test
