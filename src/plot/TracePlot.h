// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot of a PlotModel painted with Qt: on screen, as PNG pictures and SVG files. The drawing
// itself is the model's scene (PlotScene); this only paints its lines and texts.
#include <QRectF>
#include <QSize>
#include <string>

#include "PlotScene.h"

class QPainter;

namespace varek {

// Paints `scene` with its top left corner at `origin`.
void PaintScene(QPainter& painter, const Scene& scene, QPointF origin = QPointF(0, 0));

// The plot as the bytes of a PNG picture or an SVG file, written by the caller as a whole (empty when
// it cannot be drawn).
std::string PlotPngBytes(const PlotModel& model, bool english, QSize size = QSize(1200, 600));
std::string PlotSvgBytes(const PlotModel& model, bool english, QSize size = QSize(1200, 600));

// Programs without a window (the disk tool) need a GUI application for fonts: this makes one on
// Qt's offscreen platform unless one exists.
void EnsureGuiApplication();

}  // namespace varek
