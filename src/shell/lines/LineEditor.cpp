#include "lines/LineEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "lines/LineChoice.h"
#include "line/LineFileText.h"
#include "line/Reflections.h"

namespace varek {
namespace {

// The kinds as the editor names them, in the order of EventKind: Russian, English.
constexpr const char* kKindTitles[kEventKindCount][2] = {
    {"Обрыв (открытый конец)", "Open"},
    {"Короткое замыкание", "Short"},
    {"Сопротивление между проводами", "Resistance between the wires"},
    {"Плохой контакт (в проводе)", "Bad joint (in one wire)"},
    {"Влага", "Water"},
    {"Смена кабеля", "Change of cable"},
    {"Отвод", "Bridged tap"},
    {"Пупиновская катушка", "Load coil"},
    {"Расщепление пары", "Split pair"},
    {"Отражение (амплитуда)", "Reflection (amplitude)"},
};

QDoubleSpinBox* Box(const ValueLimits& limits, int decimals, const QString& suffix) {
  auto* box = new QDoubleSpinBox;
  box->setRange(limits.Low, limits.High);
  box->setDecimals(decimals);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // a value typed digit by digit is connected once, when complete
  return box;
}

// A new event of `kind` gets the values its kind needs: a plausible fault, not a zero.
void GiveDefaults(KindEvent& e) {
  if (e.ResistanceOhm == 0 && (e.Kind == EventKind::Resistive || e.Kind == EventKind::Series)) e.ResistanceOhm = 100;
  if (e.LengthMetres == 0 &&
      (e.Kind == EventKind::Water || e.Kind == EventKind::Split || e.Kind == EventKind::BridgedTap))
    e.LengthMetres = 50;
  if (e.ImpedanceOhm == 0 && e.Kind == EventKind::CableChange) e.ImpedanceOhm = 75;
  if (e.Amplitude == 0 && e.Kind == EventKind::Reflection) e.Amplitude = 60;
}

}  // namespace

LineEditor::LineEditor(QWidget* parent, const LineDescription& start, const QString& path, bool english,
                       Connect onLine)
    : QDialog(parent), description_(start), path_(path), english_(english), connect_(std::move(onLine)) {
  setWindowTitle(Pick("Редактор линии", "Line editor"));
  auto* layout = new QVBoxLayout(this);

  auto* cable = new QGroupBox(Pick("Кабель", "Cable"));
  auto* cableForm = new QFormLayout(cable);
  name_ = new QLineEdit;
  vop_ = new QSpinBox;
  vop_->setRange(int(kVopLimits.Low), int(kVopLimits.High));
  vop_->setKeyboardTracking(false);
  impedance_ = Box(kImpedanceLimits, 1, Pick(" Ом", " ohm"));
  attenuation_ = Box(kAttenuationLimits, 2, Pick(" дБ/км", " dB/km"));
  input_box_ = new QComboBox;
  input_box_->addItems({Pick("Вход 1", "Input 1"), Pick("Вход 2", "Input 2")});
  same_ = new QCheckBox(Pick("Вход 2 как вход 1", "Input 2 as input 1"));
  cableForm->addRow(Pick("Название", "Name"), name_);
  cableForm->addRow(QStringLiteral("VOP"), vop_);
  cableForm->addRow(Pick("Волновое сопротивление", "Impedance"), impedance_);
  cableForm->addRow(Pick("Затухание", "Attenuation"), attenuation_);
  cableForm->addRow(input_box_, same_);
  layout->addWidget(cable);

  auto* events = new QGroupBox(Pick("Неоднородности", "Events"));
  auto* eventsLayout = new QVBoxLayout(events);
  Events = new QListWidget;
  eventsLayout->addWidget(Events);
  auto* buttons = new QHBoxLayout;
  kind_ = new QComboBox;
  for (const auto& title : kKindTitles) kind_->addItem(Pick(title[0], title[1]));
  add_ = new QPushButton(Pick("Добавить", "Add"));
  remove_ = new QPushButton(Pick("Удалить", "Remove"));
  buttons->addWidget(kind_, 1);
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  eventsLayout->addLayout(buttons);
  auto* eventForm = new QFormLayout;
  at_ = Box(PositionLimits(0), 1, Pick(" м", " m"));
  resistance_ = Box(kResistanceLimits, 1, Pick(" Ом", " ohm"));
  length_ = Box(LengthLimits(0), 1, Pick(" м", " m"));
  eventImpedance_ = Box({0, kImpedanceLimits.High, ""}, 1, Pick(" Ом", " ohm"));
  eventImpedance_->setSpecialValueText(Pick("как обычно", "usual"));
  eventVop_ = new QSpinBox;
  eventVop_->setRange(-1, int(kVopLimits.High));
  eventVop_->setSpecialValueText(Pick("прежний", "as before"));
  eventVop_->setKeyboardTracking(false);
  eventAttenuation_ = Box({-1, kAttenuationLimits.High, ""}, 2, Pick(" дБ/км", " dB/km"));
  eventAttenuation_->setSpecialValueText(Pick("прежнее", "as before"));
  amplitude_ = new QSpinBox;
  amplitude_->setRange(int(kAmplitudeLimits.Low), int(kAmplitudeLimits.High));
  amplitude_->setKeyboardTracking(false);
  eventForm->addRow(Pick("Расстояние", "Distance"), at_);
  eventForm->addRow(Pick("Сопротивление", "Resistance"), resistance_);
  eventForm->addRow(Pick("Длина", "Length"), length_);
  eventForm->addRow(Pick("Волновое сопротивление", "Impedance"), eventImpedance_);
  eventForm->addRow(QStringLiteral("VOP"), eventVop_);
  eventForm->addRow(Pick("Затухание", "Attenuation"), eventAttenuation_);
  eventForm->addRow(Pick("Амплитуда", "Amplitude"), amplitude_);
  eventsLayout->addLayout(eventForm);
  layout->addWidget(events);

  refusal_ = new QLabel;
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(refusal_);
  auto* files = new QHBoxLayout;
  auto* open = new QPushButton(Pick("Открыть...", "Open..."));
  auto* save = new QPushButton(Pick("Сохранить...", "Save..."));
  auto* close = new QPushButton(Pick("Закрыть", "Close"));
  files->addWidget(open);
  files->addWidget(save);
  files->addStretch();
  files->addWidget(close);
  layout->addLayout(files);

  const QString filter = QStringLiteral("TOML (*.toml);;* (*)");
  connect(open, &QPushButton::clicked, this, [this, filter] {
    const QString file = QFileDialog::getOpenFileName(this, Pick("Открыть файл линии", "Open line file"), path_, filter);
    if (!file.isEmpty()) OpenFile(file);
  });
  connect(save, &QPushButton::clicked, this, [this, filter] {
    const QString file = QFileDialog::getSaveFileName(this, Pick("Сохранить файл линии", "Save line file"),
                                                      path_.isEmpty() ? QStringLiteral("line.toml") : path_, filter);
    if (!file.isEmpty()) SaveFile(file);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    if (filling_) return;
    description_.Name = name_->text().toStdString();
    Build();
  });
  connect(vop_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.Vop = static_cast<uint16_t>(value); });
  });
  connect(impedance_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.ImpedanceOhm = value; });
  });
  connect(attenuation_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.AttenuationDbPerKm = value; });
  });
  connect(input_box_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) ShowInput(index);
  });
  connect(same_, &QCheckBox::toggled, this, [this](bool same) {
    if (filling_) return;
    description_.SecondInputListed = !same;
    if (!same && description_.Inputs[1].Count == 0) {
      // Input 2 of its own starts as a copy of input 1, to be changed from there.
      const CableSpec own = description_.Inputs[1].Cable;
      description_.Inputs[1] = description_.Inputs[0];
      description_.Inputs[1].Cable = own;
    }
    ShowDescription();
    Build();
  });
  connect(Events, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) ShowEvent();
  });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    KindEvent* e = Selected();
    if (filling_ || !e) return;
    e->Kind = static_cast<EventKind>(index);
    GiveDefaults(*e);
    FillList();
    ShowEvent();
    Build();
  });
  connect(add_, &QPushButton::clicked, this, [this] { AddEvent(static_cast<EventKind>(kind_->currentIndex())); });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveEvent(); });
  const std::pair<QDoubleSpinBox*, const char*> values[] = {
      {at_, "at_m"},         {resistance_, "resistance_ohm"}, {length_, "length_m"},
      {eventImpedance_, "impedance_ohm"}, {eventAttenuation_, "attenuation_db_per_km"}};
  for (const auto& [box, key] : values)
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, key = key](double value) {
      if (!filling_) SetEventValue(key, value);
    });
  connect(eventVop_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!filling_) SetEventValue("vop", value);
  });
  connect(amplitude_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!filling_) SetEventValue("amplitude", value);
  });
  ShowDescription();
}

