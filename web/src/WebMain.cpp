// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument in the page: one panel and one instrument on the page's thread, and the functions
// the page calls: keys, the 100 ms tick, frames, the display memory, the line, the memory image and
// its stored traces.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BlankImage.h"
#include "BrowserClock.h"
#include "DiskReport.h"
#include "LineDescriptionJson.h"
#include "Messages.h"
#include "PageText.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "core/Boot.h"
#include "core/Instrument.h"
#include "io/LcdSpeech.h"
#include "line/LineFile.h"
#include "line/LineModel.h"
#include "measurement/Acquisition.h"
#include "settings/Defaults.h"
#include "support/BusiestKindLine.h"
#include "support/BusyLine.h"

// Asks the page for a frame: it requests none while nothing changes.
EM_JS(void, varek_frame_wanted, (), { if (Module.onFrameWanted) Module.onFrameWanted(); });

namespace varek::web {
namespace {

// A commit is durable before the instrument goes on (and says "saved"): the instrument waits here
// until the page's store has the image (Module.varekKeepImage settles when its transaction is done).
EM_JS(void, varek_keep_image, (), {
  Asyncify.handleSleep(function(wakeUp) {
    Promise.resolve(Module.varekKeepImage ? Module.varekKeepImage() : null).then(wakeUp, wakeUp);
  });
});

// The page learns of commits through a flag it reads after each frame (to refresh what it shows); of
// display changes from the panel's own frame state. The first change after a shown frame asks for the
// next one, also when the instrument drew after a pause of its own, with no event of the page behind it.
class PageView final : public PanelView {
 public:
  void ColumnWritten(uint8_t, uint8_t) override { WantFrame(); }
  void ScreenCleared() override { WantFrame(); }
  void MemoryCommitted() override {
    committed = true;
    varek_keep_image();
    WantFrame();
  }
  void WantFrame() {
    if (frameWanted) return;
    frameWanted = true;
    varek_frame_wanted();
  }
  bool committed = false;
  bool frameWanted = false;
};

BrowserClock gClock;
Panel gPanel{gClock};
PageView gView;
std::unique_ptr<Instrument> gInstrument;


}  // namespace
}  // namespace varek::web

using namespace varek;
using namespace varek::web;

