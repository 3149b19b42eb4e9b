// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The revealed line: the trace as the instrument measures it over a distance axis, each event marked
// with a number that the legend names; numbers that would touch are stacked, so none overlaps another.
#include <QWidget>

#include "RevealTrace.h"

namespace varek {

class RevealPlot final : public QWidget {
 public:
  explicit RevealPlot(QWidget* parent) : QWidget(parent) { setMinimumSize(420, 200); }
  void Show(const practice::RevealedTrace& trace, bool english);
  void Clear();
  const practice::RevealedTrace& trace() const { return trace_; }
  // "1 split pair 588.5 m", one marker a line.
  QString Legend() const;
  // Where each marker's number is drawn, in the order of the markers.
  std::vector<QRectF> NumberBoxes() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRectF DataArea(int numberRows) const;

  practice::RevealedTrace trace_;
  bool english_ = false;
};

}  // namespace varek
