// SPDX-License-Identifier: GPL-3.0-or-later
// Line files as instructors write them: the shipped ones, and the faults a file can have.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "support/TempDirectory.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

// Compares two compiled lines field by field with no tolerance. Only the events below each input's
// count are read, so whatever lies in the unused rest of the arrays plays no part.
void ExpectSameLine(const LineData& a, const LineData& b) {
  EXPECT_STREQ(a.Name, b.Name);
  for (int input = 0; input < 2; ++input) {
    // A fatal check, since the loop below indexes both lists by the first one's count. It leaves
    // this helper only, so the calling test goes on.
    ASSERT_EQ(a.Inputs[input].Count, b.Inputs[input].Count) << input;
    for (uint32_t i = 0; i < a.Inputs[input].Count; ++i) {
      EXPECT_EQ(a.Inputs[input].Events[i].Start, b.Inputs[input].Events[i].Start) << input << " " << i;
      EXPECT_EQ(a.Inputs[input].Events[i].Amplitude, b.Inputs[input].Events[i].Amplitude) << input << " " << i;
      EXPECT_EQ(a.Inputs[input].Events[i].Width, b.Inputs[input].Events[i].Width) << input << " " << i;
    }
  }
  EXPECT_EQ(a.Noise, b.Noise);
  EXPECT_EQ(a.NoiseSeed, b.NoiseSeed);
  // Comparing the bit patterns demands the very same double: 0.0 and -0.0 would differ here,
  // though == calls them equal.
  EXPECT_EQ(std::bit_cast<uint64_t>(a.Smoothing), std::bit_cast<uint64_t>(b.Smoothing));
}

// Ties the text file to the line in code: a change to either one alone, even of one event's width
// or the noise seed, fails here.
TEST(LineFile, TheFactoryFileIsTheBuiltInLine) { ExpectSameLine(test::ShippedLine("factory.toml").Line, FactoryLine()); }

TEST(LineFile, ShippedLinesReadAsTheirCommentsSay) {
  const LineFile open = test::ShippedLine("open-end-1240m.toml");
  EXPECT_STREQ(open.Line.Name, "Open end at 1240 m");
  EXPECT_THAT(open.Description.Comment, testing::HasSubstr("1240 m"));
  // Must hold before Events[1] is read. Index 0 belongs to the probe echo, so the first event a
  // file lists lands at index 1.
  ASSERT_EQ(open.Line.Inputs[0].Count, 2u);
  EXPECT_EQ(open.Line.Inputs[0].Events[1].Start, test::LineTimeAt(1240));
  EXPECT_EQ(open.Line.Inputs[1].Count, 2u);  // without a list of its own input 2 is the same cable
  const LineData pairs = test::ShippedLine("two-pairs.toml").Line;
  // This file lists events for input 2 itself, so they are read from Inputs[1] and not taken over
  // from input 1.
  EXPECT_EQ(pairs.Inputs[1].Events[2].Start, test::LineTimeAt(410));
  // Loss weakens the equal joints with distance; the probe echo stays as it is.
  const LineData lossy = test::ShippedLine("lossy-6km.toml").Line;
  EXPECT_EQ(lossy.Inputs[0].Events[0].Amplitude, kProbeEcho.Amplitude);
  EXPECT_GT(lossy.Inputs[0].Events[1].Amplitude, lossy.Inputs[0].Events[2].Amplitude);
  // The way out and back is 12 km, which at 0.8 dB/km loses 9.6 dB. As an amplitude ratio that is
  // 10^(-9.6/20), about 0.331, and 120 x 0.331 = 39.7 rounds to 40.
  EXPECT_EQ(lossy.Inputs[0].Events[3].Amplitude, 40);  // 120 after 2 x 6 km x 0.8 dB/km
  const LineData wet = test::ShippedLine("wet-splice.toml").Line;
  // The wet stretch: down where it begins, up where it ends 30 m on.
  ASSERT_EQ(wet.Inputs[0].Count, 4u);
  // One stretch in the file becomes two events, one for each edge. With the probe echo at index 0
  // they take indices 1 and 2, which leaves index 3 for the line's last event.
  EXPECT_EQ(wet.Inputs[0].Events[1].Start, test::LineTimeAt(600));
  EXPECT_LT(wet.Inputs[0].Events[1].Amplitude, 0);
  EXPECT_EQ(wet.Inputs[0].Events[2].Start, test::LineTimeAt(630));
  EXPECT_GT(wet.Inputs[0].Events[2].Amplitude, 0);
  EXPECT_EQ(test::ShippedLine("noisy.toml").Line.Noise, 12);
  // A short reflects upside down, hence the minus sign.
  EXPECT_EQ(test::ShippedLine("short-300m.toml").Line.Inputs[0].Events[1].Amplitude, -120);
}

