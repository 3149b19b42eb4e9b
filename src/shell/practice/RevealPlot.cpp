// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/RevealPlot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "PracticeTexts.h"

namespace varek {
namespace {

// Draws a revealed trace over a distance axis, with a numbered mark for each event. Show and Clear
// replace the stored trace and ask for a repaint; paintEvent and Legend both work from that copy
// and number the markers from 1 in the same order. NumberBoxes places the numbers first, because
// the rows they need decide how far DataArea moves the top of the plot down.
constexpr double kRowHeight = 14;
constexpr double kAxisHeight = 30;

}  // namespace

void RevealPlot::Show(const practice::RevealedTrace& trace, bool english) {
  trace_ = trace;
  english_ = english;
  update();
}

void RevealPlot::Clear() {
  trace_ = {};
  update();
}

QString RevealPlot::Legend() const {
  QStringList lines;
  for (size_t i = 0; i < trace_.Markers.size(); ++i) {
    const practice::RevealMarker& marker = trace_.Markers[i];
    lines << QStringLiteral("%1  %2 %3 %4")
                 .arg(i + 1)
                 .arg(QString::fromUtf8(practice::KindText(marker.Kind, english_)))
                 .arg(marker.AtMetres, 0, 'f', 1)
                 .arg(english_ ? QStringLiteral("m") : QStringLiteral("м"));
  }
  return lines.join(QLatin1Char('\n'));
}

QRectF RevealPlot::DataArea(int numberRows) const {
  return QRectF(rect()).adjusted(10, 4 + numberRows * kRowHeight, -10, -kAxisHeight);
}

std::vector<QRectF> RevealPlot::NumberBoxes() const {
  const QFontMetricsF metrics(font());
  const double span = std::max(1.0, double(trace_.Samples.size() - 1)) * trace_.MetresPerColumn;
  // The number of rows changes only the top of the area, so the centres can be computed before
  // that number is known.
  const QRectF full = DataArea(0);
  std::vector<double> centres, widths;
  for (size_t i = 0; i < trace_.Markers.size(); ++i) {
    centres.push_back(full.left() + trace_.Markers[i].AtMetres / span * full.width());
    widths.push_back(metrics.horizontalAdvance(QString::number(i + 1)) + 6);
  }
  const std::vector<int> rows = practice::LabelRows(centres, widths);
  const int count = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end()) + 1;
  std::vector<QRectF> boxes;
  // Row 0 lies nearest the plot and higher rows stack upwards: with two rows, row 0 has its top at
  // 4 + 14 = 18 and row 1 at 4.
  for (size_t i = 0; i < rows.size(); ++i)
    boxes.emplace_back(centres[i] - widths[i] / 2, 4 + (count - 1 - rows[i]) * kRowHeight, widths[i], kRowHeight);
  return boxes;
}

void RevealPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (trace_.Samples.size() < 2) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<QRectF> boxes = NumberBoxes();
  int rows = 0;
  // Gets the row count back from the box tops: a top at 18 gives (18 - 4) / 14 = 1, so two rows.
  // Rounding absorbs floating-point error.
  for (const QRectF& box : boxes) rows = std::max(rows, int(std::lround((box.top() - 4) / kRowHeight)) + 1);
  const QRectF area = DataArea(rows);
  const double columns = double(trace_.Samples.size() - 1);
  const double span = columns * trace_.MetresPerColumn;
  auto x = [&](double metres) { return area.left() + metres / span * area.width(); };
  // Sample 0 lies on the axis and 255 at the top of the area.
  auto y = [&](int sample) { return area.bottom() - sample / 255.0 * area.height(); };

  // The distance axis: ticks at a round step, in metres.
  painter.setPen(QColor(0x60, 0x66, 0x70));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  // Asks for about one tick per 70 pixels and at least two: a width of 400 gives 5.
  const double step = practice::DistanceStep(span, std::max(2, int(area.width() / 70)));
  // The small margin keeps a tick that falls on the end of the span when the repeated additions
  // come out slightly above it.
  for (double at = 0; at <= span + 1e-9; at += step) {
    painter.drawLine(QPointF(x(at), area.bottom()), QPointF(x(at), area.bottom() + 4));
    const QString label = QString::number(at, 'f', step < 1 ? 1 : 0);
    const double half = painter.fontMetrics().horizontalAdvance(label) / 2.0 + 1;
    // Moves the first and last labels inwards so that they are not cut off at the widget's edges;
    // their ticks stay in place.
    const double centre = std::clamp(x(at), half, width() - half);
    painter.drawText(QRectF(centre - half, area.bottom() + 5, 2 * half, kRowHeight), Qt::AlignHCenter, label);
  }
  painter.drawText(QRectF(area.left(), area.bottom() + 5 + kRowHeight, area.width(), kRowHeight), Qt::AlignRight,
                   english_ ? QStringLiteral("distance, m") : QStringLiteral("расстояние, м"));

  QPolygonF line;
  for (size_t i = 0; i < trace_.Samples.size(); ++i)
    line << QPointF(x(double(i) * trace_.MetresPerColumn), y(trace_.Samples[i]));
  painter.setPen(QPen(QColor(0x1c, 0x22, 0x28), 1.5));
  painter.drawPolyline(line);
  painter.setPen(QColor(0xc0, 0x30, 0x20));
  for (size_t i = 0; i < trace_.Markers.size(); ++i) {
    const double at = x(trace_.Markers[i].AtMetres);
    painter.drawLine(QPointF(at, boxes[i].bottom()), QPointF(at, area.bottom()));
    painter.drawText(boxes[i], Qt::AlignCenter, QString::number(i + 1));
  }
}

}  // namespace varek
