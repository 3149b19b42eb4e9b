// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line editor: a window beside the panel where the line's names, the cable and the faults along it
// are set by kind. Every change is connected at once, so the instrument's next sweep shows it; the
// line is saved and opened as a line file. A value the line cannot have is refused with the reason, as
// a file's is, and the line connected before stays. Distances are in metres, the VOP as the
// instrument's screens show it (K in Russian, 1/K in English), the loss at the frequency it holds at,
// every text in the instrument's language. A cable of the cable library sets the cable in one choice.
#include <QDialog>
#include <functional>
#include <vector>

#include "line/LineDescription.h"
#include "line/LineData.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace varek {

class LineEditor final : public QDialog {
 public:
  // `onLine` takes each line the editor builds, with the file it was last saved to or opened from; it
  // answers false when the line may not go on the inputs now (an exercise holds them).
  using Connect = std::function<bool(const LineData& line, const QString& path)>;
  LineEditor(QWidget* parent, const LineDescription& start, const QString& path, bool english, Connect onLine);

  const LineDescription& Description() const { return description_; }
  // Rewords every text in the language asked for.
  void SetLanguage(bool english);
  // Opens or saves `path` as the file buttons do, without asking for it; false with the reason shown.
  bool OpenFile(const QString& path);
  bool SaveFile(const QString& path);
  // The input whose events the list shows (0 or 1), as the input box chooses it.
  void ShowInput(int input);
  // Adds an event of `kind` after the selected one (at the end when none is), 100 m further on, and
  // selects it.
  void AddEvent(EventKind kind);
  void RemoveEvent();
  // Sets a value of the selected event, as its box does: "at_m", "resistance_ohm", "length_m",
  // "impedance_ohm", "vop" (the setting, as line files give it), "attenuation_db_per_km", "amplitude".
  void SetEventValue(const char* key, double value);
  // Gives the selected event another kind, as the kind box of its row does.
  void SetEventKind(EventKind kind);
  QString Refusal() const;

  QListWidget* Events;  // the events of the shown input, in the order of the list
  QComboBox* AddKind;   // the kind "Add" adds
  QComboBox* EventKindBox;  // the selected event's kind
  QDoubleSpinBox* Vop;  // the shown input's cable, K or 1/K
  // The cable library's cable types; choosing one gives the shown input's cable its VOP, impedance
  // and loss. It shows the type whose values the cable has, else "its own values".
  QComboBox* LibraryChoice;
  QDoubleSpinBox* At;   // the selected event's distance in metres

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  InputDescription& Shown();
  void ChangeCable(const std::function<void(CableSpec&)>& change);  // of the shown input
  void ChangeNames();     // the names, group and comments from their boxes
  KindEvent* Selected();
  void Build();           // builds and connects the description, or shows why it cannot
  void ShowDescription(); // fills every box from the description
  void ShowEvent();       // fills the event's boxes from the selected event
  void FillList();
  void ShowLibraryCable(const CableSpec& cable);  // the library's type with the cable's values, if any
  QString EventText(const KindEvent& e) const;
  double EventMetres(const KindEvent& e) const;  // where the event lies, also one placed by its line time
  QString Pick(const char* russian, const char* english) const;
  // Shows a text in the window's language now and at each change of it.
  void Say(std::function<void(const QString&)> show, const char* russian, const char* english);
  QLabel* Label(const char* russian, const char* english);

  LineDescription description_;
  QString path_;
  bool english_;
  Connect connect_;
  int input_ = 0;
  bool filling_ = false;  // the boxes are being filled: their signals change nothing
  std::vector<std::function<void()>> texts_;  // each shows one text in the window's language

  QLineEdit* name_;
  QLineEdit* nameRu_;
  QComboBox* group_;
  QPlainTextEdit* comment_;
  QPlainTextEdit* commentRu_;
  QDoubleSpinBox* impedance_;
  QDoubleSpinBox* attenuation_;
  QDoubleSpinBox* attenuationMhz_;  // the frequency the cable's loss is given at
  QComboBox* input_box_;
  QCheckBox* same_;
  QPushButton* add_;
  QPushButton* remove_;
  QDoubleSpinBox* resistance_;
  QDoubleSpinBox* length_;
  QDoubleSpinBox* eventImpedance_;
  QDoubleSpinBox* eventVop_;
  QDoubleSpinBox* eventAttenuation_;
  QSpinBox* amplitude_;
  QLabel* refusal_;
};

}  // namespace varek