extern "C" {

// Powers the instrument on; returns at its first wait and goes on as the page wakes it. The call ends
// when the instrument has shut down; the page may then call it again to switch it on anew.
EMSCRIPTEN_KEEPALIVE void web_start(int serviceMode) {
  gPanel.StopRequest = false;
  gPanel.SetView(&gView);
  gPanel.SetFramePacing(true);
  gPanel.BacklightOn = true;
  gPanel.SetRunning(true);
  gInstrument = std::make_unique<Instrument>(gPanel, serviceMode != 0);
  BootSequence(*gInstrument);
  gPanel.StopRequest = true;
  gPanel.SetRunning(false);
}

EMSCRIPTEN_KEEPALIVE void web_key_down(int code) { gPanel.KeyDown(code); }
EMSCRIPTEN_KEEPALIVE void web_key_up(int code) { gPanel.KeyUp(code); }

// The 100 ms timer: held keys count their ticks and the instrument looks at its clock.
EMSCRIPTEN_KEEPALIVE void web_tick() {
  gPanel.AdvanceHoldTicks();
  gPanel.Wake();
}

// A frame of the page: what the instrument drew is shown now, as the desktop's window shows it.
// Returns 1 when the display changed since the last frame (the page then draws it).
EMSCRIPTEN_KEEPALIVE int web_frame() {
  const bool waiting = gPanel.WaitsForFrame();
  bool changed = false;
  {
    std::lock_guard<std::recursive_mutex> guard(gPanel.DisplayLock);
    changed = gPanel.FramePending();
    gPanel.FrameShown();
    gView.frameWanted = false;
  }
  if (waiting) gPanel.Wake();
  return changed;
}

// What a screen reader says for the display now: the text rows, the readings named, the trace in a
// sentence; rows separated by new lines, in the screen's language.
EMSCRIPTEN_KEEPALIVE const char* web_lcd_speech() { return Hand(SpokenScreen(gPanel)); }

EMSCRIPTEN_KEEPALIVE const uint8_t* web_display() { return gPanel.DisplayRam.data(); }
EMSCRIPTEN_KEEPALIVE int web_idle() { return gPanel.IsIdle(); }
EMSCRIPTEN_KEEPALIVE int web_language() { return gPanel.ShownLanguage.load(); }
EMSCRIPTEN_KEEPALIVE int web_help_context() { return gPanel.HelpContext.load(); }
EMSCRIPTEN_KEEPALIVE int web_backlight() { return gPanel.BacklightOn.load(); }

// 1 once after every commit: the image file is consistent and the page's store holds it.
EMSCRIPTEN_KEEPALIVE int web_take_commit() {
  const bool committed = gView.committed;
  gView.committed = false;
  return committed;
}

// Connects the line file of `size` bytes at `bytes` (named `source` in messages), read as the
// desktop reads one, and sets the instrument's VOP to `setsVop` as the instrument takes it (an
// exercise's; 0 leaves it): {"name": its name, "name_ru": in Russian} or {"error": why it is refused,
// in both languages}.
EMSCRIPTEN_KEEPALIVE const char* web_connect_line(const char* bytes, int size, const char* source, int setsVop) {
  LineFile file;
  Reason why;
  if (!ParseLineFile(std::string_view(bytes, static_cast<size_t>(size)), source, file, why))
    return HandRefusal(why);
  file.Line.SetsVop = static_cast<uint16_t>(setsVop);
  gPanel.ConnectLine(std::make_shared<const LineData>(file.Line));
  const std::string& russian = file.Description.NameRu;
  return Hand("{\"name\":" + JsonString(file.Line.Name) +
              ",\"name_ru\":" + JsonString(russian.empty() ? file.Line.Name : russian) + "}");
}

// The line file of `size` bytes at `bytes` as the line editor holds it (LineDescriptionJson), or
// {"error": why it is refused, in both languages}.
EMSCRIPTEN_KEEPALIVE const char* web_describe_line(const char* bytes, int size, const char* source) {
  LineFile file;
  Reason why;
  if (!ParseLineFile(std::string_view(bytes, static_cast<size_t>(size)), source, file, why))
    return HandRefusal(why);
  return Hand(LineDescriptionJson(file.Description));
}

// The cable library's cable types for the line editor (LibraryCablesJson).
EMSCRIPTEN_KEEPALIVE const char* web_library_cables() { return Hand(LibraryCablesJson()); }

// Writes a new, empty 32K memory image to `path` in the given language; "" or "1" on failure.
EMSCRIPTEN_KEEPALIVE const char* web_create_image(const char* path, int english) {
  return Hand(WriteBlankImage(path, 127, english != 0) ? "1" : "");
}

// Judges an image file as varek-disk check does: {"error": why it does not mount} or {"status": the
// check's exit status, "clean": nothing found, "report": its findings}, texts in both languages.
EMSCRIPTEN_KEEPALIVE const char* web_check_image(const char* path) {
  StoredImage image;
  Reason why;
  if (image.Open(path, why)) return HandRefusal(why);
  const DiskReport report = ReportDisk(image.ins());
  const bool clean = report.status == kDiskSound && report.lines.size() == 1;
  return Hand("{\"status\":" + std::to_string(report.status) + ",\"clean\":" + (clean ? "true" : "false") +
              ",\"report\":[" + JsonString(WordReport(report, false)) + "," + JsonString(WordReport(report, true)) +
              "]}");
}

// The records of the image file at `path`: a JSON list of {index, name, readable, range}, or
// {"error": reason in both languages}.
EMSCRIPTEN_KEEPALIVE const char* web_records(const char* path) {
  StoredImage image;
  Reason why;
  if (image.Open(path, why)) return HandRefusal(why);
  std::ostringstream out;
  out << '[';
  bool first = true;
  for (const RecordSummary& record : ListRecords(image.ins())) {
    out << (first ? "" : ",") << "{\"index\":" << int(record.index) << ",\"name\":" << JsonString(record.name)
        << ",\"readable\":" << (record.readable ? "true" : "false")
        << ",\"range\":" << JsonString(RangeText(record.rangeMetres)) << '}';
    first = false;
  }
  out << ']';
  return Hand(out.str());
}

// The worst-case acquisition (Range 24, Zoom 17, the last window, one sweep) on a fresh instrument of
// its own, `runs` times: the median in milliseconds. The benchmark of the page's core; `busy` takes it
// on the benchmarks' busy line of 64 events an input in place of the factory line.
EMSCRIPTEN_KEEPALIVE double web_worst_case_ms(int runs, int busy) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    VirtualClock clock;
    Panel panel{clock};
    auto ins = std::make_unique<Instrument>(panel);
    LoadDefaults(*ins);
    if (busy) ConnectLine(*ins, test::BusyLine());
    ins->Range = 24, ins->Zoom = 17, ins->WindowStart = (1 << 24) - 128, ins->PulseWidth = 3840;
    ins->AverageSamples = 1, ins->AverageRealizations = 1;
    const double start = emscripten_get_now();
    Acquire(*ins, 0);
    times.push_back(emscripten_get_now() - start);
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

// The busiest line by kind's worst frame, as the native benchmark has it: the last window of the
// longest range at the largest zoom, every point the mean of 255 steps, on one instrument whose first
// frame computed the line's response; the median of `runs` frames in milliseconds.
EMSCRIPTEN_KEEPALIVE double web_kind_frame_ms(int runs) {
  VirtualClock clock;
  Panel panel{clock};
  auto ins = std::make_unique<Instrument>(panel);
  LoadDefaults(*ins);
  ConnectLine(*ins, test::BusiestKindLine());
  ins->Range = 24, ins->Zoom = 17, ins->WindowStart = (1 << 24) - 128, ins->PulseWidth = 3840;
  ins->AverageSamples = 255, ins->AverageRealizations = 1;
  Acquire(*ins, 0);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = emscripten_get_now();
    Acquire(*ins, 0);
    times.push_back(emscripten_get_now() - start);
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

}  // extern "C"
