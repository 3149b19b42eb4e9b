// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/LineEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <filesystem>
#include <utility>

#include "CableLibrary.h"
#include "SafeOutput.h"
#include "lines/LineChoice.h"
#include "line/LineDistance.h"
#include "line/LineFileText.h"
#include "line/Reflections.h"
#include "lines/LineEditorValues.h"

namespace varek {
namespace {

// A new event of `kind` gets the values its kind needs: a plausible fault, not a zero.
void GiveDefaults(KindEvent& e) {
  // Zero counts as "not set" here. A value already entered survives a change of kind: a Resistive
  // event of 250 ohm turned into Series keeps 250, while one with 0 gets 100.
  if (e.ResistanceOhm == 0 && (e.Kind == EventKind::Resistive || e.Kind == EventKind::Series)) e.ResistanceOhm = 100;
  if (e.LengthMetres == 0 &&
      (e.Kind == EventKind::Water || e.Kind == EventKind::Split || e.Kind == EventKind::BridgedTap))
    e.LengthMetres = 50;
  if (e.ImpedanceOhm == 0 && e.Kind == EventKind::CableChange) e.ImpedanceOhm = 75;
  if (e.Amplitude == 0 && e.Kind == EventKind::Reflection) e.Amplitude = 60;
}

}  // namespace

void LineEditor::ChangeNames() {
  description_.Name = name_->text().toStdString();
  description_.NameRu = nameRu_->text().toStdString();
  // Item 0 of the box is "no group", so group g of kLineGroups stands at index g + 1.
  description_.Group = group_->currentIndex() > 0 ? kLineGroups[group_->currentIndex() - 1] : "";
  description_.Comment = comment_->toPlainText().toStdString();
  description_.CommentRu = commentRu_->toPlainText().toStdString();
}

QString LineEditor::Pick(const char* russian, const char* english) const {
  return QString::fromUtf8(english_ ? english : russian);
}

void LineEditor::ChangeCable(const std::function<void(CableSpec&)>& change) {
  if (input_ == 0) {
    // The line's cable: input 2 follows it unless its pair has a cable of its own.
    const CableSpec& line = description_.Cable;
    const CableSpec& second = description_.Inputs[1].Cable;
    // Compared before any change is applied: both names are references into description_, and
    // after the first change the two cables would differ even where input 2 had followed.
    const bool follows = second.Vop == line.Vop && second.ImpedanceOhm == line.ImpedanceOhm &&
                         second.AttenuationDbPerKm == line.AttenuationDbPerKm &&
                         second.AttenuationMhz == line.AttenuationMhz;
    change(description_.Cable);
    change(description_.Inputs[0].Cable);
    if (follows) change(description_.Inputs[1].Cable);
  } else {
    change(description_.Inputs[1].Cable);
  }
  // One changed value can take the cable away from the library type shown, or bring it to another.
  ShowLibraryCable(Shown().Cable);
  Build();
}

InputDescription& LineEditor::Shown() { return description_.Inputs[input_]; }

// The pointer goes straight into the shown input's event array. Adding or removing an event shifts
// that array, so don't keep the pointer across either. It is null when no row is selected or the
// row lies beyond Count.
KindEvent* LineEditor::Selected() {
  const int row = Events->currentRow();
  return row >= 0 && static_cast<uint32_t>(row) < Shown().Count ? &Shown().Events[row] : nullptr;
}

QString LineEditor::Refusal() const { return refusal_->text(); }

void LineEditor::ShowInput(int input) {
  // Anything but 1 selects the first input. The description doesn't change, so the boxes are
  // refilled without a Build.
  input_ = input == 1 ? 1 : 0;
  ShowDescription();
}

void LineEditor::AddEvent(EventKind kind) {
  InputDescription& input = Shown();
  // The check must come before the shift below, which writes one slot past the present count.
  if (input.Count == kMaxLineFileEvents) {
    refusal_->setText(Pick("Не больше %1 неоднородностей на вход", "At most %1 events an input").arg(kMaxLineFileEvents));
    return;
  }
  // Without a selection the last event serves as the predecessor. With events at 50 and 300 m and
  // none selected, row is 1 and the new event lands at index 2, 400 m. On an empty input row is
  // -1, which gives index 0 and 100 m.
  const int row = Events->currentRow() < 0 ? static_cast<int>(input.Count) - 1 : Events->currentRow();
  KindEvent e;
  e.Kind = kind;
  e.AtMetres = row >= 0 ? std::min(input.Events[row].AtMetres + 100, PositionLimits(input.Cable.Vop).High) : 100;
  GiveDefaults(e);
  // The ranges overlap and move right, so copying starts from the end. With three events and row
  // 0, events 1 and 2 move to 2 and 3, which frees slot 1.
  std::copy_backward(input.Events + row + 1, input.Events + input.Count, input.Events + input.Count + 1);
  input.Events[row + 1] = e;
  ++input.Count;
  FillList();
  // Done after FillList, when the new row exists and filling_ is false again, so the row change
  // reaches ShowEvent and the boxes show the new event.
  Events->setCurrentRow(row + 1);
  Build();
}

void LineEditor::RemoveEvent() {
  const int row = Events->currentRow();
  InputDescription& input = Shown();
  if (!Selected()) return;
  // Moving left over an overlap needs the forward copy: removing row 0 of three moves events 1 and
  // 2 to 0 and 1.
  std::copy(input.Events + row + 1, input.Events + input.Count, input.Events + row);
  --input.Count;
  FillList();
  Events->setCurrentRow(std::min(row, static_cast<int>(input.Count) - 1));
  Build();
}

void LineEditor::SetEventKind(EventKind kind) {
  KindEvent* e = Selected();
  // Choosing the same kind again causes no rebuild.
  if (!e || e->Kind == kind) return;
  e->Kind = kind;
  GiveDefaults(*e);
  Events->currentItem()->setText(EventText(*e));
  // The new kind takes other values, so the boxes must be enabled anew and show the defaults just
  // given.
  ShowEvent();
  Build();
}

void LineEditor::SetEventValue(const char* key, double value) {
  KindEvent* e = Selected();
  if (!e) return;
  const std::string k = key;
  // A distance replaces a placement by line time. EventMetres prefers AtTime while it is 0 or
  // more, so without the -1 the new distance would have no effect there.
  if (k == "at_m") e->AtMetres = value, e->AtTime = -1;
  if (k == "resistance_ohm") e->ResistanceOhm = value;
  if (k == "length_m") e->LengthMetres = value;
  if (k == "impedance_ohm") e->ImpedanceOhm = value;
  // The cast drops any fraction; -1 passes through and stands for "not given".
  if (k == "vop") e->Vop = static_cast<int32_t>(value);
  if (k == "attenuation_db_per_km") e->AttenuationDbPerKm = value;
  if (k == "amplitude") e->Amplitude = static_cast<int32_t>(value);
  // Only this item's text is replaced. Refilling the list would clear and restore the selection
  // for nothing.
  Events->currentItem()->setText(EventText(*e));
  Build();
}

bool LineEditor::OpenFile(const QString& path) {
  LineFile file;
  QString error;
  // Read into a local first, so a failed read leaves the edited line and its path untouched.
  if (!ReadLine(path, file, error, english_)) {
    refusal_->setText(error);
    return false;
  }
  description_ = file.Description;
  path_ = path;
  input_ = 0;
  ShowDescription();
  Build();
  return true;
}

bool LineEditor::SaveFile(const QString& path) {
  // Written whole beside the file and renamed over it, as every writer of the program: a full disk
  // or a failed write leaves the old file as it was.
  const std::filesystem::path out(QFile::encodeName(path).toStdString());
  Reason why;
  // Both calls answer true when they fail, the opposite of BuildLine and ReadLine. The write is
  // tried only if the output path was not refused.
  if (RefuseOutput(out, {}, why) || WriteReplacing(out, LineFileText(description_), why)) {
    refusal_->setText(QString::fromStdString(Word(why, english_)));
    return false;
  }
  path_ = path;
  // Connects the line again so that the receiver learns the new path.
  Build();
  return true;
}

void LineEditor::Build() {
  LineData line;
  Reason why;
  // A refused description returns before connect_, so the receiver keeps the line it was given
  // last. The description itself keeps the refused value, and the next change is tried on top of
  // it.
  if (!BuildLine(description_, line, why)) {
    refusal_->setText(Pick("Линия не принята: ", "The line is refused: ") + QString::fromStdString(Word(why, english_)));
    return;
  }
  // Cleared before connect_ is asked, because a line that builds may still be turned down, and
  // that message must then stay.
  refusal_->clear();
  if (!connect_(line, path_))
    refusal_->setText(Pick("Идёт упражнение: на входах остаётся его линия. Сохраните эту линию и откройте её после упражнения.",
                           "An exercise is running: its line stays on the inputs. Save this line and open it after the exercise."));
}

// An event placed by its line time (as the first line files did) lies where that time reaches on the
// input's cable.
double LineEditor::EventMetres(const KindEvent& e) const {
  // A negative AtTime marks an event placed by metres.
  if (e.AtTime < 0) return e.AtMetres;
  // Time is counted from kDistanceZeroTime: an event at exactly that time lies at 0 m, and each
  // unit after it adds the metres the cable's VOP gives.
  return static_cast<double>(e.AtTime - kDistanceZeroTime) * LineMetresPerUnit(description_.Inputs[input_].Cable.Vop);
}

QString LineEditor::EventText(const KindEvent& e) const {
  const auto& title = kKindTitles[static_cast<uint32_t>(e.Kind)];
  const QString metres = Pick("м", "m"), ohm = Pick("Ом", "ohm");
  // Numbers the user's way, with the desktop's decimal mark, as the number boxes show them.
  const QLocale user;
  // The shortest digits that read back as the same value: 47.5 stays 47.5, without trailing zeros.
  const auto number = [&user](double value) { return user.toString(value, 'g', QLocale::FloatingPointShortest); };
  // A Resistive event at 150 m with 100 ohm reads "150.0 m: ", its kind's title, then ", 100 ohm"
  // where the decimal mark is a point.
  QString text = QStringLiteral("%1 %2: %3").arg(user.toString(EventMetres(e), 'f', 1), metres, Pick(title[0], title[1]));
  switch (e.Kind) {
    case EventKind::Resistive:
    case EventKind::Series:
      return text + QStringLiteral(", %1 %2").arg(number(e.ResistanceOhm), ohm);
    case EventKind::Water:
    case EventKind::Split:
    case EventKind::BridgedTap:
      return text + QStringLiteral(", %1 %2").arg(number(e.LengthMetres), metres);
    case EventKind::CableChange:
      return text + QStringLiteral(", %1 %2").arg(number(e.ImpedanceOhm), ohm);
    case EventKind::Reflection:
      return text + QStringLiteral(", %1").arg(e.Amplitude);
    default:
      return text;
  }
}

// Ends with filling_ false whatever it was before, so call it outside another filling span, as
// ShowDescription does.
void LineEditor::FillList() {
  filling_ = true;
  const int row = Events->currentRow();
  Events->clear();
  for (uint32_t i = 0; i < Shown().Count; ++i) Events->addItem(EventText(Shown().Events[i]));
  // Keeps the selection where it can: row 4 of a list now three long becomes 2, and an empty list
  // gives -1, no selection.
  Events->setCurrentRow(std::min(row, Events->count() - 1));
  filling_ = false;
}

void LineEditor::ShowDescription() {
  filling_ = true;
  name_->setText(QString::fromStdString(description_.Name));
  const CableSpec& cable = Shown().Cable;
  nameRu_->setText(QString::fromStdString(description_.NameRu));
  comment_->setPlainText(QString::fromStdString(description_.Comment));
  commentRu_->setPlainText(QString::fromStdString(description_.CommentRu));
  group_->setCurrentIndex(0);
  for (int g = 0; g < static_cast<int>(std::size(kLineGroups)); ++g)
    if (description_.Group == kLineGroups[g]) group_->setCurrentIndex(g + 1);
  // The range goes first, because a spin box clamps a value to the range it has at that moment.
  SetVopRange(Vop, english_, false);
  Vop->setValue(ShownVop(cable.Vop, english_));
  impedance_->setValue(cable.ImpedanceOhm);
  attenuation_->setValue(cable.AttenuationDbPerKm);
  attenuationMhz_->setValue(cable.AttenuationMhz);
  ShowLibraryCable(cable);
  input_box_->setCurrentIndex(input_);
  same_->setChecked(!description_.SecondInputListed);
  // Input 2 as input 1 has no events of its own to edit; its cable may still differ.
  const bool own = input_ == 0 || description_.SecondInputListed;
  Events->setEnabled(own);
  add_->setEnabled(own);
  filling_ = false;
  // Must follow the line above: FillList opens and closes a filling span of its own.
  FillList();
  if (Events->currentRow() < 0 && Events->count() > 0) Events->setCurrentRow(0);
  // Called even if the row didn't change: another input or file may have put a different event in
  // the same row, and then no signal comes.
  ShowEvent();
}

void LineEditor::ShowLibraryCable(const CableSpec& cable) {
  const auto fits = [&](int item) {
    const LibraryCable* entry = FindLibraryCable(LibraryChoice->itemData(item).toString().toStdString());
    // Exact comparison works because choosing a type copies these four values unchanged.
    return entry && entry->vop == cable.Vop && entry->impedanceOhm == cable.ImpedanceOhm &&
           entry->attenuationDbPerKm == cable.AttenuationDbPerKm && entry->attenuationMhz == cable.AttenuationMhz;
  };
  // Two types of the same values: the one chosen stays.
  if (fits(LibraryChoice->currentIndex())) return;
  // The former state is restored at the end, not simply set to false: ShowDescription calls this
  // inside its own filling span, ChangeCable outside one.
  const bool filling = std::exchange(filling_, true);
  // Item 0, "its own values", remains when no type matches.
  LibraryChoice->setCurrentIndex(0);
  for (int item = 1; item < LibraryChoice->count(); ++item)
    if (fits(item)) {
      LibraryChoice->setCurrentIndex(item);
      break;
    }
  filling_ = filling;
}

void LineEditor::ShowEvent() {
  filling_ = true;
  const KindEvent* e = Selected();
  const bool own = input_ == 0 || description_.SecondInputListed;
  remove_->setEnabled(own && e);
  const EventKind kind = e ? e->Kind : EventKind::Open;
  // Reflection as a default argument means "no further kind", so takes cannot test for Reflection
  // itself; the amplitude box compares the kind directly.
  auto takes = [kind](EventKind a, EventKind b = EventKind::Reflection, EventKind c = EventKind::Reflection) {
    return kind == a || (b != EventKind::Reflection && kind == b) || (c != EventKind::Reflection && kind == c);
  };
  EventKindBox->setEnabled(own && e);
  At->setEnabled(own && e);
  resistance_->setEnabled(own && e && takes(EventKind::Resistive, EventKind::Series));
  length_->setEnabled(own && e && takes(EventKind::Water, EventKind::Split, EventKind::BridgedTap));
  eventImpedance_->setEnabled(own && e && takes(EventKind::Water, EventKind::Split, EventKind::CableChange));
  eventVop_->setEnabled(own && e && takes(EventKind::CableChange));
  eventAttenuation_->setEnabled(own && e && takes(EventKind::CableChange));
  amplitude_->setEnabled(own && e && kind == EventKind::Reflection);
  // Without an event the boxes keep their last values, but all are disabled above.
  if (e) {
    EventKindBox->setCurrentIndex(static_cast<int>(e->Kind));
    // The farthest position depends on the cable's VOP. It is set before the value, which would
    // otherwise be clamped to the former cable's limit.
    At->setMaximum(PositionLimits(Shown().Cable.Vop).High);
    At->setValue(EventMetres(*e));
    resistance_->setValue(e->ResistanceOhm);
    length_->setValue(e->LengthMetres);
    eventImpedance_->setValue(e->ImpedanceOhm);
    SetVopRange(eventVop_, english_, true);
    // A negative Vop means the event sets none. It is shown as the box's minimum, where a spin box
    // displays its special text, "as before".
    eventVop_->setValue(e->Vop < 0 ? eventVop_->minimum() : ShownVop(e->Vop, english_));
    eventAttenuation_->setValue(e->AttenuationDbPerKm);
    amplitude_->setValue(e->Amplitude);
  }
  filling_ = false;
}

}  // namespace varek
