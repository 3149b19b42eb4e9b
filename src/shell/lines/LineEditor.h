#pragma once
// The line editor: a window beside the panel where the cable and the faults along it are set by kind.
// Every change is connected at once, so the instrument's next sweep shows it; the line is saved and
// opened as a line file. A value the line cannot have is refused with the reason, as a file's is, and
// the line connected before stays.
#include <QDialog>
#include <functional>

#include "line/LineDescription.h"
#include "line/LineData.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace varek {

class LineEditor final : public QDialog {
 public:
  // `onLine` takes each line the editor builds, with the file it was last saved to or opened from.
  using Connect = std::function<void(const LineData& line, const QString& path)>;
  LineEditor(QWidget* parent, const LineDescription& start, const QString& path, bool english, Connect onLine);

  const LineDescription& Description() const { return description_; }
  // Opens or saves `path` as the file buttons do, without asking for it; false with the reason shown.
  bool OpenFile(const QString& path);
  bool SaveFile(const QString& path);
  // The input whose events the list shows (0 or 1), as the input box chooses it.
  void ShowInput(int input);
  // Adds an event of `kind` after the selected one, 100 m further on, and selects it.
  void AddEvent(EventKind kind);
  void RemoveEvent();
  // Sets a value of the selected event, as its box does: "at_m", "resistance_ohm", "length_m",
  // "impedance_ohm", "vop", "attenuation_db_per_km", "amplitude".
  void SetEventValue(const char* key, double value);
  QString Refusal() const;

  QListWidget* Events;  // the events of the shown input, in the order of the list

 private:
  InputDescription& Shown();
  void ChangeCable(const std::function<void(CableSpec&)>& change);  // of the shown input
  KindEvent* Selected();
  void Build();           // builds and connects the description, or shows why it cannot
  void ShowDescription(); // fills every box from the description
  void ShowEvent();       // fills the event's boxes from the selected event
  void FillList();
  QString EventText(const KindEvent& e) const;
  QString Pick(const char* russian, const char* english) const;

  LineDescription description_;
  QString path_;
  bool english_;
  Connect connect_;
  int input_ = 0;
  bool filling_ = false;  // the boxes are being filled: their signals change nothing

  QLineEdit* name_;
  QSpinBox* vop_;
  QDoubleSpinBox* impedance_;
  QDoubleSpinBox* attenuation_;
  QComboBox* input_box_;
  QCheckBox* same_;
  QComboBox* kind_;
  QPushButton* add_;
  QPushButton* remove_;
  QDoubleSpinBox* at_;
  QDoubleSpinBox* resistance_;
  QDoubleSpinBox* length_;
  QDoubleSpinBox* eventImpedance_;
  QSpinBox* eventVop_;
  QDoubleSpinBox* eventAttenuation_;
  QSpinBox* amplitude_;
  QLabel* refusal_;
};

}  // namespace varek
