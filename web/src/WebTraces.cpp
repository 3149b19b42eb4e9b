// SPDX-License-Identifier: GPL-3.0-or-later
// The page's stored-traces viewer: the plotting model the window uses, driven from the page. The
// records on show stay here between calls; the page asks for the scene to paint, the readings, the
// CSV and the report's words, and passes on its pointer, touch and key input.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CableLibrary.h"
#include "OemText.h"
#include "PageText.h"
#include "PlotModel.h"
#include "PlotNumbers.h"
#include "PlotScene.h"
#include "PlotTables.h"
#include "ReportContent.h"
#include "StoredImage.h"
#include "TraceExport.h"
#include "core/Instrument.h"

namespace varek::web {
namespace {

std::vector<std::unique_ptr<ExportedTrace>> gShown;  // the records on show, the first carrying the cursors
PlotModel gModel;

SceneRect Frame(double width, double height) { return PlotDataRect(gModel, width, height); }

std::string Colour(SceneColour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Number(double value) { return Fixed(value, 1); }

std::string JsonList(const std::vector<std::string>& cells) {
  std::string out = "[";
  for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + JsonString(cells[i]);
  return out + "]";
}

std::string JsonRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + JsonList(rows[i]);
  return out + "]";
}

std::string Trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace
}  // namespace varek::web

using namespace varek;
using namespace varek::web;

extern "C" {

// Shows record `first` of the image at `path` with the records listed in `overlaid` ("2,5": positions
// from 0) laid over it, up to 8 in all: {"count": records on show} or {"error": reason in both
// languages}. The same first record keeps its cursors, markers and view.
EMSCRIPTEN_KEEPALIVE const char* web_view_show(const char* path, int first, const char* overlaid) {
  StoredImage image;
  Reason why;
  if (image.Open(path, why)) return HandRefusal(why);
  std::vector<int> indexes = {first};
  std::istringstream list(overlaid);
  for (std::string item; std::getline(list, item, ',');)
    if (!item.empty() && std::stoi(item) != first && indexes.size() < kMostTraces) indexes.push_back(std::stoi(item));
  std::vector<std::unique_ptr<ExportedTrace>> shown;
  for (int index : indexes) {
    auto trace = std::make_unique<ExportedTrace>();
    if (ReadExportedTrace(image.ins(), static_cast<uint8_t>(index), *trace, why)) {
      if (index == first) return HandRefusal(why);
      continue;  // an unreadable overlay is left out
    }
    shown.push_back(std::move(trace));
  }
  std::vector<const ExportedTrace*> traces;
  for (const auto& trace : shown) traces.push_back(trace.get());
  gModel.SetTraces(traces);  // before the old records go: the model compares the first with them
  gShown = std::move(shown);
  return Hand("{\"count\":" + std::to_string(gShown.size()) + "}");
}

EMSCRIPTEN_KEEPALIVE void web_view_clear() {
  gModel.SetTraces({});
  gShown.clear();
}

// The plot at `width` x `height` CSS pixels: {"data": [left, top, right, bottom], "paths": [[colour,
// width, dashed, [x, y, ...]], ...], "texts": [[x, y, text, colour, align (0 left, 1 centre, 2 right),
// bold, size], ...]}.
EMSCRIPTEN_KEEPALIVE const char* web_view_scene(double width, double height, int english) {
  const Scene scene = BuildScene(gModel, width, height, english != 0);
  const SceneRect data = Frame(width, height);
  std::string out = "{\"data\":[" + Number(data.left) + "," + Number(data.top) + "," + Number(data.right) + "," +
                    Number(data.bottom) + "],\"paths\":[";
  for (size_t i = 0; i < scene.paths.size(); ++i) {
    const ScenePath& path = scene.paths[i];
    out += std::string(i ? "," : "") + "[\"" + Colour(path.colour) + "\"," + Number(path.width) + "," +
           (path.dashed ? "true" : "false") + ",[";
    for (size_t k = 0; k < path.xy.size(); ++k) out += (k ? "," : "") + Number(path.xy[k]);
    out += "]]";
  }
  out += "],\"texts\":[";
  for (size_t i = 0; i < scene.texts.size(); ++i) {
    const SceneText& text = scene.texts[i];
    out += std::string(i ? "," : "") + "[" + Number(text.x) + "," + Number(text.y) + "," + JsonString(text.text) +
           ",\"" + Colour(text.colour) + "\"," + std::to_string(static_cast<int>(text.align)) + "," +
           (text.bold ? "true" : "false") + "," + Number(text.size) + "]";
  }
  return Hand(out + "]}");
}

// The state the page shows beside the plot: {"cursor": [measuring, zero], "markers": n, "samples": n,
// "view": [from, to] in position units}.
EMSCRIPTEN_KEEPALIVE const char* web_view_state() {
  if (gModel.empty()) return Hand("{}");
  return Hand("{\"cursor\":[" + std::to_string(gModel.cursor(0)) + "," + std::to_string(gModel.cursor(1)) +
              "],\"markers\":" + std::to_string(gModel.markers().size()) +
              ",\"samples\":" + std::to_string(gModel.first().samples.size()) + ",\"view\":[" +
              Number(gModel.from()) + "," + Number(gModel.to()) + "]}");
}

EMSCRIPTEN_KEEPALIVE void web_view_cursor(int i, int sample) { gModel.SetCursor(i != 0, sample); }

// The first record's sample under `x` in a plot `width` x `height`.
EMSCRIPTEN_KEEPALIVE int web_view_sample_at(double x, double width, double height) {
  if (gModel.empty()) return 0;
  return static_cast<int>(gModel.SampleAt(UnitsOfX(gModel, Frame(width, height), x)));
}

// The cursor within `grab` pixels of `x` (0 measuring, 1 zero), or -1.
EMSCRIPTEN_KEEPALIVE int web_view_cursor_near(double x, double width, double height, double grab) {
  if (gModel.empty()) return -1;
  int near = -1;
  for (int i : {1, 0}) {
    const double at = XOfUnits(gModel, Frame(width, height), static_cast<double>(gModel.UnitsOf(0, gModel.cursor(i))));
    if (at - x <= grab && x - at <= grab) near = i;
  }
  return near;
}

EMSCRIPTEN_KEEPALIVE void web_view_zoom(double x, double factor, double width, double height) {
  if (!gModel.empty()) gModel.ZoomAt(UnitsOfX(gModel, Frame(width, height), x), factor);
}

EMSCRIPTEN_KEEPALIVE void web_view_pan(double fromX, double toX, double width, double height) {
  if (gModel.empty()) return;
  const SceneRect data = Frame(width, height);
  gModel.Pan(UnitsOfX(gModel, data, fromX) - UnitsOfX(gModel, data, toX));
}

EMSCRIPTEN_KEEPALIVE void web_view_fit() { gModel.Fit(); }
EMSCRIPTEN_KEEPALIVE void web_view_vop(int vop) { gModel.SetVop(vop); }
EMSCRIPTEN_KEEPALIVE void web_view_axis(int time) { gModel.SetAxis(time ? AxisUnit::Time : AxisUnit::Metres); }
EMSCRIPTEN_KEEPALIVE void web_view_difference(int on) { gModel.SetDifference(on != 0); }

// A marker at the measuring cursor (0), at the next peak (1) or dip (2) after it, where the measuring
// cursor then goes; 1 when one was added.
EMSCRIPTEN_KEEPALIVE int web_view_marker(int kind) {
  if (gModel.empty()) return 0;
  int64_t at = gModel.cursor(0);
  if (kind != 0) at = kind == 1 ? NextPeak(gModel.first().samples, gModel.cursor(0)) : NextDip(gModel.first().samples, gModel.cursor(0));
  if (at < 0 || !gModel.AddMarker(at)) return 0;
  gModel.SetCursor(0, at);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void web_view_unmark(int i) {
  if (i < 0) i = static_cast<int>(gModel.markers().size()) - 1;
  if (i >= 0) gModel.RemoveMarker(static_cast<size_t>(i));
}

// {"readout": the line under the plot, "header": [...], "rows": [[...], ...]} in the language.
EMSCRIPTEN_KEEPALIVE const char* web_view_readings(int english) {
  if (gModel.empty()) return Hand("{}");
  const bool en = english != 0;
  const std::string readout =
      Message(MessageId::ReadoutLine, en,
              {DistanceText(gModel.CursorReading(0).metres), DistanceText(gModel.CursorReading(1).metres),
               DistanceText(gModel.SignedL()), NanosecondsText(gModel.DeltaNanoseconds())});
  return Hand("{\"readout\":" + JsonString(readout) + ",\"header\":" + JsonList(ReadingHeader(en)) +
              ",\"rows\":" + JsonRows(ReadingRows(gModel, en)) + "}");
}

// The CSV of every record on show, as the window exports it.
EMSCRIPTEN_KEEPALIVE const char* web_view_csv() {
  std::ostringstream csv;
  WritePlotCsv(gModel, csv);
  return Hand(csv.str());
}

// The VOPs offered: [[label, shortening code], ...]: the record's own (code -1), the cable table of
// the image at `path`, then the cable library.
EMSCRIPTEN_KEEPALIVE const char* web_view_vops(const char* path, int english) {
  std::vector<std::vector<std::string>> items;
  const std::string own = gModel.empty() ? "" : " (" + Fixed(VelocityFactorOf(gModel.first().vop()), 3) + ")";
  items.push_back({Message(MessageId::OwnVop, english != 0) + own, std::to_string(PlotModel::kOwnVop)});
  const auto add = [&](const std::string& name, uint16_t vop) {
    items.push_back({name + " — " + Fixed(VelocityFactorOf(vop), 3), std::to_string(vop)});
  };
  StoredImage image;
  Reason why;
  if (!image.Open(path, why))
    for (int i = 0; i < image.ins().RootPage.CableCount; ++i)
      add(Trimmed(RecordNameUtf8(image.ins().CableTable[i].Name)), image.ins().CableTable[i].Vop);
  for (const LibraryCable& cable : CableLibrary()) add(english ? cable.name : cable.nameRu, cable.vop);
  return Hand(JsonRows(items));
}

// The cable table of the image at `path` and the cable library: {"table": [[no, name, Vop, K, VOP]],
// "library": [[cable, table name, VOP, Vop]]}.
EMSCRIPTEN_KEEPALIVE const char* web_view_cables(const char* path, int english) {
  std::vector<std::vector<std::string>> table, library;
  StoredImage image;
  Reason why;
  if (!image.Open(path, why))
    for (int i = 0; i < image.ins().RootPage.CableCount; ++i) {
      const CableEntry& entry = image.ins().CableTable[i];
      table.push_back({std::to_string(i + 1), Trimmed(RecordNameUtf8(entry.Name)), std::to_string(entry.Vop),
                       Fixed(1 / VelocityFactorOf(entry.Vop), 3), Fixed(VelocityFactorOf(entry.Vop), 3)});
    }
  for (const LibraryCable& cable : CableLibrary())
    library.push_back({english ? cable.name : cable.nameRu, cable.tableName, Fixed(cable.factor, 2),
                       std::to_string(cable.vop)});
  return Hand("{\"table\":" + JsonRows(table) + ",\"library\":" + JsonRows(library) + "}");
}

// The report's words for the plot on show: {"title", "fields": [[label, value]], "header", "rows",
// "notesLabel", "notes"}; the serial number from the image at `path`, the cable from the VOP chosen.
EMSCRIPTEN_KEEPALIVE const char* web_view_report(const char* path, int english, const char* cable, const char* notes,
                                                 const char* date) {
  ReportFacts facts;
  StoredImage image;
  Reason why;
  if (!image.Open(path, why)) facts.serialNumber = Trimmed(OemToUtf8(image.ins().HeaderPage.SerialNumber, kNameLength));
  facts.cable = cable;
  facts.notes = notes;
  facts.date = date;
  const ReportContent report = MakeReport(gModel, facts, english != 0);
  std::vector<std::vector<std::string>> fields;
  for (const ReportField& field : report.fields) fields.push_back({field.label, field.value});
  return Hand("{\"title\":" + JsonString(report.title) + ",\"fields\":" + JsonRows(fields) +
              ",\"header\":" + JsonList(report.readingHeader) + ",\"rows\":" + JsonRows(report.readings) +
              ",\"notesLabel\":" + JsonString(report.notesLabel) + ",\"notes\":" + JsonString(report.notes) + "}");
}

}  // extern "C"