// Every shipped line says in both languages what to look for, and stands in a group of the line list.
TEST(LineFile, EveryShippedLineSaysWhatToLookForInBothLanguages) {
  // The loop would pass on an empty folder without checking anything; the count rules that out. It
  // is a lower bound, so adding a line needs no change here.
  int count = 0;
  // Entries are not filtered by extension: whatever stands in this folder is read as a line file
  // and has to meet the checks below.
  for (const auto& entry : std::filesystem::directory_iterator(VAREK_LINES_DIR)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const LineDescription d = test::ShippedLine(name).Description;
    EXPECT_FALSE(d.NameRu.empty());
    EXPECT_GT(d.Comment.size(), 80u);
    // The size counts bytes, and a Cyrillic letter takes two in UTF-8, so the same bound asks for
    // roughly half as many letters here as in the English text.
    EXPECT_GT(d.CommentRu.size(), 80u);
    // StrEq compares the characters; plain equality could end up comparing addresses if the groups
    // are held as C strings.
    EXPECT_THAT(kLineGroups, testing::Contains(testing::StrEq(d.Group)));
    ++count;
  }
  EXPECT_GE(count, 17);
}

// Compares what the file says, before it is turned into reflections: the texts, each input's cable
// and its events. ExpectSameLine does the same for the computed result.
void ExpectSameDescription(const LineDescription& a, const LineDescription& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Comment, b.Comment);
  EXPECT_EQ(a.NameRu, b.NameRu);
  EXPECT_EQ(a.CommentRu, b.CommentRu);
  EXPECT_EQ(a.Group, b.Group);
  EXPECT_EQ(a.SecondInputListed, b.SecondInputListed);
  for (int i = 0; i < 2; ++i) {
    const InputDescription &x = a.Inputs[i], &y = b.Inputs[i];
    EXPECT_EQ(x.Cable.Vop, y.Cable.Vop);
    EXPECT_EQ(x.Cable.ImpedanceOhm, y.Cable.ImpedanceOhm);
    EXPECT_EQ(x.Cable.AttenuationDbPerKm, y.Cable.AttenuationDbPerKm);
    // Stops this helper before the loop can read events that the second description does not have.
    ASSERT_EQ(x.Count, y.Count);
    for (uint32_t e = 0; e < x.Count; ++e) {
      const KindEvent &p = x.Events[e], &q = y.Events[e];
      // All fields are compared whatever the kind, so a value the kind does not use must also come
      // back the same. Numbers must match exactly, which holds only if the writer puts out enough
      // digits to restore each one.
      EXPECT_EQ(p.Kind, q.Kind) << e;
      EXPECT_EQ(p.AtMetres, q.AtMetres) << e;
      EXPECT_EQ(p.ResistanceOhm, q.ResistanceOhm) << e;
      EXPECT_EQ(p.LengthMetres, q.LengthMetres) << e;
      EXPECT_EQ(p.ImpedanceOhm, q.ImpedanceOhm) << e;
      EXPECT_EQ(p.Vop, q.Vop) << e;
      EXPECT_EQ(p.AttenuationDbPerKm, q.AttenuationDbPerKm) << e;
      EXPECT_EQ(p.AtTime, q.AtTime) << e;
      EXPECT_EQ(p.Amplitude, q.Amplitude) << e;
      EXPECT_EQ(p.Width, q.Width) << e;
    }
  }
}

