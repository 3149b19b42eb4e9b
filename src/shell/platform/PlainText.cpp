// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainText.h"

#include <QLabel>

namespace varek {
namespace {

// Runs one modal box and returns the button that closed it; the warning, error and question
// functions below differ only in the icon and buttons they pass.
QMessageBox::StandardButton Box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, text, buttons, parent);
  // Qt's default format guesses, and would render a name such as <b>x</b> as bold x.
  box.setTextFormat(Qt::PlainText);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* PlainLabel(const QString& text) {
  QLabel* label = PlainLabel();
  label->setText(text);
  return label;
}

void WarnPlainly(QWidget* parent, const QString& caption, const QString& text) {
  Box(parent, QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

void ErrorPlainly(QWidget* parent, const QString& caption, const QString& text) {
  Box(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

QMessageBox::StandardButton AskPlainly(QWidget* parent, const QString& caption, const QString& text) {
  // Escape or closing the box counts as No, the button Qt takes for the rejecting one.
  return Box(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
}

}  // namespace varek
