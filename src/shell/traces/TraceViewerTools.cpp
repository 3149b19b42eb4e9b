// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's tools around the plot: the records laid over the selected one, the VOP and the axis,
// the cursors' and markers' table, the cable test report, and the cable library on the cable tab.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/FlowLayout.h"
#include <filesystem>
#include <utility>

#include "CableLibrary.h"
#include "ImageEdit.h"
#include "OemText.h"
#include "PlotTables.h"
#include "ReportContent.h"
#include "ReportPdf.h"
#include "SafeOutput.h"
#include "TracePlotWidget.h"
#include "TraceViewer.h"
#include "core/Instrument.h"
#include "widgets/FlowLayout.h"
#include "platform/PlainText.h"

namespace varek {

namespace {

// Connects the choices around the plot with its model and with the image. BuildTools and
// BuildLibrary create the widgets once, and SetToolTexts writes their texts at each change of
// language. VOP, overlays and difference go into the plot's model, and the readings table and the
// report are made from that same model, so they agree with the plot. A cable from the library goes
// to the running instrument if it holds the image, or else into the file, which is then read
// again.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The values are positions in toolButtons_, so they follow the order of creation: BuildTools makes
// the first five, BuildLibrary the last. A new button needs its place here, in that order and in
// the texts of SetToolTexts.
enum ToolButton { AddMarkerButton, NextPeakButton, NextDipButton, RemoveMarkerButton, ReportButton, AddCableButton };

// The VOP choice's items carry the shortening code (PlotModel::kOwnVop for the record's own) and the
// cable's name.
constexpr int kCableNameRole = Qt::UserRole + 1;


}  // namespace

// Expects plot, overlays and difference to exist already; the constructor makes them, and the
// latter two are only placed here. The connections come at the end, so filling the choices above
// them reaches no slot.
void TraceViewer::BuildTools(QWidget* tracePage, QVBoxLayout* layout) {
  vopChoice = new QComboBox(tracePage);
  axisChoice = new QComboBox(tracePage);
  // Two empty items fix the number and order that the rest depends on: SetToolTexts names them by
  // index, and index 1 means time.
  axisChoice->addItems({QString(), QString()});
  // Sized by a number of characters, not by the longest cable name it holds.
  vopChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  vopChoice->setMinimumContentsLength(20);
  auto* choices = new QHBoxLayout;
  choices->addWidget(vopLabel_ = new QLabel(tracePage));
  choices->addWidget(vopChoice, 1);
  choices->addWidget(axisLabel_ = new QLabel(tracePage));
  choices->addWidget(axisChoice);
  layout->addLayout(choices);
  auto* buttons = new FlowLayout;  // wraps in a narrow window
  for (int i = AddMarkerButton; i <= ReportButton; ++i) {
    auto* button = new QPushButton(tracePage);
    toolButtons_.push_back(button);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);

  readings = MakeTable({}, tracePage);
  readings->setMaximumHeight(130);
  overlays->setMaximumHeight(130);
  overlays->setMaximumWidth(260);
  auto* left = new QVBoxLayout;
  left->addWidget(overlaysLabel_ = new QLabel(tracePage));
  left->addWidget(overlays);
  left->addWidget(difference);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(left);
  bottom->addWidget(readings, 1);
  layout->addLayout(bottom);

  // Each check mark set or removed by the user reads the overlays anew; ShowImage blocks this
  // signal while it fills the list.
  connect(overlays, &QListWidget::itemChanged, this, [this] { ChooseOverlays(); });
  connect(difference, &QCheckBox::toggled, this, [this](bool on) { plot->SetDifference(on); });
  connect(vopChoice, &QComboBox::currentIndexChanged, this, [this] { ChooseVop(); });
  connect(axisChoice, &QComboBox::currentIndexChanged, this,
          [this](int item) { plot->SetAxis(item == 1 ? AxisUnit::Time : AxisUnit::Metres); });
  connect(toolButtons_[AddMarkerButton], &QPushButton::clicked, plot, &TracePlotWidget::AddMarker);
  connect(toolButtons_[NextPeakButton], &QPushButton::clicked, this, [this] { plot->AddMarkerAtNext(true); });
  connect(toolButtons_[NextDipButton], &QPushButton::clicked, this, [this] { plot->AddMarkerAtNext(false); });
  connect(toolButtons_[RemoveMarkerButton], &QPushButton::clicked, this, [this] {
    const int row = readings->currentRow();
    // The first two rows of the readings are the cursors, so row 4 removes marker 2. With a
    // cursor's row or no row selected, the last marker in the list is removed.
    plot->RemoveMarker(row >= 2 ? static_cast<size_t>(row - 2) : plot->model().markers().size() - 1);
  });
  connect(toolButtons_[ReportButton], &QPushButton::clicked, this, &TraceViewer::PrintReportWithDialog);
}

// The number of rows is fixed here from the library, while the cells wait for SetToolTexts because
// the cable names depend on the language.
void TraceViewer::BuildLibrary(QWidget* cablePage, QVBoxLayout* layout) {
  library = MakeTable({}, cablePage);
  const std::vector<LibraryCable>& shipped = CableLibrary();
  library->setColumnCount(4);
  library->setRowCount(static_cast<int>(shipped.size()));
  auto* add = new QPushButton(cablePage);
  toolButtons_.push_back(add);
  auto* row = new QHBoxLayout;
  row->addWidget(libraryLabel_ = new QLabel(cablePage), 1);
  row->addWidget(add);
  layout->addLayout(row);
  // Gets twice the share of spare height that the image's cable table above it has.
  layout->addWidget(library, 2);
  connect(add, &QPushButton::clicked, this, &TraceViewer::AddLibraryCableWithQuestion);
}

void TraceViewer::SetToolTexts() {
  overlaysLabel_->setText(L("Наложить записи (до 7):", "Lay over (up to 7):"));
  vopLabel_->setText(L("VOP для расстояний:", "VOP for distances:"));
  axisLabel_->setText(L("Ось:", "Axis:"));
  axisChoice->setItemText(0, L("расстояние, м", "distance, m"));
  axisChoice->setItemText(1, L("время, нс / мкс", "time, ns / µs"));
  // In the order of ToolButton. The loop below runs over the buttons, so each button needs a pair
  // here.
  const char* const texts[][2] = {{"Маркер у курсора", "Marker at cursor"},
                                  {"Следующий пик", "Next peak"},
                                  {"Следующий провал", "Next dip"},
                                  {"Убрать маркер", "Remove marker"},
                                  {"Печать протокола…", "Print report…"},
                                  {"Записать в таблицу кабелей прибора", "Put into the instrument's cable table"}};
  for (size_t i = 0; i < toolButtons_.size(); ++i) toolButtons_[i]->setText(L(texts[i][0], texts[i][1]));
  libraryLabel_->setText(L("Библиотека кабелей: типичные VOP по изоляции и типу кабеля",
                           "Cable library: typical VOPs by dielectric and cable type"));
  library->setHorizontalHeaderLabels(
      {L("Кабель", "Cable"), L("Имя в таблице", "Table name"), QStringLiteral("VOP"), QStringLiteral("Vop")});
  const std::vector<LibraryCable>& shipped = CableLibrary();
  // Row i shows cable i of the library in either language; AddLibraryCable uses the table's row
  // directly as the index into it.
  for (int i = 0; i < static_cast<int>(shipped.size()); ++i) {
    const LibraryCable& cable = shipped[static_cast<size_t>(i)];
    const QStringList cells = {Text(english_ ? cable.name : cable.nameRu), Text(cable.tableName),
                               QString::number(cable.factor, 'f', 2), QString::number(cable.vop)};
    for (int column = 0; column < cells.size(); ++column) library->setItem(i, column, new QTableWidgetItem(cells[column]));
  }
  library->resizeColumnsToContents();
  // The choice holds cable names in the window's language and has to be made again. It comes
  // before the readout because it sends the VOP to the plot, and the distances read depend on
  // that.
  FillVopChoice();
  ShowReadout();
}

// The record's own VOP first, then the image's cable table, then the library; the choice is kept by
// its shortening code and name when the list is made again.
void TraceViewer::FillVopChoice() {
  // Clearing and filling change the current item several times. ChooseVop would then run on a list
  // that is half made; it is called once at the end instead.
  const QSignalBlocker block(vopChoice);
  // Item 0 is not kept by its text, since that contains the VOP of the record on show and differs
  // between records. An empty text stands for it.
  const QString kept = vopChoice->currentIndex() > 0 ? vopChoice->currentText() : QString();
  vopChoice->clear();
  const QString own = first_ ? QStringLiteral(" (%1)").arg(VelocityFactorOf(first_->vop()), 0, 'f', 3) : QString();
  vopChoice->addItem(Text(Message(MessageId::OwnVop, english_)) + own, PlotModel::kOwnVop);
  // The text joins name and factor, as in "name — 0.660", so the bare name is stored beside it for
  // the report.
  const auto add = [this](const QString& name, uint16_t vop) {
    vopChoice->addItem(QStringLiteral("%1 — %2").arg(name).arg(VelocityFactorOf(vop), 0, 'f', 3), int{vop});
    vopChoice->setItemData(vopChoice->count() - 1, name, kCableNameRole);
  };
  // list_ is empty before an image has been read and after a failed reading was reported; the
  // image's cable table is then left out.
  if (!list_.empty()) {
    const Instrument& ins = image_.ins();
    for (int i = 0; i < ins.RootPage.CableCount; ++i)
      add(Text(RecordNameUtf8(ins.CableTable[i].Name)).trimmed(), ins.CableTable[i].Vop);
  }
  for (const LibraryCable& cable : CableLibrary()) add(Text(english_ ? cable.name : cable.nameRu), cable.vop);
  // The whole text must match, factor included. Of two entries with equal texts the first is
  // taken, and a cable that is gone falls back to the record's own VOP.
  const int found = kept.isEmpty() ? 0 : vopChoice->findText(kept);
  vopChoice->setCurrentIndex(found > 0 ? found : 0);
  ChooseVop();
}

// The plot answers SetVop with cursorsChanged, which brings the readout and the readings up to
// date as well.
void TraceViewer::ChooseVop() {
  plot->SetVop(vopChoice->currentData().toInt());
}

// Collects the traces to show and hands them to the plot, the selected record first. It runs after
// a selection as well as after a check mark, so the overlays always come from the same copy of the
// image as the first record.
void TraceViewer::ChooseOverlays() {
  // The records checked, the selected one apart, read again (the file may have changed).
  std::vector<std::unique_ptr<ExportedTrace>> chosen;
  // The 1 added is the selected record, which counts towards the limit. Records checked beyond it
  // keep their marks but are not drawn.
  for (int i = 0; i < overlays->count() && chosen.size() + 1 < kMostTraces; ++i) {
    // List rows are record indexes, so this comparison keeps the selected record from being laid
    // over itself. Without a selected record nothing is chosen.
    if (overlays->item(i)->checkState() != Qt::Checked || !first_ || i == first_->index) continue;
    auto trace = std::make_unique<ExportedTrace>();
    Reason why;
    // False means that the reading succeeded; a checked record that cannot be read is left out
    // without a message.
    if (!ReadExportedTrace(image_.ins(), static_cast<uint8_t>(i), *trace, why)) chosen.push_back(std::move(trace));
  }
  // The overlays shown so far outlive the plot's pointers to them.
  const std::vector<std::unique_ptr<ExportedTrace>> before = std::exchange(overlaid_, std::move(chosen));
  std::vector<const ExportedTrace*> shown = {first_.get()};
  for (const auto& trace : overlaid_) shown.push_back(trace.get());
  // With no selected record the list would begin with a null pointer, so an empty one is passed
  // and clears the plot.
  plot->SetTraces(first_ ? shown : std::vector<const ExportedTrace*>{});
  // The box is only disabled, not unchecked, so the user's choice is still there when the next
  // overlay is laid on.
  difference->setEnabled(!overlaid_.empty());
  plot->SetDifference(difference->isChecked());
  // The first item shows the own VOP of the selected record, which may have just changed.
  FillVopChoice();
}

// Writes the line and the table anew from the model each time cursors, markers, traces or VOP
// change. It holds no state of its own, so calling it once too often does no harm.
void TraceViewer::ShowReadout() {
  const PlotModel& model = plot->model();
  // This clears the headers too but keeps the rows and columns, so the titles are set again below
  // and an empty model needs its row count set to 0.
  readings->clear();
  if (model.empty()) {
    readout->clear();
    readings->setRowCount(0);
    return;
  }
  const PointReading measuring = model.CursorReading(0), zero = model.CursorReading(1);
  readout->setText(Text(Message(MessageId::ReadoutLine, english_,
                                {DistanceText(measuring.metres), DistanceText(zero.metres), DistanceText(model.SignedL()),
                                 NanosecondsText(model.DeltaNanoseconds())})));
  const std::vector<std::string> header = ReadingHeader(english_);
  const std::vector<std::vector<std::string>> rows = ReadingRows(model, english_);
  readings->setColumnCount(static_cast<int>(header.size()));
  readings->setRowCount(static_cast<int>(rows.size()));
  QStringList titles;
  for (const std::string& title : header) titles << Text(title);
  readings->setHorizontalHeaderLabels(titles);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(header.size()); ++c)
      readings->setItem(r, c, new QTableWidgetItem(Text(rows[static_cast<size_t>(r)][static_cast<size_t>(c)])));
  readings->resizeColumnsToContents();
}

