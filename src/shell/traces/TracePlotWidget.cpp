// SPDX-License-Identifier: GPL-3.0-or-later
#include "TracePlotWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "TracePlot.h"

namespace varek {

namespace {

// Turns mouse and wheel input into changes of a plot model and paints the scene built from it.
// Pixels become axis units through the data rectangle at the current widget size. A press chooses
// between dragging a cursor and panning, moves carry that choice out, and a release without
// movement places a cursor. Changes of traces, VOP, cursors and markers also emit cursorsChanged;
// the rest only ask for a repaint.
constexpr double kGrab = 5;         // pixels around a cursor that pick it up
constexpr double kClickSlack = 3;   // pixels a click may move
constexpr double kWheelStep = 0.8;  // span factor of one wheel notch

}  // namespace

TracePlotWidget::TracePlotWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(480, 240);
  // Moves arrive only while a button is held; mouseMoveEvent does not test the buttons itself.
  setMouseTracking(false);
}

void TracePlotWidget::SetTraces(const std::vector<const ExportedTrace*>& traces) {
  model_.SetTraces(traces);
  Changed();
}

void TracePlotWidget::SetDifference(bool on) {
  model_.SetDifference(on);
  update();
}

void TracePlotWidget::SetVop(int vop) {
  model_.SetVop(vop);
  Changed();
}

void TracePlotWidget::SetAxis(AxisUnit axis) {
  model_.SetAxis(axis);
  update();
}

void TracePlotWidget::SetLanguage(bool english) {
  english_ = english;
  update();
}

SceneRect TracePlotWidget::dataRect() const { return PlotDataRect(model_, width(), height()); }

void TracePlotWidget::Changed() {
  update();
  emit cursorsChanged();
}

void TracePlotWidget::SetCursorSample(int i, int64_t sample) {
  model_.SetCursor(i, sample);
  Changed();
}

bool TracePlotWidget::AddMarker() {
  if (model_.empty() || !model_.AddMarker(model_.cursor(0))) return false;
  Changed();
  return true;
}

bool TracePlotWidget::AddMarkerAtNext(bool peak) {
  if (model_.empty()) return false;
  const std::vector<uint8_t>& samples = model_.first().samples;
  const int64_t at = peak ? NextPeak(samples, model_.cursor(0)) : NextDip(samples, model_.cursor(0));
  // A negative position means that nothing was found; a refused marker leaves the cursor where it
  // was.
  if (at < 0 || !model_.AddMarker(at)) return false;
  model_.SetCursor(0, at);  // the next search starts there
  Changed();
  return true;
}

void TracePlotWidget::RemoveMarker(size_t i) {
  model_.RemoveMarker(i);
  Changed();
}

void TracePlotWidget::ZoomAt(double x, double factor) {
  if (model_.empty()) return;
  model_.ZoomAt(UnitsOfX(model_, dataRect(), x), factor);
  update();
}

void TracePlotWidget::Fit() {
  model_.Fit();
  update();
}

void TracePlotWidget::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

uint32_t TracePlotWidget::SampleAtX(double x) const { return model_.SampleAt(UnitsOfX(model_, dataRect(), x)); }

void TracePlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintScene(painter, BuildScene(model_, width(), height(), english_));
}

void TracePlotWidget::wheelEvent(QWheelEvent* e) {
  // One notch is 120 units: +120 gives the factor 0.8 and zooms in, -120 gives 1.25, and +60 from
  // a finer wheel about 0.89.
  ZoomAt(e->position().x(), std::pow(kWheelStep, e->angleDelta().y() / 120.0));
  e->accept();
}

void TracePlotWidget::mousePressEvent(QMouseEvent* e) {
  if (model_.empty()) return;
  pressX_ = lastX_ = e->position().x();
  moved_ = false;
  dragCursor_ = -1;
  const SceneRect frame = dataRect();
  // Cursor 1 is tested last and wins when both lie within reach.
  for (int i : {0, 1})
    if (std::abs(XOfUnits(model_, frame, static_cast<double>(model_.UnitsOf(0, model_.cursor(i)))) - pressX_) <= kGrab)
      dragCursor_ = i;
  // Any button may drag a cursor, but only the left one pans.
  panning_ = dragCursor_ < 0 && e->button() == Qt::LeftButton;
}

void TracePlotWidget::mouseMoveEvent(QMouseEvent* e) {
  if (model_.empty()) return;
  const double x = e->position().x();
  // Once set, this stays until the next press, so a drag that returns to its start is no click.
  moved_ = moved_ || std::abs(x - pressX_) > kClickSlack;
  if (!moved_) return;
  if (dragCursor_ >= 0) {
    SetCursorSample(dragCursor_, SampleAtX(x));
  } else if (panning_) {
    const SceneRect frame = dataRect();
    // Old position minus new, both converted before the view shifts.
    model_.Pan(UnitsOfX(model_, frame, lastX_) - UnitsOfX(model_, frame, x));
    update();
  }
  lastX_ = x;
}

void TracePlotWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!model_.empty() && !moved_) {
    if (e->button() == Qt::LeftButton) SetCursorSample(0, SampleAtX(e->position().x()));
    if (e->button() == Qt::RightButton) SetCursorSample(1, SampleAtX(e->position().x()));
  }
  dragCursor_ = -1;
  panning_ = false;
}

}  // namespace varek
