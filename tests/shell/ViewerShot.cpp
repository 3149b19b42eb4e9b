// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's picture of the stored-traces window on Qt's offscreen platform.
//   varek-viewer-shot --add-traces IMAGE   stores three acquisitions of the simulated line in IMAGE
//                                          (made by varek-disk create) as the memory screen stores them
//   varek-viewer-shot IMAGE OUT.png        opens IMAGE in the window, lays record 2 over record 1 with
//                                          their difference and a marker on the next peak, and saves
//                                          the window
#include <QApplication>
#include <QListWidget>
#include <QComboBox>
#include <QCheckBox>
#include <QTableWidget>
#include <cstdio>
#include <cstring>

#include "core/Instrument.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/ParameterCapture.h"
#include "traces/TracePlotWidget.h"
#include "traces/TraceViewer.h"

namespace {

using namespace varek;

struct Take {
  const char* name;
  uint8_t range, zoom, gain, zoomStep;
  int32_t windowStart, measuringCursor;
};

// Acquires with `take`'s settings and stores the record with its name; true on failure.
bool StoreTake(Instrument& ins, const Take& take) {
  LoadDefaults(ins);
  ins.Range = take.range;
  SetRangeLimits(ins);
  ApplyAutoPulseWidth(ins);
  ins.Zoom = take.zoom;
  ins.Gain = take.gain;
  ins.WindowStart = take.windowStart;
  ins.MeasuringCursor = take.measuringCursor;
  ins.AverageRealizations = 8;
  Acquire(ins, take.zoomStep);
  ins.RecordHeader.Parameters = CaptureParameterSet(ins);
  ins.RecordHeader.ZoomStep = take.zoomStep;
  const uint8_t index = ins.RootPage.TraceCount++;
  std::memset(ins.TraceDirectory[index].Name, ' ', kNameLength);
  std::memcpy(ins.TraceDirectory[index].Name, take.name, std::strlen(take.name));
  return WriteTraceRecord(ins, index) || Commit(ins);
}

int AddTraces(const char* path) {
  VirtualClock clock;
  Panel panel(clock);
  PathEepromFile file(path);
  auto ins = std::make_unique<Instrument>(panel);
  ins->FileLayer = &file;
  if (Mount(*ins)) return std::fprintf(stderr, "%s does not mount\n", path), 1;
  ins->MemoryOk = true;
  const Take takes[] = {
      {"Feeder 3", 18, 0, 3, 3, 0, 100352},
      {"Feeder 3 old", 18, 0, 2, 3, 0, 100352},
      {"Joint A", 18, 2, 4, 6, 65536, 100352},
  };
  for (const Take& take : takes)
    if (StoreTake(*ins, take)) return std::fprintf(stderr, "%s: cannot store %s\n", path, take.name), 1;
  return 0;
}

int Shot(const char* image, const char* out) {
  TraceViewer viewer;
  viewer.resize(1100, 700);
  viewer.OpenImage(QString::fromLocal8Bit(image));
  viewer.overlays->item(1)->setCheckState(Qt::Checked);
  viewer.difference->setChecked(true);
  viewer.plot->SetCursorSample(1, 40);
  viewer.plot->AddMarkerAtNext(true);  // the open end's top, read in the table
  viewer.show();
  QApplication::processEvents();
  if (!viewer.grab().save(QString::fromLocal8Bit(out), "PNG")) return std::fprintf(stderr, "cannot write %s\n", out), 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--add-traces") == 0) return AddTraces(argv[2]);
  if (argc != 3) return std::fprintf(stderr, "usage: varek-viewer-shot --add-traces IMAGE | IMAGE OUT.png\n"), 2;
  QApplication app(argc, argv);
  return Shot(argv[1], argv[2]);
}
