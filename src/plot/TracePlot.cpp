/*
 * Draws one or two stored records as a plot through a QPainter. DrawTracePlot sets the order:
 * background, title and axes first, then the curves and cursors inside the data rectangle.
 * PlotDataRect fixes that rectangle, and XAtMetres and YAtSample place distances and samples in
 * it, so grid, curves and cursors share one scale. Curves become point lists that ClippedPolyline
 * cuts to the frame. The functions returning file bytes call EnsureGuiApplication before they
 * draw, because text needs Qt's fonts.
 */
#include "TracePlot.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>

#include "Messages.h"

namespace varek {

namespace {

QString Text(MessageId id, bool english) { return QString::fromStdString(Message(id, english)); }

// The margins around the data rectangle leave room for the amplitude labels on the left, the title
// line on top, and the tick labels and axis name below.
constexpr double kLeft = 56, kRight = 16, kTop = 44, kBottom = 40;
const QColor kFirstColour(20, 40, 140);
const QColor kSecondColour(230, 120, 0);
const QColor kDifferenceColour(0, 140, 60);
const QColor kMeasuringColour(200, 0, 0);
const QColor kZeroColour(0, 110, 200);
const QColor kGridColour(225, 225, 225);

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `span`.
double TickStep(double span, int ticks) {
  // A span of 1000 with 8 ticks gives raw 125 and power 100; 100 is too small, so the step is 200.
  // The span must be above zero for the logarithm.
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  // Reached when raw is over five times the power: 700 with power 100 gives 1000.
  return 10 * power;
}

// Sample 0 lies on the bottom edge and 255 on the top, as y grows downwards. Values beyond these
// land outside the frame and are left to the clipping.
double YAtSample(const QRectF& data, double value) { return data.bottom() - value / 255.0 * data.height(); }

// The samples in view, one point each, with one neighbour beyond either edge so lines reach it.
// The part of segment a-b inside `box` (Liang-Barsky); false when none of it is.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
  // t runs from 0 at a to 1 at b, and t0..t1 is the part still inside. With a box from 0 to 10
  // both ways, (-5, 5) to (15, 5) gives t0 = 0.25 and t1 = 0.75, so the ends become (0, 5) and
  // (10, 5).
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this edge: the segment is either wholly outside it or not limited by it, and
    // there is no crossing to divide for.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    // A negative p means the segment enters across this edge, so the latest entry counts; a
    // positive p means it leaves, so the earliest exit counts.
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both new ends are measured from the old a, which the next line overwrites.
  const QPointF from = a;
  a = from + QPointF(dx, dy) * t0;
  b = from + QPointF(dx, dy) * t1;
  return true;
}

// A polyline through `points`, cut to `box`: every output (a PNG, an SVG that knows no clipping)
// shows the same lines inside the plot's frame and nothing outside it.
QPainterPath ClippedPolyline(const std::vector<QPointF>& points, const QRectF& box) {
  QPainterPath path;
  for (size_t i = 1; i < points.size(); ++i) {
    QPointF a = points[i - 1], b = points[i];
    if (!ClipSegment(a, b, box)) continue;
    // A new piece starts where clipping broke the line; otherwise the segments stay joined, so the
    // pen draws corners and not loose ends.
    if (path.elementCount() == 0 || path.currentPosition() != a) path.moveTo(a);
    path.lineTo(b);
  }
  return path;
}

QPainterPath TracePath(const PlotContent& content, const QRectF& area, const ExportedTrace& trace) {
  const QRectF data = PlotDataRect(area);
  QPainterPath path;
  const size_t n = trace.samples.size();
  size_t first = NearestSample(trace, static_cast<float>(content.fromMetres));
  size_t last = NearestSample(trace, static_cast<float>(content.toMetres));
  // The nearest samples may lie inside the view, so 10..20 becomes 9..21. The checks keep the
  // unsigned indices within the record.
  if (first > 0) --first;
  if (last + 1 < n) ++last;
  std::vector<QPointF> points;
  for (size_t i = first; i <= last && i < n; ++i)
    points.emplace_back(XAtMetres(content, area, trace.distances[i]), YAtSample(data, trace.samples[i]));
  return ClippedPolyline(points, data);
}

// A difference of 0 lies on the 128 grid line; one of +200 would lie at 328, above the frame, and
// is cut off. Both records must be set, as they are dereferenced here.
QPainterPath DifferencePath(const PlotContent& content, const QRectF& area) {
  const QRectF data = PlotDataRect(area);
  std::vector<QPointF> points;
  for (const DifferencePoint& point : Difference(*content.first, *content.second))
    points.emplace_back(XAtMetres(content, area, point.metres), YAtSample(data, 128.0 + point.value));
  return ClippedPolyline(points, data);
}

void DrawAxes(QPainter& painter, const QRectF& area, const PlotContent& content) {
  const QRectF data = PlotDataRect(area);
  const QFontMetricsF metrics(painter.font());
  const double span = content.toMetres - content.fromMetres;
  if (span > 0) {
    const double step = TickStep(span, 8);
    // Just enough decimals to tell neighbouring ticks apart: a step of 200 needs none, 0.5 needs
    // one, 0.02 needs two.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    // Starts at the first multiple of the step in view: from 130 with step 200, at 200. The small
    // allowance keeps the last tick when repeated addition overshoots the end slightly.
    for (double m = std::ceil(content.fromMetres / step) * step; m <= content.toMetres + step * 1e-9; m += step) {
      const double x = XAtMetres(content, area, m);
      painter.setPen(kGridColour);
      painter.drawLine(QPointF(x, data.top()), QPointF(x, data.bottom()));
      painter.setPen(Qt::black);
      painter.drawLine(QPointF(x, data.bottom()), QPointF(x, data.bottom() + 4));
      // Rounding can leave a tiny value, even a negative one, where zero is meant; it is labelled
      // as plain zero, never "-0".
      const QString label = QString::number(std::abs(m) < step * 1e-6 ? 0.0 : m, 'f', decimals);
      painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, data.bottom() + 6 + metrics.ascent()), label);
    }
  }
  for (int value : {0, 64, 128, 192, 255}) {
    const double y = YAtSample(data, value);
    painter.setPen(kGridColour);
    painter.drawLine(QPointF(data.left(), y), QPointF(data.right(), y));
    painter.setPen(Qt::black);
    const QString label = QString::number(value);
    painter.drawText(QPointF(data.left() - 6 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2 - 1), label);
  }
  painter.setPen(Qt::black);
  painter.drawRect(data);
  const QString unit = Text(MessageId::PlotDistance, content.english);
  painter.drawText(QPointF(data.right() - metrics.horizontalAdvance(unit), area.bottom() - 4), unit);
  painter.drawText(QPointF(area.left() + 4, data.top() - metrics.ascent()), Text(MessageId::PlotSample, content.english));
}

