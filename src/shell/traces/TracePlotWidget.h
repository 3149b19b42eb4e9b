#pragma once
// The reflectogram on screen: the shared plot drawing, zoomed with the mouse wheel around the
// pointer and panned by dragging, with two cursors that snap to the samples of the first trace. A
// click (left: measuring cursor, right: zero cursor) places a cursor; dragging near a cursor moves it.
#include <QWidget>

#include "TracePlot.h"

namespace varek {

class TracePlotWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit TracePlotWidget(QWidget* parent = nullptr);

  // Shows `first` (and `second` laid over it) whole, with the cursors on the first record's own
  // cursors; null clears the plot. The traces must outlive their use here.
  void SetTraces(const ExportedTrace* first, const ExportedTrace* second, bool difference);
  // Keeps the view and the cursors, changes the second trace.
  void SetSecond(const ExportedTrace* second, bool difference);
  // The labels' language, kept across records.
  void SetLanguage(bool english);

  // The drawing as it shows now: the visible part of the axis and the cursors.
  const PlotContent& content() const { return content_; }
  // Sample index of cursor i (0 measuring, 1 zero) in the first trace.
  uint32_t cursorSample(int i) const { return cursor_[i]; }
  void SetCursorSample(int i, uint32_t sample);
  // Zooms by `factor` (below 1 zooms in) keeping the distance under `x` in place.
  void ZoomAt(double x, double factor);
  // Shows the whole record again (a double click does the same).
  void Fit();

 signals:
  void cursorsChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void UpdateCursorContent();
  void ClampView();
  uint32_t SampleAtX(double x) const;

  PlotContent content_;
  bool english_ = true;
  uint32_t cursor_[2] = {0, 0};
  int dragCursor_ = -1;    // the cursor being dragged, -1 for none
  bool panning_ = false;
  bool moved_ = false;     // the pointer moved since the press: not a click
  double pressX_ = 0;
  double lastX_ = 0;
};

}  // namespace varek