// Makes the report from the plot's model as it stands, so zoom, overlays, markers and the chosen
// VOP must be set before the call. Only the serial number is taken from the image itself.
bool TraceViewer::PrintReportTo(const QString& path, const QString& notes, bool letter, QString& error) {
  if (!first_) return error = L("Запись не выбрана.", "No record is selected."), true;
  ReportFacts facts;
  const Instrument& ins = image_.ins();
  // The field is converted at its full fixed length, and trimming removes the blanks around the
  // text.
  facts.serialNumber = Text(OemToUtf8(ins.HeaderPage.SerialNumber, kNameLength)).trimmed().toStdString();
  facts.date = TodayText();
  // Item 0 is the record's own VOP and belongs to no named cable, so the report's cable is left
  // unset for it.
  if (vopChoice->currentIndex() > 0) facts.cable = vopChoice->currentData(kCableNameRole).toString().toStdString();
  facts.notes = notes.toStdString();
  const PlotModel& model = plot->model();
  const std::string bytes = ReportPdfBytes(model, MakeReport(model, facts, english_), english_,
                                           letter ? PaperSize::Letter : PaperSize::A4);
  if (bytes.empty()) return error = L("Протокол не получается.", "The report cannot be made."), true;
  // Follows the same path as ExportTo: the refusal is checked against the image's file before
  // anything is written.
  const std::filesystem::path out(QFile::encodeName(path).toStdString());
  Reason why;
  if (RefuseOutput(out, QFile::encodeName(path_).toStdString(), why) || WriteReplacing(out, bytes, why))
    return error = Worded(why), true;
  return false;
}