// Cursor 0 is the solid measuring cursor and cursor 1 the dashed zero cursor. One outside the view
// is skipped, not moved to the edge.
void DrawCursor(QPainter& painter, const QRectF& area, const PlotContent& content, int i) {
  const QRectF data = PlotDataRect(area);
  const double x = XAtMetres(content, area, content.cursorMetres[i]);
  if (x < data.left() || x > data.right()) return;
  QPen pen(i == 0 ? kMeasuringColour : kZeroColour, 1.5, i == 0 ? Qt::SolidLine : Qt::DashLine);
  painter.setPen(pen);
  painter.drawLine(QPointF(x, data.top()), QPointF(x, data.bottom()));
}

void DrawTitle(QPainter& painter, const QRectF& area, const PlotContent& content) {
  const ExportedTrace& trace = *content.first;
  QFont bold = painter.font();
  bold.setBold(true);
  painter.save();
  painter.setFont(bold);
  painter.setPen(kFirstColour);
  // The name is put in last, so a percent sign followed by a digit inside it is not taken for a
  // placeholder.
  const QString title = QStringLiteral("%1  %2").arg(trace.index + 1).arg(QString::fromStdString(trace.name));
  const QFontMetricsF metrics(bold);
  painter.drawText(QPointF(area.left() + 8, area.top() + 4 + metrics.ascent()), title);
  // x is where the next text of the title line starts; each text moves it on by its own width and
  // a gap of 16.
  double x = area.left() + 8 + metrics.horizontalAdvance(title) + 16;
  // Back to normal weight. The baseline still comes from the bold metrics, so the whole title line
  // stays level.
  painter.setFont(QFont(painter.font().family(), bold.pointSize()));
  if (content.second != nullptr) {
    painter.setPen(kSecondColour);
    const QString second =
        QStringLiteral("%1  %2").arg(content.second->index + 1).arg(QString::fromStdString(content.second->name));
    painter.drawText(QPointF(x, area.top() + 4 + metrics.ascent()), second);
    x += QFontMetricsF(painter.font()).horizontalAdvance(second) + 16;
    if (content.difference) {
      painter.setPen(kDifferenceColour);
      painter.drawText(QPointF(x, area.top() + 4 + metrics.ascent()), Text(MessageId::PlotDifference, content.english));
    }
  }
  const QString distance = QString::fromStdString(
      Message(MessageId::PlotCursorDistance, content.english, {DistanceText(content.cursorDistance)}));
  painter.setPen(kMeasuringColour);
  painter.drawText(QPointF(area.right() - 8 - QFontMetricsF(painter.font()).horizontalAdvance(distance),
                           area.top() + 4 + metrics.ascent()),
                   distance);
  painter.restore();
}

}  // namespace