// What an editor saves reads back as the line it edited: every shipped line, and the corners of the
// format (quotes and line breaks in the texts, an input 2 of its own with nothing on it, values that
// have no short decimal form).
TEST(LineFile, AWrittenLineReadsBackAsItWas) {
  std::vector<LineFile> lines;
  for (const auto& entry : std::filesystem::directory_iterator(VAREK_LINES_DIR))
    lines.push_back(test::ShippedLine(entry.path().filename().string()));
  LineFile corners;
  // A quote, a backslash and a control character may not stand bare in a basic TOML string, so the
  // writer has to escape each of the three.
  corners.Description = EmptyDescription("Say \"when\"\\ \x01");
  corners.Description.Comment = "two\nlines\ttabbed";
  // An input 2 that is listed but empty differs from one that is not listed, which takes over
  // input 1's events. Only this flag carries the difference, so it must survive the writing.
  corners.Description.SecondInputListed = true;
  // Gives input 2 a cable unlike input 1's, so the writer cannot get by with one cable for both.
  corners.Description.Inputs[1].Cable.ImpedanceOhm = 120.5;
  corners.Description.Noise = 4, corners.Description.NoiseSeed = 9, corners.Description.Smoothing = 31.25;
  KindEvent change;
  // One third has no finite decimal form: cut to 0.333 it would read back as another number and
  // fail the exact comparison.
  change.Kind = EventKind::CableChange, change.AtMetres = 1.0 / 3, change.ImpedanceOhm = 75, change.Vop = 0;
  corners.Description.Inputs[0].Events[corners.Description.Inputs[0].Count++] = change;
  lines.push_back(corners);
  for (const LineFile& line : lines) {
    SCOPED_TRACE(line.Description.Name);
    // The text is made from the description alone; the computed line is not handed to the writer
    // and has to come out of the parser again.
    const std::string text = LineFileText(line.Description);
    LineFile read;
    std::string error;
    ASSERT_TRUE(ParseLineFile(text, "written.toml", read, error)) << error << "\n" << text;
    ExpectSameDescription(read.Description, line.Description);
    // The corner case was built by hand as a description only, so its computed line has an empty
    // name and there is nothing to compare with. Shipped lines carry both halves.
    if (line.Line.Name[0]) ExpectSameLine(read.Line, line.Line);
  }
}

