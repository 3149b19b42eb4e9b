// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/LineEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CableLibrary.h"
#include "lines/LineChoice.h"
#include "lines/LineEditorValues.h"
#include "platform/FileFolders.h"
#include "platform/PlainText.h"

// The editor's boxes, what each change does, and their texts in the window's language.
namespace varek {

// Lays out the editor's boxes, ties each to the description and keeps their texts in the window's
// language. A user's change passes through a signal handler here to a method that alters
// description_, and for the cable, the events and the names Build then connects the line. In the
// other direction ShowDescription and ShowEvent fill the boxes from the description with filling_
// set, and the handlers of edited values check that flag so that filling is not taken for editing.
// Texts go through Say, which shows them now and keeps them for SetLanguage.
LineEditor::LineEditor(QWidget* parent, const LineDescription& start, const QString& path, bool english,
                       Connect onLine)
    : QDialog(parent), description_(start), path_(path), english_(english), connect_(std::move(onLine)) {
  Say([this](const QString& t) { setWindowTitle(t); }, "Редактор линии", "Line editor");
  auto* layout = new QVBoxLayout(this);

  auto* cable = new QGroupBox;
  Say([cable](const QString& t) { cable->setTitle(t); }, "Кабель", "Cable");
  auto* cableForm = new QFormLayout(cable);
  name_ = new QLineEdit;
  nameRu_ = new QLineEdit;
  group_ = new QComboBox;
  // An empty item holds the place, since setItemText works only on an item that exists; Say words
  // it just below.
  group_->addItem(QString());
  for (const auto& title : kLineGroupTitles) group_->addItem(QString::fromUtf8(title[1]));
  Say([this](const QString& t) { group_->setItemText(0, t); }, "без группы", "no group");
  for (int g = 0; g < static_cast<int>(std::size(kLineGroupTitles)); ++g)
    Say([this, g](const QString& t) { group_->setItemText(g + 1, t); }, kLineGroupTitles[g][0], kLineGroupTitles[g][1]);
  comment_ = new QPlainTextEdit;
  commentRu_ = new QPlainTextEdit;
  name_->setObjectName(QStringLiteral("name"));
  nameRu_->setObjectName(QStringLiteral("name_ru"));
  group_->setObjectName(QStringLiteral("group"));
  comment_->setObjectName(QStringLiteral("comment"));
  commentRu_->setObjectName(QStringLiteral("comment_ru"));
  // Room for two lines of text, plus a margin for the frame.
  for (QPlainTextEdit* box : {comment_, commentRu_}) box->setFixedHeight(2 * box->fontMetrics().lineSpacing() + 12);
  Vop = new TypedNumberBox;
  Vop->setDecimals(3);
  Vop->setSingleStep(0.001);
  // Without this each keystroke would emit valueChanged and connect a half-typed line: typing 75
  // would first give 7.
  Vop->setKeyboardTracking(false);
  impedance_ = Box(kImpedanceLimits, 1);
  attenuation_ = Box(kAttenuationLimits, 2);
  attenuationMhz_ = Box(kAttenuationFrequencyLimits, 2);
  attenuationMhz_->setObjectName(QStringLiteral("attenuation_mhz"));
  LibraryChoice = new QComboBox;
  LibraryChoice->addItem(QString());
  Say([this](const QString& t) { LibraryChoice->setItemText(0, t); }, "свои значения", "its own values");
  for (const LibraryCable& entry : CableLibrary()) {
    if (entry.attenuationMhz == 0) continue;  // a dielectric, or a cable without typical line values
    // The table name is the item's data and the key FindLibraryCable looks up. Skipped entries
    // make the item's index differ from the library's, so the index cannot serve.
    LibraryChoice->addItem(QString(), QString::fromStdString(entry.tableName));
    const int item = LibraryChoice->count() - 1;
    // Say keeps these pointers for later language changes, so the library's strings must outlive
    // the editor.
    Say([this, item](const QString& t) { LibraryChoice->setItemText(item, t); }, entry.nameRu.c_str(), entry.name.c_str());
  }
  input_box_ = new QComboBox;
  input_box_->addItems({QString(), QString()});
  Say([this](const QString& t) { input_box_->setItemText(0, t); }, "Вход 1", "Input 1");
  Say([this](const QString& t) { input_box_->setItemText(1, t); }, "Вход 2", "Input 2");
  same_ = new QCheckBox;
  Say([this](const QString& t) { same_->setText(t); }, "Вход 2 как вход 1", "Input 2 as input 1");
  cableForm->addRow(Label("Название (англ.)", "Name"), name_);
  cableForm->addRow(Label("Название", "Name in Russian"), nameRu_);
  cableForm->addRow(Label("Группа", "Group"), group_);
  cableForm->addRow(Label("Что найти (англ.)", "What to find"), comment_);
  cableForm->addRow(Label("Что найти", "What to find, in Russian"), commentRu_);
  cableForm->addRow(Label("Кабель из библиотеки", "Library cable"), LibraryChoice);
  cableForm->addRow(Label("K", "VOP"), Vop);
  cableForm->addRow(Label("Волновое сопротивление", "Impedance"), impedance_);
  cableForm->addRow(Label("Затухание", "Attenuation"), attenuation_);
  cableForm->addRow(Label("На частоте", "At frequency"), attenuationMhz_);
  cableForm->addRow(input_box_, same_);
  layout->addWidget(cable);

  auto* events = new QGroupBox;
  Say([events](const QString& t) { events->setTitle(t); }, "Неоднородности", "Events");
  auto* eventsLayout = new QVBoxLayout(events);
  Events = new QListWidget;
  Events->viewport()->installEventFilter(this);  // a click on empty space selects no event
  eventsLayout->addWidget(Events);
  auto* buttons = new QHBoxLayout;
  AddKind = new QComboBox;
  EventKindBox = new QComboBox;
  // Items are added in the order of EventKind's values in both boxes, because the handlers cast an
  // index straight to EventKind and ShowEvent does the reverse.
  for (uint32_t k = 0; k < kEventKindCount; ++k) {
    const int i = static_cast<int>(k);
    AddKind->addItem(QString());
    EventKindBox->addItem(QString());
    Say([this, i](const QString& t) { AddKind->setItemText(i, t), EventKindBox->setItemText(i, t); }, kKindTitles[k][0],
        kKindTitles[k][1]);
  }
  add_ = new QPushButton;
  Say([this](const QString& t) { add_->setText(t); }, "Добавить", "Add");
  remove_ = new QPushButton;
  Say([this](const QString& t) { remove_->setText(t); }, "Удалить", "Remove");
  buttons->addWidget(AddKind, 1);
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  eventsLayout->addLayout(buttons);
  auto* eventForm = new QFormLayout;
  // A first range only; ShowEvent sets the maximum for the shown cable before it fills in a
  // distance.
  At = Box(PositionLimits(0), 1);
  resistance_ = Box(kResistanceLimits, 1);
  length_ = Box(LengthLimits(0), 1);
  // The range starts at 0 to make room for "usual": a spin box shows its special text at the
  // minimum, so an impedance of 0 reads as not given.
  eventImpedance_ = Box({0, kImpedanceLimits.High, ""}, 1);
  Say([this](const QString& t) { eventImpedance_->setSpecialValueText(t); }, "как обычно", "usual");
  eventVop_ = new TypedNumberBox;
  eventVop_->setDecimals(3);
  eventVop_->setSingleStep(0.001);
  eventVop_->setKeyboardTracking(false);
  Say([this](const QString& t) { eventVop_->setSpecialValueText(t); }, "прежний", "as before");
  // Here the minimum is -1, not 0, so that a loss of 0 can still be entered and only -1 reads "as
  // before".
  eventAttenuation_ = Box({-1, kAttenuationLimits.High, ""}, 2);
  Say([this](const QString& t) { eventAttenuation_->setSpecialValueText(t); }, "прежнее", "as before");
  for (QDoubleSpinBox* box : {At, length_})
    Say([box](const QString& t) { box->setSuffix(t); }, " м", " m");
  for (QDoubleSpinBox* box : {impedance_, resistance_, eventImpedance_})
    Say([box](const QString& t) { box->setSuffix(t); }, " Ом", " ohm");
  for (QDoubleSpinBox* box : {attenuation_, eventAttenuation_})
    Say([box](const QString& t) { box->setSuffix(t); }, " дБ/км", " dB/km");
  Say([this](const QString& t) { attenuationMhz_->setSuffix(t); }, " МГц", " MHz");
  amplitude_ = new QSpinBox;
  amplitude_->setRange(int(kAmplitudeLimits.Low), int(kAmplitudeLimits.High));
  amplitude_->setKeyboardTracking(false);
  eventForm->addRow(Label("Вид", "Kind"), EventKindBox);
  eventForm->addRow(Label("Расстояние", "Distance"), At);
  eventForm->addRow(Label("Сопротивление", "Resistance"), resistance_);
  eventForm->addRow(Label("Длина", "Length"), length_);
  eventForm->addRow(Label("Волновое сопротивление", "Impedance"), eventImpedance_);
  eventForm->addRow(Label("K", "VOP"), eventVop_);
  eventForm->addRow(Label("Затухание", "Attenuation"), eventAttenuation_);
  eventForm->addRow(Label("Амплитуда", "Amplitude"), amplitude_);
  eventsLayout->addLayout(eventForm);
  layout->addWidget(events);

  refusal_ = PlainLabel();
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(refusal_);
  auto* files = new QHBoxLayout;
  auto* open = new QPushButton;
  Say([open](const QString& t) { open->setText(t); }, "Открыть...", "Open...");
  auto* save = new QPushButton;
  Say([save](const QString& t) { save->setText(t); }, "Сохранить...", "Save...");
  auto* close = new QPushButton;
  Say([close](const QString& t) { close->setText(t); }, "Закрыть", "Close");
  files->addWidget(open);
  files->addWidget(save);
  files->addStretch();
  files->addWidget(close);
  layout->addLayout(files);

  const QString filter = QStringLiteral("TOML (*.toml);;* (*)");
  // The line's own file where the user may write beside it (not a shipped line), else the folder
  // last chosen, else Documents.
  const auto suggested = [this] {
    // The lambda holds this, not a copy of the path, so each click sees the file last opened or
    // saved.
    if (!path_.isEmpty() && OrdinaryWritableFolder(QFileInfo(path_).absolutePath())) return path_;
    // A shipped file's own name is still suggested, only in another folder; a line without a file
    // starts as "line.toml".
    const QString name = path_.isEmpty() ? QStringLiteral("line.toml") : QFileInfo(path_).fileName();
    return QDir(DialogFolder(QStringLiteral("LinesFolder"), FileKind::Document)).filePath(name);
  };
  connect(open, &QPushButton::clicked, this, [this, filter, suggested] {
    const QString file = QFileDialog::getOpenFileName(this, Pick("Открыть файл линии", "Open line file"), suggested(), filter);
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty()) OpenFile(file);
  });
  connect(save, &QPushButton::clicked, this, [this, filter, suggested] {
    const QString file = QFileDialog::getSaveFileName(this, Pick("Сохранить файл линии", "Save line file"), suggested(), filter);
    if (file.isEmpty()) return;
    // Remembered before the write, so the folder is offered next time even if SaveFile fails.
    RememberDialogFolder(QStringLiteral("LinesFolder"), file);
    SaveFile(file);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  for (QLineEdit* box : {name_, nameRu_})
    connect(box, &QLineEdit::editingFinished, this, [this] {
      if (filling_ || (name_->text().toStdString() == description_.Name && nameRu_->text().toStdString() == description_.NameRu))
        return;  // the focus left a box unchanged
      ChangeNames();
      Build();
    });
  // The group and the comments only go into the description. No Build follows, so typing a comment
  // doesn't connect the line again at each letter.
  connect(group_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ChangeNames();
  });
  for (QPlainTextEdit* box : {comment_, commentRu_})
    connect(box, &QPlainTextEdit::textChanged, this, [this] {
      if (!filling_) ChangeNames();
    });
  connect(Vop, &QDoubleSpinBox::valueChanged, this, [this](double shown) {
    // The box holds K or 1/K by language; the description keeps the setting itself, so the shown
    // number is converted back first.
    const uint16_t vop = static_cast<uint16_t>(VopOfShown(shown, english_));
    if (!filling_) ChangeCable([vop](CableSpec& c) { c.Vop = vop; });
  });
  connect(impedance_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.ImpedanceOhm = value; });
  });
  connect(attenuation_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.AttenuationDbPerKm = value; });
  });
  connect(attenuationMhz_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) ChangeCable([value](CableSpec& c) { c.AttenuationMhz = value; });
  });
  connect(LibraryChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
    const LibraryCable* entry = FindLibraryCable(LibraryChoice->itemData(index).toString().toStdString());
    // An item that stands for no library cable changes nothing.
    if (filling_ || !entry) return;
    // All four values change in one call, so the line is built once and never with a mixture of
    // two cables, and input 2 is checked for following only once.
    ChangeCable([entry](CableSpec& c) {
      c.Vop = entry->vop;
      c.ImpedanceOhm = entry->impedanceOhm;
      c.AttenuationDbPerKm = entry->attenuationDbPerKm;
      c.AttenuationMhz = entry->attenuationMhz;
    });
    // ChangeCable updates the library box but not the number boxes; this fills them, with filling_
    // keeping their signals from starting another change.
    ShowDescription();
  });
  connect(input_box_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) ShowInput(index);
  });
  connect(same_, &QCheckBox::toggled, this, [this](bool same) {
    if (filling_) return;
    description_.SecondInputListed = !same;
    // Copied only while input 2 has no events, so ticking the box and clearing it again brings
    // back the events it had.
    if (!same && description_.Inputs[1].Count == 0) {
      // Input 2 of its own starts as a copy of input 1, to be changed from there.
      const CableSpec own = description_.Inputs[1].Cable;
      description_.Inputs[1] = description_.Inputs[0];
      // The copy above brought input 1's cable along; input 2 gets its own back, since its cable
      // may differ even while its events follow input 1.
      description_.Inputs[1].Cable = own;
    }
    // Also enables or disables the event list, which depends on SecondInputListed when input 2 is
    // shown.
    ShowDescription();
    Build();
  });
  connect(Events, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) ShowEvent();
  });
  connect(EventKindBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) SetEventKind(static_cast<EventKind>(index));
  });
  connect(add_, &QPushButton::clicked, this, [this] { AddEvent(static_cast<EventKind>(AddKind->currentIndex())); });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveEvent(); });
  // Boxes whose number goes to SetEventValue unchanged, with the keys it compares. The VOP needs a
  // conversion and the amplitude box is of another class, so both are connected separately below.
  const std::pair<QDoubleSpinBox*, const char*> values[] = {
      {At, "at_m"},         {resistance_, "resistance_ohm"}, {length_, "length_m"},
      {eventImpedance_, "impedance_ohm"}, {eventAttenuation_, "attenuation_db_per_km"}};
  // Each handler copies the key pointer. It points to a string literal, so it stays valid after
  // this local table is gone.
  for (const auto& [box, key] : values)
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, key = key](double value) {
      if (!filling_) SetEventValue(key, value);
    });
  connect(eventVop_, &QDoubleSpinBox::valueChanged, this, [this](double shown) {
    // The reverse of ShowEvent: the minimum stands for "as before" and is stored as -1. Any larger
    // number is converted to the setting, so a shown minimum never becomes a real VOP.
    if (!filling_) SetEventValue("vop", shown <= eventVop_->minimum() ? -1 : VopOfShown(shown, english_));
  });
  connect(amplitude_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!filling_) SetEventValue("amplitude", value);
  });
  // Comes last, when every box exists and is connected. It fills the boxes without a Build, so the
  // start line is not handed to connect_ until something changes.
  ShowDescription();
}

