// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts from users and files (the names of lines, records and exercises, paths, reasons that quote
// them) shown as they are: a label or a message box of the program never reads them as markup.
#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

namespace varek {

QLabel* PlainLabel(QWidget* parent = nullptr);
QLabel* PlainLabel(const QString& text);
void WarnPlainly(QWidget* parent, const QString& caption, const QString& text);
void ErrorPlainly(QWidget* parent, const QString& caption, const QString& text);
// A yes/no question; the button chosen.
QMessageBox::StandardButton AskPlainly(QWidget* parent, const QString& caption, const QString& text);

}  // namespace varek
