// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>

#include "TracePlot.h"

namespace varek {

namespace {

// Lays a finished ReportContent and the plot out on a single PDF page, from top to bottom.
// ReportPdfBytes carries a running y through the painting helpers: each starts at the y it is
// given, and PaintFields and PaintReadings return where the next part may begin. PaintNotes comes
// last, because its box takes the height that is left.
constexpr int kDotsPerInch = 96;  // the page is laid out in screen pixels, as the window's plot
constexpr double kMargin = 48;
constexpr double kPlotHeight = 400;

// Starts from the painter's current font, so the family stays and only size and weight change.
void SetFont(QPainter& painter, int pixels, bool bold) {
  QFont font = painter.font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  painter.setFont(font);
}

// Label: value pairs in two columns; returns the y below them.
double PaintFields(QPainter& painter, const ReportContent& report, double left, double width, double y) {
  SetFont(painter, 12, false);
  const double row = 18, column = width / 2;
  for (size_t i = 0; i < report.fields.size(); ++i) {
    const double x = left + column * static_cast<double>(i % 2);
    const double top = y + row * static_cast<double>(i / 2);
    const QString label = QString::fromStdString(report.fields[i].label) + QStringLiteral(": ");
    SetFont(painter, 12, true);
    painter.drawText(QPointF(x, top), label);
    // Measured while the bold font is still set, since the label was drawn in it; the value then
    // starts right behind the label.
    const double shift = QFontMetricsF(painter.font()).horizontalAdvance(label);
    SetFont(painter, 12, false);
    painter.drawText(QPointF(x + shift, top), QString::fromStdString(report.fields[i].value));
  }
  // An odd last field still takes a whole row: five fields give 3 rows, so y moves by 54 + 8.
  return y + row * static_cast<double>((report.fields.size() + 1) / 2) + 8;
}

double PaintReadings(QPainter& painter, const ReportContent& report, double left, double width, double y) {
  const size_t columns = report.readingHeader.size();
  if (columns == 0) return y;
  // The first column names the cursor; the numbers share the rest.
  const double first = 110, step = (width - first) / static_cast<double>(columns - 1);
  const auto x = [&](size_t c) { return left + (c == 0 ? 0 : first + step * static_cast<double>(c - 1)); };
  SetFont(painter, 10, true);
  for (size_t c = 0; c < columns; ++c)
    painter.drawText(QRectF(x(c), y - 11, c == 0 ? first : step, 28), Qt::TextWordWrap,
                     QString::fromStdString(report.readingHeader[c]));
  y += 30;
  painter.drawLine(QPointF(left, y - 12), QPointF(left + width, y - 12));
  SetFont(painter, 11, false);
  for (const std::vector<std::string>& row : report.readings) {
    // A row shorter than the header leaves its last columns blank, and cells beyond the header are
    // not drawn.
    for (size_t c = 0; c < columns && c < row.size(); ++c)
      painter.drawText(QPointF(x(c), y), QString::fromStdString(row[c]));
    y += 16;
  }
  return y + 8;
}

void PaintNotes(QPainter& painter, const ReportContent& report, double left, double width, double y, double bottom) {
  SetFont(painter, 12, true);
  painter.drawText(QPointF(left, y), QString::fromStdString(report.notesLabel));
  // Reaches down to `bottom`, but is never less than 40 pixels high.
  const QRectF box(left, y + 6, width, std::max(40.0, bottom - y - 6));
  painter.drawRect(box);
  SetFont(painter, 11, false);
  painter.drawText(box.adjusted(6, 4, -6, -4), Qt::TextWordWrap | Qt::AlignTop, QString::fromStdString(report.notes));
}

}  // namespace

std::string ReportPdfBytes(const PlotModel& model, const ReportContent& report, bool english, PaperSize paper) {
  EnsureGuiApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDotsPerInch);
    pdf.setPageSize(QPageSize(paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter));
    // Without page margins the viewport is the whole sheet, and kMargin alone sets the border.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(report.title));
    pdf.setCreator(QStringLiteral("varek"));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    const QRect page = painter.viewport();
    const double left = kMargin, width = page.width() - 2 * kMargin;
    double y = kMargin + 20;
    SetFont(painter, 20, true);
    painter.drawText(QPointF(left, y), QString::fromStdString(report.title));
    y = PaintFields(painter, report, left, width, y + 30);
    // The plot is built at the width of the text column, and the readings start kPlotHeight below
    // its top, so both calls must use the same height.
    PaintScene(painter, BuildScene(model, width, kPlotHeight, english), QPointF(left, y));
    y = PaintReadings(painter, report, left, width, y + kPlotHeight + 24);
    PaintNotes(painter, report, left, width, y + 8, page.height() - kMargin);
    painter.end();
  }
  return bytes.toStdString();
}

}  // namespace varek
