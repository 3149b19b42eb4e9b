// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own parts (file dialogs, Yes/No, OK/Cancel) in the instrument's language: Russian from the
// translations the system's Qt ships, English as Qt is written.
#include <QTranslator>

namespace varek {

class ToolkitLanguage {
 public:
  ~ToolkitLanguage();
  void Use(bool english);

 private:
  QTranslator translator_;  // Qt's own texts in Russian
};

}  // namespace varek
