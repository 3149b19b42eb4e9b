// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot of a PlotModel as plain lines and texts in pixels: the window and the disk tool paint it
// with QPainter, the page on its canvas, so a thing drawn here shows alike in all of them. Lines are
// already cut to the frame of the data; texts are anchored at their baseline and aligned by the
// painter, which alone knows the font.
#include <cstdint>
#include <string>
#include <vector>

#include "PlotModel.h"

namespace varek {

struct SceneColour {
  uint8_t r = 0, g = 0, b = 0;
};

enum class TextAlign : uint8_t { Left, Centre, Right };

struct ScenePath {
  std::vector<double> xy;  // x0, y0, x1, y1, ...: one polyline
  SceneColour colour;
  double width = 1;
  bool dashed = false;
};

struct SceneText {
  double x = 0, y = 0;  // the anchor on the baseline
  std::string text;     // UTF-8
  SceneColour colour;
  TextAlign align = TextAlign::Left;
  bool bold = false;
  double size = 11;  // pixels
};

struct SceneRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
};

struct Scene {
  double width = 0, height = 0;
  std::vector<ScenePath> paths;  // in drawing order
  std::vector<SceneText> texts;  // drawn after the paths
};

// The colour of record i on show (the first is the record the cursors stand on).
SceneColour TraceColour(size_t i);

// The name marker i goes by on the plot and in the tables: M1, M2, ...
std::string MarkerName(size_t i);

// The rectangle of the data in a plot of `width` x `height` pixels (it leaves room for the legend).
SceneRect PlotDataRect(const PlotModel& model, double width, double height);
// The mapping of the horizontal axis inside that rectangle.
double XOfUnits(const PlotModel& model, const SceneRect& data, double units);
double UnitsOfX(const PlotModel& model, const SceneRect& data, double x);

Scene BuildScene(const PlotModel& model, double width, double height, bool english);

}  // namespace varek
