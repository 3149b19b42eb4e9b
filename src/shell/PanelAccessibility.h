// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front panel for screen readers (Qt's accessibility; AT-SPI on Linux): the LCD as the text it
// shows, read as the page's live region reads it (the text rows, the status line's readings named, the
// trace in a sentence) and given again once the screen has settled; the three keys as buttons named in
// the instrument's language, which a screen reader can press. Invisible stand-ins over the picture's
// LCD and keys carry them; the form paints the picture and takes the mouse. The LCD's stand-in holds
// the form's keyboard focus (the arrow keys it does not use go on to the form), so a screen reader
// lands on it; what each settled screen changed is also told as a notification, which a screen reader
// speaks wherever its focus is, as the page's polite live region is spoken.
#include <QTimer>
#include <QWidget>
#include <functional>

class QPainter;

namespace varek {

class Panel;
class ScreenNews;

// The LCD's stand-in: its name, and its rows as its text, value and description.
class LcdReadout final : public QWidget {
 public:
  LcdReadout(QWidget* form, Panel& panel);
  // A whole frame of the LCD was shown: the rows are read again once the screen has settled.
  void FrameShown() { settle_.start(); }
  // Reads the rows now (when the instrument is idle; else once it is) and announces a change.
  void ReadNow();
  const QString& Rows() const { return rows_; }
  void SetLanguage(bool english);

 private:
  Panel& panel_;
  QTimer settle_;
  QString rows_;
  ScreenNews* news_;  // tells each new screen
};

// A key's stand-in: a button named in the instrument's language; `press` is one click of the key. It
// is in the Tab order after the LCD: Space or Enter presses it while it has the focus (the form draws
// the mark of that focus), and the arrow keys go on to the form.
class PanelKey final : public QWidget {
 public:
  PanelKey(QWidget* form, int key, std::function<void()> press);
  void Press() { press_(); }
  void SetLanguage(bool english);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void UpdateMark();

  int key_;
  std::function<void()> press_;
};

// The mark around a key that has the keyboard's focus.
void DrawKeyFocus(QPainter& painter, const QRect& key);

// Makes Qt describe the stand-ins by their own interfaces; once per program.
void InstallPanelAccessibility();

}  // namespace varek
