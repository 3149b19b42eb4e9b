/*
 * Draws one or two traces and turns mouse input into changes of a single PlotContent, which holds
 * the visible range and the cursors and is what paintEvent draws. Zooming and panning change the
 * range and pass through ClampView; cursor moves go through SetCursorSample, which stores a sample
 * index, derives the distances and emits cursorsChanged. A press decides between dragging a cursor
 * and panning, and the release counts as a click only if the pointer hardly moved.
 */
#include "TracePlotWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace varek {

namespace {

constexpr double kGrab = 5;          // pixels around a cursor that pick it up
constexpr double kClickSlack = 3;    // pixels a click may move
constexpr double kWheelStep = 0.8;   // span factor of one wheel notch
constexpr double kFewestSamples = 8; // the narrowest view still shows this many samples

// ClampView takes the first and last distances as the record's ends, so they must ascend and not
// be empty.
double FullFrom(const ExportedTrace& trace) { return trace.distances.front(); }
double FullTo(const ExportedTrace& trace) { return trace.distances.back(); }

}  // namespace

TracePlotWidget::TracePlotWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(480, 280);
  setMouseTracking(false);
}

void TracePlotWidget::SetTraces(const ExportedTrace* first, const ExportedTrace* second, bool difference) {
  content_ = first != nullptr && !first->samples.empty() ? WholeRecord(*first) : PlotContent{};
  // content_ has just been replaced whole, so the language is put back from english_.
  content_.english = english_;
  content_.second = content_.first != nullptr ? second : nullptr;
  content_.difference = difference;
  if (content_.first != nullptr) {
    cursor_[0] = NearestSample(*first, first->measuringCursorMetres);
    cursor_[1] = NearestSample(*first, 0);
    UpdateCursorContent();
  }
  update();
  // Emitted for a cleared plot too, so that listeners can drop their readings.
  emit cursorsChanged();
}

void TracePlotWidget::SetLanguage(bool english) {
  english_ = content_.english = english;
  update();
}

void TracePlotWidget::SetSecond(const ExportedTrace* second, bool difference) {
  content_.second = content_.first != nullptr ? second : nullptr;
  content_.difference = difference;
  update();
}

void TracePlotWidget::SetCursorSample(int i, uint32_t sample) {
  if (content_.first == nullptr) return;
  const auto last = static_cast<uint32_t>(content_.first->samples.size() - 1);
  // An index past the end lands on the last sample; i itself is not checked and must be 0 or 1.
  cursor_[i] = sample < last ? sample : last;
  UpdateCursorContent();
  update();
  emit cursorsChanged();
}

void TracePlotWidget::UpdateCursorContent() {
  const ExportedTrace& trace = *content_.first;
  for (int i = 0; i < 2; ++i) content_.cursorMetres[i] = trace.distances[cursor_[i]];
  content_.cursorDistance = MetresBetween(trace, trace.positions[cursor_[0]], trace.positions[cursor_[1]]);
}

void TracePlotWidget::ZoomAt(double x, double factor) {
  if (content_.first == nullptr) return;
  const double anchor = MetresAtX(content_, rect(), x);
  // Both ends move towards the anchor by the same factor. A view of 0 to 100 with the anchor at 25
  // and factor 0.8 becomes 5 to 85, and the anchor is still a quarter of the way in.
  content_.fromMetres = anchor - (anchor - content_.fromMetres) * factor;
  content_.toMetres = anchor + (content_.toMetres - anchor) * factor;
  ClampView();
  update();
}

void TracePlotWidget::Fit() {
  if (content_.first == nullptr) return;
  const PlotContent whole = WholeRecord(*content_.first);
  content_.fromMetres = whole.fromMetres;
  content_.toMetres = whole.toMetres;
  update();
}

void TracePlotWidget::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

// The view stays within the record and never narrower than a few samples.
void TracePlotWidget::ClampView() {
  const ExportedTrace& trace = *content_.first;
  const double full = FullTo(trace) - FullFrom(trace);
  // With 1001 samples over 1000 m the spacing is 1 m and the narrowest view 8 m. The min below
  // keeps the lower bound from passing the upper one on records shorter than that.
  const double fewest = full * kFewestSamples / static_cast<double>(trace.samples.size() - 1);
  double span = std::clamp(content_.toMetres - content_.fromMetres, std::min(fewest, full), full);
  // The span is settled first, because the furthest allowed start depends on it.
  double from = std::clamp(content_.fromMetres, FullFrom(trace), FullTo(trace) - span);
  content_.fromMetres = from;
  content_.toMetres = from + span;
}

uint32_t TracePlotWidget::SampleAtX(double x) const {
  return NearestSample(*content_.first, static_cast<float>(MetresAtX(content_, rect(), x)));
}

void TracePlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawTracePlot(painter, rect(), content_);
}

void TracePlotWidget::wheelEvent(QWheelEvent* e) {
  // Qt reports 120 for one notch: +120 gives 0.8 and zooms in, -120 gives 1.25 and undoes it.
  ZoomAt(e->position().x(), std::pow(kWheelStep, e->angleDelta().y() / 120.0));
  e->accept();
}

void TracePlotWidget::mousePressEvent(QMouseEvent* e) {
  if (content_.first == nullptr) return;
  pressX_ = lastX_ = e->position().x();
  moved_ = false;
  dragCursor_ = -1;
  // When both cursors are within reach the later one, the zero cursor, is taken.
  for (int i : {0, 1})
    if (std::abs(XAtMetres(content_, rect(), content_.cursorMetres[i]) - pressX_) <= kGrab) dragCursor_ = i;
  panning_ = dragCursor_ < 0 && e->button() == Qt::LeftButton;
}

void TracePlotWidget::mouseMoveEvent(QMouseEvent* e) {
  if (content_.first == nullptr) return;
  const double x = e->position().x();
  // Stays set once the slack is passed, so coming back to the start does not turn a drag into a
  // click.
  moved_ = moved_ || std::abs(x - pressX_) > kClickSlack;
  if (!moved_) return;
  if (dragCursor_ >= 0) {
    SetCursorSample(dragCursor_, SampleAtX(x));
  } else if (panning_) {
    // The view shifts against the pointer: at 2 m per pixel, dragging 10 pixels right shifts it by
    // -20 m.
    const double shift = MetresAtX(content_, rect(), lastX_) - MetresAtX(content_, rect(), x);
    content_.fromMetres += shift;
    content_.toMetres += shift;
    ClampView();
    update();
  }
  lastX_ = x;
}

void TracePlotWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (content_.first != nullptr && !moved_) {
    if (e->button() == Qt::LeftButton) SetCursorSample(0, SampleAtX(e->position().x()));
    if (e->button() == Qt::RightButton) SetCursorSample(1, SampleAtX(e->position().x()));
  }
  dragCursor_ = -1;
  panning_ = false;
}

}  // namespace varek