QString LineEditor::Pick(const char* russian, const char* english) const {
  return QString::fromUtf8(english_ ? english : russian);
}

void LineEditor::ChangeCable(const std::function<void(CableSpec&)>& change) {
  if (input_ == 0) {
    // The line's cable: input 2 follows it unless its pair has a cable of its own.
    const CableSpec& line = description_.Cable;
    const CableSpec& second = description_.Inputs[1].Cable;
    const bool follows = second.Vop == line.Vop && second.ImpedanceOhm == line.ImpedanceOhm &&
                         second.AttenuationDbPerKm == line.AttenuationDbPerKm;
    change(description_.Cable);
    change(description_.Inputs[0].Cable);
    if (follows) change(description_.Inputs[1].Cable);
  } else {
    change(description_.Inputs[1].Cable);
  }
  Build();
}

InputDescription& LineEditor::Shown() { return description_.Inputs[input_]; }

KindEvent* LineEditor::Selected() {
  const int row = Events->currentRow();
  return row >= 0 && static_cast<uint32_t>(row) < Shown().Count ? &Shown().Events[row] : nullptr;
}

QString LineEditor::Refusal() const { return refusal_->text(); }

void LineEditor::ShowInput(int input) {
  input_ = input == 1 ? 1 : 0;
  ShowDescription();
}