// Keeps a pointer to the trace, which must outlive the content, and needs at least one distance
// for the ends of the view. The zero cursor stands at 0 m.
PlotContent WholeRecord(const ExportedTrace& trace) {
  PlotContent content;
  content.first = &trace;
  content.fromMetres = trace.distances.front();
  content.toMetres = trace.distances.back();
  content.cursorMetres[0] = trace.measuringCursorMetres;
  content.cursorMetres[1] = 0;
  content.cursorDistance = trace.cursorDistance;
  return content;
}

QRectF PlotDataRect(const QRectF& area) { return area.adjusted(kLeft, kTop, -kRight, -kBottom); }

double MetresAtX(const PlotContent& content, const QRectF& area, double x) {
  const QRectF data = PlotDataRect(area);
  return content.fromMetres + (x - data.left()) / data.width() * (content.toMetres - content.fromMetres);
}

double XAtMetres(const PlotContent& content, const QRectF& area, double metres) {
  const QRectF data = PlotDataRect(area);
  const double span = content.toMetres - content.fromMetres;
  // An empty span puts everything on the left edge instead of dividing by zero.
  return data.left() + (span > 0 ? (metres - content.fromMetres) / span * data.width() : 0);
}

void DrawTracePlot(QPainter& painter, const QRectF& area, const PlotContent& content) {
  painter.save();
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (content.first != nullptr && !content.first->samples.empty()) {
    DrawTitle(painter, area, content);
    DrawAxes(painter, area, content);
    // Set after the title and axes, whose texts lie outside the data rectangle and would be cut
    // off.
    painter.setClipRect(PlotDataRect(area));
    painter.setBrush(Qt::NoBrush);
    if (content.second != nullptr && !content.second->samples.empty()) {
      if (content.difference) {
        painter.setPen(QPen(kDifferenceColour, 1.2));
        painter.drawPath(DifferencePath(content, area));
      }
      painter.setPen(QPen(kSecondColour, 1.2));
      painter.drawPath(TracePath(content, area, *content.second));
    }
    // Drawn after the other curves so that the first record stays on top where they cross.
    painter.setPen(QPen(kFirstColour, 1.2));
    painter.drawPath(TracePath(content, area, *content.first));
    // The measuring cursor comes last and covers the zero cursor where the two coincide.
    DrawCursor(painter, area, content, 1);
    DrawCursor(painter, area, content, 0);
  }
  painter.restore();
}

std::string PlotPngBytes(const PlotContent& content, QSize size) {
  EnsureGuiApplication();
  QImage image(size, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    DrawTracePlot(painter, QRectF(QPointF(0, 0), size), content);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

std::string PlotSvgBytes(const PlotContent& content, QSize size) {
  EnsureGuiApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // One drawing unit equals one unit of the given size, so the plot has the same layout as the PNG
  // of that size.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  if (content.first != nullptr) svg.setTitle(QString::fromStdString(content.first->name));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  DrawTracePlot(painter, QRectF(QPointF(0, 0), size), content);
  // Ending the painter completes the SVG document in the buffer; the bytes must not be taken
  // before that.
  painter.end();
  return bytes.toStdString();
}

namespace {

// A tool without a window says only its own words: Qt's notes about the session it runs in (the
// runtime folder, the platform) mean nothing to a plot written to a file. Errors still show.
void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Installed before the application is made, so that notes from its start are filtered too. A
  // program with its own application returned above and keeps its handler.
  qInstallMessageHandler(KeepQtNotesQuiet);
  // Qt keeps referring to argc and argv while the application lives, so they are static and not on
  // the stack.
  static int argc = 3;
  static char name[] = "varek", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the program
}

}  // namespace varek
