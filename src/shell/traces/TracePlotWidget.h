// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reflectogram on screen: the plotting model's drawing, zoomed with the mouse wheel around the
// pointer and panned by dragging, with two cursors that snap to the samples of the first record. A
// click (left: measuring cursor, right: zero cursor) places a cursor; dragging near a cursor moves it.
#include <QWidget>

#include "PlotModel.h"
#include "PlotScene.h"

namespace varek {

class TracePlotWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit TracePlotWidget(QWidget* parent = nullptr);

  // Shows `traces` (the first carrying the cursors, the others laid over it); empty clears the plot.
  // A new first record is shown whole with its stored cursors; the same one keeps view and cursors.
  // The traces must outlive their use here.
  void SetTraces(const std::vector<const ExportedTrace*>& traces);
  void SetDifference(bool on);
  void SetVop(int vop);  // PlotModel::kOwnVop: the first record's own
  void SetAxis(AxisUnit axis);
  // The labels' language, kept across records.
  void SetLanguage(bool english);
  bool english() const { return english_; }

  const PlotModel& model() const { return model_; }
  // The rectangle of the data at the widget's size.
  SceneRect dataRect() const;
  // Sample index of cursor i (0 measuring, 1 zero) in the first record.
  uint32_t cursorSample(int i) const { return model_.cursor(i); }
  void SetCursorSample(int i, int64_t sample);
  // Markers: added at the measuring cursor, or at the next peak or dip after it (false when there is
  // none or no room); removed by their number from 0.
  bool AddMarker();
  bool AddMarkerAtNext(bool peak);
  void RemoveMarker(size_t i);
  // Zooms by `factor` (below 1 zooms in) keeping the axis under `x` in place.
  void ZoomAt(double x, double factor);
  // Shows the whole record again (a double click does the same).
  void Fit();

 signals:
  void cursorsChanged();  // the cursors or markers moved, or what they read changed

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  uint32_t SampleAtX(double x) const;
  void Changed();

  PlotModel model_;
  bool english_ = true;
  int dragCursor_ = -1;  // the cursor being dragged, -1 for none
  bool panning_ = false;
  bool moved_ = false;  // the pointer moved since the press: not a click
  double pressX_ = 0;
  double lastX_ = 0;
};

}  // namespace varek