TEST(LineFile, ABadFileIsRefusedNamingTheFileTheLineAndTheField) {
  std::string many = "name = \"many\"\n";
  // 65 events are one more than an input holds. Each has a position of its own, 60000 to 60064,
  // and is valid by itself, so the count is the only ground for refusal.
  for (int i = 0; i < 65; ++i) many += "[[input1]]\nat = " + std::to_string(60000 + i) + "\namplitude = 1\n";
  struct Case {
    std::string text;
    const char* message;
  };
  // Syntax errors give line and column: "[[input1]" has nine characters, so the missing bracket is
  // reported at column 10. Other faults give the line and the field, with events counted from 1. A
  // missing key has no line of its own, so the event's header line stands in for it, and a missing
  // name gets no line number at all.
  const Case cases[] = {
      {"name = \"x\"\n[[input1]\nat = 1\n", "bad.toml:2:10: TOML syntax error: a table header is [name] or [[name]] on a line of its own"},
      {"name = \"x\"\nvop = tru\n", "bad.toml:2:10: TOML syntax error: expected true or false"},
      {"name = \"x\"\nname = \"y\"\n", "bad.toml:2:8: TOML syntax error: a key or table is given twice"},
      {"name = \"x\"\ncolour = 3\n", "bad.toml:2: colour: unknown key"},
      {"name = \"x\"\n[[input1]]\nat = 60000\namplitude = 1\nheight = 2\n", "bad.toml:5: input1[1].height: unknown key"},
      {"name = \"x\"\n[[input1]]\nat = 60000\namplitude = 5000\n",
       "bad.toml:4: input1[1].amplitude: must lie within -1000 .. 1000"},
      {"name = \"x\"\n[[input1]]\nat = 60000\namplitude = 1.5\n", "bad.toml:4: input1[1].amplitude: must be a whole number"},
      {"name = \"x\"\n[[input1]]\nat_m = 30000\namplitude = 100\n", "bad.toml:3: input1[1].at_m: must lie within 0 .. "},
      {"name = \"x\"\n[[input1]]\nat = 99999999\namplitude = 100\n", "bad.toml:3: input1[1].at: must lie within 0 .. "},
      {"name = \"x\"\n[[input1]]\nat = 60000\nat_m = 10\namplitude = 1\n",
       "bad.toml:2: input1[1]: give its position as either at or at_m"},
      {"name = \"x\"\n[[input2]]\nat = 60000\n", "bad.toml:2: input2[1].amplitude: missing"},
      {"name = \"x\"\ninput1 = 3\n", "bad.toml:2: input1: must be a list of events"},
      {many, "bad.toml:2: input1: more than 64 events"},
      {"comment = \"no name\"\n", "bad.toml: name: missing"},
      {"name = 7\n", "bad.toml:1: name: must be a string"},
      {"name = \"x\"\nnoise = 200\n", "bad.toml:2: noise: must lie within 0 .. 127"},
      {"name = \"x\"\nsmoothing = 0\n", "bad.toml:2: smoothing: must lie within 1 .. 1000"},
      {"name = \"x\"\nvop = -1\n", "bad.toml:2: vop: must lie within 0 .. 6000"},
      {"name = \"x\"\nattenuation_db_per_km = \"a lot\"\n", "bad.toml:2: attenuation_db_per_km: must be a number"},
      // Lines by kind: the kind, its values, their units, the cable.
      {"name = \"x\"\n[[input1]]\nkind = \"break\"\nat_m = 5\n",
       "bad.toml:3: input1[1].kind: must be one of open, short, resistive, series, water, cable_change, bridged_tap, "
       "load_coil, split"},
      {"name = \"x\"\n[[input1]]\nkind = \"open\"\n", "bad.toml:2: input1[1].at_m: missing (metres from the instrument's 0 m)"},
      {"name = \"x\"\n[[input1]]\nkind = \"resistive\"\nat_m = 5\n", "bad.toml:2: input1[1].resistance_ohm: missing (ohm)"},
      {"name = \"x\"\n[[input1]]\nkind = \"open\"\nat_m = 5\nlength_m = 3\n",
       "bad.toml:5: input1[1].length_m: unknown key for kind open (it takes kind, at_m)"},
      {"name = \"x\"\n[[input1]]\nkind = \"short\"\nat = 60000\n", "bad.toml:4: input1[1].at: unknown key for kind short"},
      {"name = \"x\"\n[[input1]]\nkind = \"bridged_tap\"\nat_m = 5\nlength_m = 0\n",
       "bad.toml:5: input1[1].length_m: must lie within 0.1 .. 25600 m"},
      {"name = \"x\"\n[[input1]]\nkind = \"series\"\nat_m = 5\nresistance_ohm = -3\n",
       "bad.toml:5: input1[1].resistance_ohm: must lie within 0 .. 1000000000 ohm"},
      {"name = \"x\"\n[[input1]]\nkind = \"cable_change\"\nat_m = 5\nimpedance_ohm = 50\nvop = 1.5\n",
       "bad.toml:6: input1[1].vop: must be a whole number"},
      {"name = \"x\"\nvop = 600\n[cable]\nimpedance_ohm = 50\n", "bad.toml:2: vop: give it in [cable] only"},
      {"name = \"x\"\n[cable]\nimpedance_ohm = 0\n", "bad.toml:3: cable.impedance_ohm: must lie within 1 .. 10000 ohm"},
      {"name = \"x\"\n[cable.input2]\ncolour = 1\n", "bad.toml:3: cable.input2.colour: unknown key"},
      {"name = \"x\"\ngroup = \"misc\"\n", "bad.toml:2: group: must be one of ends, faults, measuring"},
  };
  for (const Case& c : cases) {
    LineFile file;
    // Fills the output with a known line first, so that a parser writing into it before it has
    // accepted the whole text would show up below.
    file.Line = FactoryLine();
    std::string error;
    EXPECT_FALSE(ParseLineFile(c.text, "bad.toml", file, error)) << c.text;
    // Only the start is compared, so a case may leave out the tail of a message, such as an upper
    // limit in metres or the list of permitted keys.
    EXPECT_THAT(error, testing::StartsWith(c.message)) << c.text;
    // What the caller had stays.
    EXPECT_STREQ(file.Line.Name, "Factory line");
  }
}