// Stores a callback that picks the wording when it runs, then runs it at once, so the widget it
// writes to must already exist. The two texts are kept as bare pointers and must live as long as
// the editor; literals do. Captured indexes must stay right too: inserting an item before others
// in a box would put later texts on the wrong ones.
void LineEditor::Say(std::function<void(const QString&)> show, const char* russian, const char* english) {
  texts_.push_back([this, show = std::move(show), russian, english] { show(Pick(russian, english)); });
  texts_.back()();
}

// The label has no parent yet; adding it to a form's row gives it one, and with it an owner.
QLabel* LineEditor::Label(const char* russian, const char* english) {
  auto* label = new QLabel;
  Say([label](const QString& t) { label->setText(t); }, russian, english);
  return label;
}

void LineEditor::SetLanguage(bool english) {
  if (english == english_) return;
  // Set before the callbacks run, because Pick reads it to choose the wording.
  english_ = english;
  for (const auto& show : texts_) show();
  ShowDescription();  // the VOP in the language's way, the events' texts
}

// Watches the list's viewport, which receives the mouse presses. A press where no item lies clears
// the selection, after which AddEvent appends at the end instead of inserting after a row.
bool LineEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Events->viewport() && e->type() == QEvent::MouseButtonPress &&
      Events->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()) == nullptr)
    Events->setCurrentRow(-1);
  // The event is passed on in either case, so the list still handles the press itself.
  return QDialog::eventFilter(watched, e);
}

}  // namespace varek