void TraceViewer::PrintReportWithDialog() {
  if (!first_) return;
  // Lives on the stack and owns the fields, so the paper and the notes can still be read after
  // exec until this function returns.
  QDialog dialog(this);
  dialog.setWindowTitle(L("Протокол измерения кабеля", "Cable test report"));
  auto* form = new QFormLayout(&dialog);
  auto* paper = new QComboBox(&dialog);
  // Index 1 is read below as Letter, so the order matters.
  paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
  auto* notes = new QPlainTextEdit(&dialog);
  form->addRow(L("Бумага:", "Paper:"), paper);
  form->addRow(L("Примечания:", "Notes:"), notes);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString suggested = QDir(LastFolder()).filePath(Text(ExportFileName(*first_, "pdf")));
  const QString path = QFileDialog::getSaveFileName(this, L("Сохранить протокол", "Save report"), suggested,
                                                    QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  RememberFolder(path);
  QString error;
  if (PrintReportTo(path, notes->toPlainText(), paper->currentIndex() == 1, error))
    WarnPlainly(this, L("Протокол", "Report"), error);
}

// False means that the cable is in the file, or that the running instrument was asked to add it; a
// refusal by the instrument is told later, by AskInstrument. The short table name is written, not
// the name on show, so the result does not depend on the window's language.
bool TraceViewer::AddLibraryCable(int row, QString& error) {
  const std::vector<LibraryCable>& shipped = CableLibrary();
  // A table with no current row gives -1, which is refused here like a row past the end.
  if (row < 0 || row >= static_cast<int>(shipped.size()))
    return error = L("Кабель не выбран.", "No cable is selected."), true;
  const LibraryCable& cable = shipped[static_cast<size_t>(row)];
  Reason why;
  if (HeldByInstrument()) {  // the running instrument adds it as its own change
    RecordChange change;
    change.AddCable = true;
    change.Vop = cable.vop;
    if (!NameFromUtf8(cable.tableName, change.Name, why)) return error = Worded(why), true;
    AskInstrument(std::move(change), L("Таблица кабелей", "Cable table"));
    return false;
  }
  if (AddCableToImage(QFile::encodeName(path_).toStdString(), cable.tableName, cable.vop, why))
    return error = Worded(why), true;
  // Brings the new entry into the cable table and, through ShowImage, into the VOP choice.
  Reload();
  return false;
}

void TraceViewer::AddLibraryCableWithQuestion() {
  const int row = library->currentRow();
  // Without a path no image has been opened, and there is no cable table to write to.
  if (row < 0 || path_.isEmpty()) return;
  const LibraryCable& cable = CableLibrary()[static_cast<size_t>(row)];
  // Asks with the table name, the one that will be stored. An answer other than Yes leaves the
  // image as it is.
  if (AskPlainly(this, L("Таблица кабелей", "Cable table"),
                            L("Записать «%1» (VOP %2) в таблицу кабелей образа?",
                              "Put \"%1\" (VOP %2) into the image's cable table?")
                                .arg(Text(cable.tableName))
                                .arg(cable.factor, 0, 'f', 2)) != QMessageBox::Yes)
    return;
  QString error;
  if (AddLibraryCable(row, error)) WarnPlainly(this, L("Таблица кабелей", "Cable table"), error);
}

}  // namespace varek