// Text no line file holds is refused before it is parsed, with a message that quotes at most a short
// piece of it; the native build and the page refuse alike since both read through here.
TEST(LineFile, HostileTextIsRefusedBeforeParsingWithAShortMessage) {
  // At two bytes a part this comes to about 600,000 bytes. It has to stay below the 1 MiB limit,
  // or the size check would refuse the text first and the depth check would go untested.
  std::string dotted = "name = \"x\"\n";
  for (int i = 0; i < 300000; ++i) dotted += "a.";
  dotted += "a = 1\n";
  struct Case {
    std::string what, text, message;
  };
  // The text with the NUL byte needs its length given, as a std::string built from the bare
  // literal would end at that byte. The 900,000-letter key stays below the size limit for the same
  // reason as the dotted one, so that it gets as far as the unknown key message and shows the key
  // cut short there.
  const Case cases[] = {
      {"300,000 dotted key parts", dotted, "bad.toml:2: keys or values nested deeper than 16 levels"},
      {"arrays nested 100 deep", "name = \"x\"\nv = " + std::string(100, '[') + std::string(100, ']') + "\n",
       "bad.toml:2: keys or values nested deeper than 16 levels"},
      {"a NUL byte after the name", std::string("name = \"nul\"\n\0[[input1]]\n", 26), "bad.toml:2: holds a NUL byte"},
      {"the bytes FF FE in the name", "name = \"\xFF\xFE bad\"\n", "bad.toml:1: holds bytes that are not UTF-8"},
      {"more than 1 MiB", "name = \"x\"\ncomment = \"" + std::string(1 << 20, 'c') + "\"\n",
       "bad.toml: longer than 1024 KiB"},
      {"a 5 MB unknown key", "name = \"x\"\n" + std::string(900000, 'k') + " = 1\n",
       "bad.toml:2: kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...: unknown key"},
      // The parser would test these letters for being blanks with a table that leaves them undefined.
      {"a Cyrillic word as a value", "name = \"x\"\ncomment = Линия\n",
       "bad.toml:2: a character that is not ASCII outside quotes and comments"},
      {"a Cyrillic key at the start of a line", "name = \"x\"\n\n  Ключ = 1\n",
       "bad.toml:3: a character that is not ASCII outside quotes and comments"},
      {"a quote after a bare value, which opens no string", "name = \"x\"\nv = 0\"Линия\"\n",
       "bad.toml:2: a character that is not ASCII outside quotes and comments"},
      {"quotes and equals signs inside a bare value", "name = \"x\"\nv =0\"===\"Линия\"\n",
       "bad.toml:2: a character that is not ASCII outside quotes and comments"},
      {"Cyrillic after an escaped line end", "name = \"x\"\ncomment = \"\"\"a \\\n\n   Линия\"\"\"\n",
       "bad.toml:4: a character that is not ASCII after a backslash in a multi-line string"},
  };
  for (const Case& c : cases) {
    LineFile file;
    std::string error;
    EXPECT_FALSE(ParseLineFile(c.text, "bad.toml", file, error)) << c.what;
    EXPECT_THAT(error, testing::StartsWith(c.message)) << c.what;
    EXPECT_LT(error.size(), 240u) << c.what;  // a short quote and, for a key, the keys taken there
  }
  // Dots in strings, comments and numbers are no key parts; letters of any script are welcome in
  // strings and comments.
  LineFile file;
  std::string error;
  // The counterpart of the refusals above. The name holds 18 dotted parts and the comment after it
  // 17, both over the limit of 16 had they been keys. The escaped quotes must not end the
  // multi-line string, or the Cyrillic after them would count as outside quotes. Its escaped line
  // end is followed by an ASCII letter, which is allowed.
  EXPECT_TRUE(ParseLineFile("name = \"a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r\" # s.t.u.v.w.x.y.z.a.b.c.d.e.f.g.h.i\n"
                            "name_ru = \"Линия\" # Линия\ncomment = \"\"\"Линия \\\"ы\\\" \\\n  a\nЛиния\"\"\"\n"
                            "smoothing = 1.5\n",
                            "good.toml", file, error))
      << error;
}

