// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace varek {

// Switches Qt's Russian translator on or off: Use takes it out before loading again, so repeated
// calls do not install it twice, and the destructor removes it before the member is destroyed.
ToolkitLanguage::~ToolkitLanguage() { QCoreApplication::removeTranslator(&translator_); }

void ToolkitLanguage::Use(bool english) {
  QCoreApplication::removeTranslator(&translator_);
  if (english) return;
  if (translator_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator_);
}

}  // namespace varek
