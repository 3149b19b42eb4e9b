#pragma once
// The plot of a stored reflectogram: samples over the distance axis in metres, the amplitude axis,
// the two cursors with the distance between them, the record's name as the title, and optionally a
// second record laid over it and the difference of the two. The same drawing serves the viewer
// window, PNG pictures and SVG files.
#include <QRectF>
#include <QSize>
#include <QString>
#include <string>

#include "TraceExport.h"

class QPainter;

namespace varek {

struct PlotContent {
  const ExportedTrace* first = nullptr;
  const ExportedTrace* second = nullptr;  // laid over the first in another colour
  bool difference = false;                // also draws first - second around the middle level
  double fromMetres = 0;                  // the part of the distance axis shown
  double toMetres = 0;
  float cursorMetres[2] = {0, 0};  // measuring and zero cursor on the distance axis
  float cursorDistance = 0;        // L, the distance between them
  bool english = true;             // the language of the axis labels and the readings
};

// The whole record with its own cursors.
PlotContent WholeRecord(const ExportedTrace& trace);

// The rectangle of the data inside a plot drawn in `area`, and the mapping of its horizontal axis.
QRectF PlotDataRect(const QRectF& area);
double MetresAtX(const PlotContent& content, const QRectF& area, double x);
double XAtMetres(const PlotContent& content, const QRectF& area, double metres);

void DrawTracePlot(QPainter& painter, const QRectF& area, const PlotContent& content);

// The plot as the bytes of a PNG picture or an SVG file, written by the caller as a whole (empty when
// it cannot be drawn).
std::string PlotPngBytes(const PlotContent& content, QSize size = QSize(1200, 600));
std::string PlotSvgBytes(const PlotContent& content, QSize size = QSize(1200, 600));

// Programs without a window (the disk tool) need a GUI application for fonts: this makes one on
// Qt's offscreen platform unless one exists.
void EnsureGuiApplication();

}  // namespace varek