void LineEditor::AddEvent(EventKind kind) {
  InputDescription& input = Shown();
  if (input.Count == kMaxLineFileEvents) {
    refusal_->setText(Pick("Не больше %1 неоднородностей на вход", "At most %1 events an input").arg(kMaxLineFileEvents));
    return;
  }
  const int row = Events->currentRow() < 0 ? static_cast<int>(input.Count) - 1 : Events->currentRow();
  KindEvent e;
  e.Kind = kind;
  e.AtMetres = row >= 0 ? std::min(input.Events[row].AtMetres + 100, PositionLimits(input.Cable.Vop).High) : 100;
  GiveDefaults(e);
  std::copy_backward(input.Events + row + 1, input.Events + input.Count, input.Events + input.Count + 1);
  input.Events[row + 1] = e;
  ++input.Count;
  FillList();
  Events->setCurrentRow(row + 1);
  Build();
}

void LineEditor::RemoveEvent() {
  const int row = Events->currentRow();
  InputDescription& input = Shown();
  if (!Selected()) return;
  std::copy(input.Events + row + 1, input.Events + input.Count, input.Events + row);
  --input.Count;
  FillList();
  Events->setCurrentRow(std::min(row, static_cast<int>(input.Count) - 1));
  Build();
}

void LineEditor::SetEventValue(const char* key, double value) {
  KindEvent* e = Selected();
  if (!e) return;
  const std::string k = key;
  if (k == "at_m") e->AtMetres = value, e->AtTime = -1;
  if (k == "resistance_ohm") e->ResistanceOhm = value;
  if (k == "length_m") e->LengthMetres = value;
  if (k == "impedance_ohm") e->ImpedanceOhm = value;
  if (k == "vop") e->Vop = static_cast<int32_t>(value);
  if (k == "attenuation_db_per_km") e->AttenuationDbPerKm = value;
  if (k == "amplitude") e->Amplitude = static_cast<int32_t>(value);
  Events->currentItem()->setText(EventText(*e));
  Build();
}

bool LineEditor::OpenFile(const QString& path) {
  LineFile file;
  QString error;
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
  QFile out(path);
  const QByteArray text = QByteArray::fromStdString(LineFileText(description_));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush()) {
    refusal_->setText(Pick("Не могу записать %1", "Cannot write %1").arg(path));
    return false;
  }
  path_ = path;
  Build();
  return true;
}