// The window and the page word a refusal in the instrument's language; the file's own words (the
// field, its values) stay as written.
TEST(LineFile, RefusalsAreWordedInBothLanguages) {
  struct Case {
    std::string text;
    const char* english;
    const char* russian;
  };
  // The NUL case again gives its length: ten characters for the name and one for the NUL byte make
  // 11. The first case also shows that the unit is translated, ohm becoming Ом, while the field
  // name is not.
  const Case cases[] = {
      {"name = \"x\"\n[[input1]]\nkind = \"resistive\"\nat_m = 10\nresistance_ohm = -1\n",
       "bad.toml:5: input1[1].resistance_ohm: must lie within 0 .. 1000000000 ohm",
       "bad.toml:5: input1[1].resistance_ohm: должно лежать в пределах 0 .. 1000000000 Ом"},
      {"name = \"x\"\n[[input2]]\nat = 1\namplitude = 1\ncolour = 1\n",
       "bad.toml:5: input2[1].colour: unknown key (the keys here: at, at_m, amplitude, width)",
       "bad.toml:5: input2[1].colour: неизвестный ключ (здесь допустимы: at, at_m, amplitude, width)"},
      {std::string("name = \"x\"\0", 11), "bad.toml:1: holds a NUL byte: not a line file",
       "bad.toml:1: содержит байт NUL: это не файл линии"},
  };
  for (const Case& c : cases) {
    LineFile file;
    // This overload hands back the reason before it is put into words, so a single parse serves
    // both languages.
    Reason why;
    EXPECT_FALSE(ParseLineFile(c.text, "bad.toml", file, why)) << c.english;
    // Compared whole, not by its start as in the tests above, so any change of wording has to be
    // made here too.
    EXPECT_EQ(Word(why, true), c.english);
    EXPECT_EQ(Word(why, false), c.russian);
  }
}

// Only a regular file is read as a line file: a folder says so, a FIFO or device is never opened
// (it would wait, or never end).
TEST(LineFile, OnlyRegularFilesAreRead) {
  // Gives the FIFO a folder of its own; the same folder then serves as the case of a path that is
  // not a file.
  TempDirectory directory;
  const std::string fifo = (directory.path() / "fifo.toml").string();
  // Checked first, because without the FIFO its case would fail with the message for a path that
  // cannot be read. Nothing ever writes to it, so a reader that opened it in the usual blocking
  // way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {directory.path().string(), directory.path().string() + ": is a folder, not a line file"},
      {fifo, fifo + ": is no regular file"},
      {"/dev/zero", "/dev/zero: is no regular file"},
      {"no-such-line.toml", "no-such-line.toml: cannot be read"},
  };
  for (const Case& c : cases) {
    LineFile file;
    std::string error;
    // The path leads the message as it was given, so the expected texts are built from the same
    // strings that are passed in here.
    EXPECT_FALSE(ReadLineFile(c.path, file, error)) << c.path;
    EXPECT_THAT(error, testing::StartsWith(c.message));
  }
}

}  // namespace
}  // namespace varek
