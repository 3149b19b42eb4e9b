// SPDX-License-Identifier: GPL-3.0-or-later
// virtual-varek-register: records the installation folder as AppPath in the user's settings key, where
// the program looks for its panel picture and its help.
//   virtual-varek-register FOLDER
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "platform/Registry.h"
#include "platform/SettingsKey.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: virtual-varek-register FOLDER\n");
    return 2;
  }
  const QString folder = QDir(arguments[1]).absolutePath();
  const QString file = varek::UserSettings().fileName();
  if (varek::AdoptEarlierSettings()) {
    std::fprintf(stderr, "virtual-varek-register: cannot move the earlier settings into %s: make its folder writable\n",
                 qPrintable(file));
    return 1;
  }
  if (varek::WriteUserValue(QStringLiteral("AppPath"), folder)) {
    std::fprintf(stderr, "virtual-varek-register: cannot write the settings file %s: make it and its folder writable\n",
                 qPrintable(file));
    return 1;
  }
  return 0;
}