void LineEditor::Build() {
  LineData line;
  Reason why;
  if (!BuildLine(description_, line, why)) {
    refusal_->setText(Pick("Линия не принята: ", "The line is refused: ") + QString::fromStdString(Word(why, english_)));
    return;
  }
  refusal_->clear();
  connect_(line, path_);
}

QString LineEditor::EventText(const KindEvent& e) const {
  const auto& title = kKindTitles[static_cast<uint32_t>(e.Kind)];
  const QString metres = Pick("м", "m"), ohm = Pick("Ом", "ohm");
  QString text = QStringLiteral("%1 %2: %3").arg(e.AtMetres).arg(metres, Pick(title[0], title[1]));
  if (e.Kind == EventKind::Reflection && e.AtTime >= 0) text = QStringLiteral("t %1: %2").arg(e.AtTime).arg(Pick(title[0], title[1]));
  switch (e.Kind) {
    case EventKind::Resistive:
    case EventKind::Series:
      return text + QStringLiteral(", %1 %2").arg(e.ResistanceOhm).arg(ohm);
    case EventKind::Water:
    case EventKind::Split:
    case EventKind::BridgedTap:
      return text + QStringLiteral(", %1 %2").arg(e.LengthMetres).arg(metres);
    case EventKind::CableChange:
      return text + QStringLiteral(", %1 %2").arg(e.ImpedanceOhm).arg(ohm);
    case EventKind::Reflection:
      return text + QStringLiteral(", %1").arg(e.Amplitude);
    default:
      return text;
  }
}

void LineEditor::FillList() {
  filling_ = true;
  const int row = Events->currentRow();
  Events->clear();
  for (uint32_t i = 0; i < Shown().Count; ++i) Events->addItem(EventText(Shown().Events[i]));
  Events->setCurrentRow(std::min(row, Events->count() - 1));
  filling_ = false;
}

void LineEditor::ShowDescription() {
  filling_ = true;
  name_->setText(QString::fromStdString(description_.Name));
  const CableSpec& cable = Shown().Cable;
  vop_->setValue(cable.Vop);
  impedance_->setValue(cable.ImpedanceOhm);
  attenuation_->setValue(cable.AttenuationDbPerKm);
  input_box_->setCurrentIndex(input_);
  same_->setChecked(!description_.SecondInputListed);
  // Input 2 as input 1 has no events of its own to edit; its cable may still differ.
  const bool own = input_ == 0 || description_.SecondInputListed;
  Events->setEnabled(own);
  add_->setEnabled(own);
  filling_ = false;
  FillList();
  if (Events->currentRow() < 0 && Events->count() > 0) Events->setCurrentRow(0);
  ShowEvent();
}

void LineEditor::ShowEvent() {
  filling_ = true;
  const KindEvent* e = Selected();
  const bool own = input_ == 0 || description_.SecondInputListed;
  remove_->setEnabled(own && e);
  const EventKind kind = e ? e->Kind : EventKind::Open;
  auto takes = [kind](EventKind a, EventKind b = EventKind::Reflection, EventKind c = EventKind::Reflection) {
    return kind == a || (b != EventKind::Reflection && kind == b) || (c != EventKind::Reflection && kind == c);
  };
  at_->setEnabled(own && e);
  resistance_->setEnabled(own && e && takes(EventKind::Resistive, EventKind::Series));
  length_->setEnabled(own && e && takes(EventKind::Water, EventKind::Split, EventKind::BridgedTap));
  eventImpedance_->setEnabled(own && e && takes(EventKind::Water, EventKind::Split, EventKind::CableChange));
  eventVop_->setEnabled(own && e && takes(EventKind::CableChange));
  eventAttenuation_->setEnabled(own && e && takes(EventKind::CableChange));
  amplitude_->setEnabled(own && e && kind == EventKind::Reflection);
  if (e) {
    kind_->setCurrentIndex(static_cast<int>(e->Kind));
    at_->setMaximum(PositionLimits(Shown().Cable.Vop).High);
    at_->setValue(e->AtMetres);
    resistance_->setValue(e->ResistanceOhm);
    length_->setValue(e->LengthMetres);
    eventImpedance_->setValue(e->ImpedanceOhm);
    eventVop_->setValue(e->Vop);
    eventAttenuation_->setValue(e->AttenuationDbPerKm);
    amplitude_->setValue(e->Amplitude);
  }
  filling_ = false;
}

}  // namespace varek
