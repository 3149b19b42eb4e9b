// SPDX-License-Identifier: GPL-3.0-or-later
#include "TracePlot.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cstdio>

namespace varek {

namespace {

// Paints a Scene with QPainter and writes it out as PNG or SVG bytes. PaintScene does the drawing
// for both formats and for whoever brings a painter of their own; the byte functions only differ
// in the device they set up around it. Both first call EnsureGuiApplication, since Qt needs an
// application object before it can handle fonts.
QColor Colour(SceneColour c) { return QColor(c.r, c.g, c.b); }

// The scene gives only an anchor, so the text is measured here in the font it is drawn in. A text
// 40 wide moves left by 0, 20 or 40 for Left, Centre or Right.
void PaintText(QPainter& painter, const SceneText& text, QPointF origin) {
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(text.size));
  font.setBold(text.bold);
  painter.setFont(font);
  painter.setPen(Colour(text.colour));
  const QString shown = QString::fromStdString(text.text);
  const double width = QFontMetricsF(font).horizontalAdvance(shown);
  const double shift = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Centre ? width / 2 : width;
  painter.drawText(origin + QPointF(text.x - shift, text.y), shown);
}

}  // namespace

void PaintScene(QPainter& painter, const Scene& scene, QPointF origin) {
  painter.save();
  // PlotPngBytes counts on this fill: a new QImage holds undefined pixels, and the scene there
  // covers the whole image.
  painter.fillRect(QRectF(origin, QSizeF(scene.width, scene.height)), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  for (const ScenePath& path : scene.paths) {
    QPen pen(Colour(path.colour), path.width, path.dashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    QPainterPath line;
    for (size_t i = 0; i + 1 < path.xy.size(); i += 2) {
      const QPointF point = origin + QPointF(path.xy[i], path.xy[i + 1]);
      if (i == 0) line.moveTo(point);
      else line.lineTo(point);
    }
    painter.drawPath(line);
  }
  for (const SceneText& text : scene.texts) PaintText(painter, text, origin);
  painter.restore();
}

std::string PlotPngBytes(const PlotModel& model, bool english, QSize size) {
  EnsureGuiApplication();
  QImage image(size, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintScene(painter, BuildScene(model, size.width(), size.height(), english));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

std::string PlotSvgBytes(const PlotModel& model, bool english, QSize size) {
  EnsureGuiApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  if (!model.empty()) svg.setTitle(QString::fromStdString(model.first().name));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  PaintScene(painter, BuildScene(model, size.width(), size.height(), english));
  // The generator finishes the document when painting ends. Its own destructor would run only
  // after the bytes were copied.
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
  // An application that already exists, such as a window's, is used as it is and keeps its message
  // handler.
  if (QCoreApplication::instance() != nullptr) return;
  // Installed first, so that notes written while the application starts are held back too.
  qInstallMessageHandler(KeepQtNotesQuiet);
  // Static because QGuiApplication keeps references to argc and argv for as long as it lives. The
  // offscreen platform needs no display.
  static int argc = 3;
  static char name[] = "varek", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the program
}

}  // namespace varek
