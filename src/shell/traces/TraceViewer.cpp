// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include "ImageEdit.h"
#include "OemText.h"
#include "PlotTables.h"
#include "SafeOutput.h"
#include "TracePlot.h"
#include "TracePlotWidget.h"
#include "platform/PlainText.h"
#include "core/Instrument.h"
#include "measurement/NumberFormats.h"
#include "platform/SettingsKey.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Runs the window of a memory image: reading the file, listing its records and cables, plotting
// the selected record, exporting it and changing records. Reload is the hub, reached from the file
// watcher, the retry timer and the edits made here; it fills image_ and list_, ShowImage writes
// the tables from them, and SelectRecord reads the chosen record into first_. ChooseOverlays then
// gives the plot plain pointers to traces that first_ and overlaid_ own, so a trace being replaced
// is kept until the plot has its successor.
QString Text(const std::string& text) { return QString::fromStdString(text); }


// The table owns its items and deletes the one that setItem replaces, so a row can be filled again
// at will. A list shorter than the row leaves the remaining cells as they are.
void SetRow(QTableWidget* table, int row, const QStringList& cells) {
  for (int column = 0; column < cells.size(); ++column)
    table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

// Compares contents, since each reading of a record makes a new object. A record that was renamed,
// or that moved to another row after a deletion, counts as a different one.
bool SameTrace(const ExportedTrace& a, const ExportedTrace& b) {
  return a.index == b.index && a.name == b.name && a.samples == b.samples && a.positions == b.positions &&
         a.cursorDistance == b.cursorDistance;
}

}  // namespace

// The number of headers fixes the number of columns, even when they are empty strings: five empty
// ones give five columns whose titles can be set once the language is known. An empty list gives
// no columns, and the caller sets their number later.
QTableWidget* MakeTable(const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// Widgets come first, then the tools, then the texts: SetLanguage writes to labels, choices and
// buttons that BuildTools and BuildLibrary create, so it cannot run before them. The connections
// of the timers, the watcher, the record table and the plot's signal are made last, so the first
// filling of texts does not set off a reading or a readout through them.
TraceViewer::TraceViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  records = MakeTable({QString(), QString(), QString(), QString(), QString()}, this);
  cables = MakeTable({QString(), QString(), QString(), QString(), QString()}, this);
  plot = new TracePlotWidget(this);
  overlays = new QListWidget(this);
  difference = new QCheckBox(this);
  readout = PlainLabel(this);
  status = PlainLabel(this);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status->setWordWrap(true);  // a long path or reason never widens the window
  status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  tabs = new QTabWidget(this);

  auto* open = openButton_ = new QPushButton(this);
  auto* remove = deleteButton_ = new QPushButton(this);
  auto* rename = renameButton_ = new QPushButton(this);
  auto* top = new QHBoxLayout;
  top->addWidget(open);
  top->addWidget(status, 1);
  top->addWidget(rename);
  top->addWidget(remove);
  connect(remove, &QPushButton::clicked, this, &TraceViewer::DeleteWithQuestion);
  connect(rename, &QPushButton::clicked, this, &TraceViewer::RenameWithDialog);

  auto* controls = new QHBoxLayout;
  auto* fit = fitButton_ = new QPushButton(this);
  connect(fit, &QPushButton::clicked, plot, &TracePlotWidget::Fit);
  controls->addWidget(fit);
  // SetLanguage labels exportButtons_ by position, so its list of formats must keep this order.
  // The lambda copies only the pointer, which is enough because string literals last as long as
  // the program.
  for (const char* format : {"csv", "png", "svg"}) {
    auto* button = new QPushButton(this);
    exportButtons_.push_back(button);
    connect(button, &QPushButton::clicked, this, [this, format] { ExportWithDialog(QString::fromLatin1(format)); });
    controls->addWidget(button);
  }
  auto* tracePage = new QWidget(this);
  auto* traceLayout = new QVBoxLayout(tracePage);
  traceLayout->addWidget(plot, 1);
  traceLayout->addWidget(readout);
  traceLayout->addLayout(controls);
  BuildTools(tracePage, traceLayout);
  tabs->addTab(tracePage, QString());
  auto* cablePage = new QWidget(this);
  auto* cableLayout = new QVBoxLayout(cablePage);
  cableLayout->addWidget(cables, 1);
  // Must follow BuildTools: both append to toolButtons_, and the library's button has to be the
  // sixth, where SetToolTexts has its text.
  BuildLibrary(cablePage, cableLayout);
  tabs->addTab(cablePage, QString());

  auto* splitter = new QSplitter(this);
  splitter->addWidget(records);
  splitter->addWidget(tabs);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({330, 770});  // the plot gets the room; the list needs little
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  resize(1100, 720);
  SetLanguage(true);

  // Starting a running timer begins its time anew, so changes at 0, 100 and 200 ms lead to a
  // single reading at 350 ms.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleTime);
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryInterval);
  connect(&settle_, &QTimer::timeout, this, &TraceViewer::Reload);
  connect(&retry_, &QTimer::timeout, this, &TraceViewer::Reload);
  // A commit writes many pages; the file is read once they have stopped coming.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(open, &QPushButton::clicked, this, &TraceViewer::OpenWithDialog);
  connect(records, &QTableWidget::currentCellChanged, this, [this](int row) { SelectRecord(row); });
  connect(plot, &TracePlotWidget::cursorsChanged, this, &TraceViewer::ShowReadout);
}

TraceViewer::~TraceViewer() = default;

// Forgets everything of the former image before the first reading. An old list_ would mislead
// Reload, which compares by row and name: a record of the new file could be taken for one that has
// just become unreadable. The watch on the former file is dropped too, so its later changes no
// longer cause readings, and the new file starts with all its retries.
void TraceViewer::OpenImage(const QString& path) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  path_ = path;
  first_.reset();
  overlaid_.clear();
  list_.clear();
  plot->SetTraces({});
  retriesLeft_ = kRetries;
  Reload();
  // ShowImage keeps the row number selected before, which means nothing in another image; the
  // first record is chosen instead, or no cell when the table has no rows.
  records->setCurrentCell(records->rowCount() > 0 ? 0 : -1, 0);
}

// Stops a waiting retry, since this reading takes its place. list_ is replaced only after the new
// list has passed the comparison with it, and success restores the full number of retries. Until
// then the tables and the plot go on showing what was read before.
void TraceViewer::Reload() {
  retry_.stop();
  // A file replaced by another (written anew, renamed over) leaves the watch; take it up again.
  if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
  Reason why;
  // Open returns true on failure, with the reason in why.
  if (image_.Open(QFile::encodeName(path_).toStdString(), why)) return FailedRead(Worded(why));
  std::vector<RecordSummary> list = ListRecords(image_.ins());
  // A record that could be read before and cannot now is taken for a commit in progress.
  for (const RecordSummary& line : list)
    for (const RecordSummary& before : list_)
      if (before.index == line.index && before.name == line.name && before.readable && !line.readable)
        return FailedRead(L("запись %1 не читается", "record %1 cannot be read").arg(line.index + 1));
  list_ = std::move(list);
  retriesLeft_ = kRetries;
  ShowImage();
}

// Each failure spends one retry and leaves the window as it is. With 20 retries 100 ms apart, a
// commit has about two seconds to finish; the 21st failure in a row empties the window and gives
// the reason.
void TraceViewer::FailedRead(const QString& why) {
  if (retriesLeft_ > 0) {
    --retriesLeft_;
    retry_.start();
    return;
  }
  // The next change of the file, or a call of Reload, gets a full set of retries again.
  retriesLeft_ = kRetries;
  // With no earlier list to compare with, the next successful reading is accepted even if a record
  // is still unreadable, and the table then says so for that record.
  list_.clear();
  // The plot lets go of its pointers before the traces behind them are destroyed.
  plot->SetTraces({});
  first_.reset();
  overlaid_.clear();
  records->setRowCount(0);
  cables->setRowCount(0);
  overlays->clear();
  status->setText(L("Не могу показать образ: %1", "Cannot show the image: %1").arg(why));
}

// Fills both tables and the overlay list from image_ and list_ without touching the file. The
// selected row and the check marks are noted by row number before the lists are emptied and put
// back by row number afterwards, so after a deletion they rest on the records that moved up into
// those rows.
void TraceViewer::ShowImage() {
  Instrument& ins = image_.ins();
  const int traces = ins.RootPage.TraceCount, entries = ins.RootPage.CableCount;
  status->setText(QStringLiteral("%1: %2, %3")
                      .arg(QDir::toNativeSeparators(path_), Text(Counted(traces, Noun::Record, english_)),
                           Text(Counted(entries, Noun::CableEntry, english_))));
  // Filling the lists would send currentCellChanged and itemChanged for lists that are half made,
  // and each would read traces again. With the signals blocked, the direct call of SelectRecord at
  // the end does this once.
  const QSignalBlocker blockRecords(records), blockOverlays(overlays);
  const int selected = records->currentRow();
  std::vector<bool> overlaid;
  for (int i = 0; i < overlays->count(); ++i) overlaid.push_back(overlays->item(i)->checkState() == Qt::Checked);
  records->setRowCount(static_cast<int>(list_.size()));
  overlays->clear();
  for (const RecordSummary& line : list_) {
    const int row = line.index;
    // The zoom step is an exponent of two: step 0 shows as x1 and step 3 as x8.
    const QString zoom = line.readable ? QStringLiteral("x%1").arg(1 << line.zoomStep) : L("не читается", "unreadable");
    const QString range = line.readable ? Text(RangeText(line.rangeMetres)) + L(" м", " m") : QString();
    // The share comes in hundredths of a percent, so 1250 is shown as 12.5%.
    const QString size = QStringLiteral("%1, %2%")
                             .arg(Text(Counted(line.pages, Noun::Page, english_)))
                             .arg(DiskShare(ins, line.pages) / 100.0, 0, 'f', 1);
    SetRow(records, row, {QString::number(row + 1), Text(line.name), zoom, range, size});
    auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(row + 1).arg(Text(line.name)), overlays);
    const bool checked = row < static_cast<int>(overlaid.size()) && overlaid[row];
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  records->resizeColumnsToContents();
  cables->setRowCount(ins.RootPage.CableCount);
  for (int i = 0; i < ins.RootPage.CableCount; ++i) {
    const CableEntry& entry = ins.CableTable[i];
    // The last two columns are this factor and its reciprocal: 1.500 stands beside 0.667.
    const double k = static_cast<double>(ShorteningFactor(entry.Vop));
    SetRow(cables, i, {QString::number(i + 1), Text(RecordNameUtf8(entry.Name)), QString::number(entry.Vop),
                       QString::number(k, 'f', 3), QString::number(1 / k, 'f', 3)});
  }
  // The single row made here carries only a message in the name column; there is no cable entry
  // behind it.
  if (ins.RootPage.CableCount == 0) {
    cables->setRowCount(1);
    SetRow(cables, 0, {QString(), L("Таблица кабелей пуста.", "The cable table is empty.")});
  }
  cables->resizeColumnsToContents();
  const int count = static_cast<int>(list_.size());
  // If row 4 was selected and three records remain, row 2 becomes current. With no records the
  // result is -1, no selection.
  records->setCurrentCell(selected < count ? selected : count - 1, 0);
  FillVopChoice();
  SelectRecord(records->currentRow());
}

// Reads the record of this row from the copy in image_ and makes it the plot's first trace. Row -1
// stands for no selection and clears the plot without a message; a record that cannot be read
// clears it too, but leaves its reason in the status line.
void TraceViewer::SelectRecord(int row) {
  Reason why;
  auto trace = std::make_unique<ExportedTrace>();
  if (row < 0 || ReadExportedTrace(image_.ins(), static_cast<uint8_t>(row), *trace, why)) {
    if (row >= 0) status->setText(L("Не могу показать запись: %1", "Cannot show the record: %1").arg(Worded(why)));
    trace.reset();
  }
  // When the reading gives the same record again, first_ keeps its object and the fresh copy is
  // dropped. The plot then goes on with the trace it already shows, and a change elsewhere in the
  // image does not reset its view and cursors.
  const bool unchanged = trace && first_ && SameTrace(*trace, *first_);
  // The plot still points at the record it shows until ChooseOverlays hands it the new one.
  const std::unique_ptr<ExportedTrace> previous = unchanged ? nullptr : std::exchange(first_, std::move(trace));
  ChooseOverlays();
}

// The comma in the returns sets the error text and yields true, the sign of failure, in one
// statement. Any format other than csv and svg is drawn as PNG, and an empty result of the drawing
// counts as a failure, so no empty file is written.
bool TraceViewer::ExportTo(const QString& path, const QString& format, QString& error) {
  if (!first_) return error = L("Запись не выбрана.", "No record is selected."), true;
  std::string bytes;
  if (format == QStringLiteral("csv")) {
    // The record's stored cursors come with it; the cursors and markers set in this window follow.
    std::ostringstream csv;
    WritePlotCsv(plot->model(), csv);
    bytes = csv.str();
  } else {
    bytes = format == QStringLiteral("svg") ? PlotSvgBytes(plot->model(), english_)
                                            : PlotPngBytes(plot->model(), english_);
    if (bytes.empty()) return error = L("Рисунок не получается.", "The plot cannot be drawn."), true;
  }
  // Written whole beside the file and renamed over it: a full disk leaves no part of a file.
  const std::filesystem::path out(QFile::encodeName(path).toStdString());
  // RefuseOutput is asked first, with the image's own path to compare; if it refuses, the write is
  // skipped. Either way why holds the reason of the call that failed.
  Reason why;
  if (RefuseOutput(out, QFile::encodeName(path_).toStdString(), why) || WriteReplacing(out, bytes, why))
    return error = Worded(why), true;
  return false;
}

void TraceViewer::ExportWithDialog(const QString& format) {
  if (!first_) return;
  const FileKind kind = format == QStringLiteral("csv") ? FileKind::Document : FileKind::Picture;
  const QString suggested = QDir(LastFolder(kind)).filePath(Text(ExportFileName(*first_, format.toStdString())));
  const QString path = QFileDialog::getSaveFileName(this, L("Экспорт %1", "Export %1").arg(format.toUpper()), suggested,
                                                    QStringLiteral("%1 (*.%2)").arg(format.toUpper(), format));
  if (path.isEmpty()) return;
  RememberFolder(path);
  QString error;
  if (ExportTo(path, format, error)) WarnPlainly(this, L("Экспорт", "Export"), error);
}

void TraceViewer::SetInstrument(Panel* panel, const QString& imagePath) {
  instrument_ = panel;
  instrumentImage_ = imagePath;
}

// Canonical paths resolve links and relative parts, so two spellings of one file compare equal. A
// file that does not exist has an empty canonical path; the test for it keeps two missing files
// from passing as the same one.
bool TraceViewer::HeldByInstrument() const {
  if (instrument_ == nullptr || !instrument_->IsRunning()) return false;
  const QString shown = QFileInfo(path_).canonicalFilePath();
  return !shown.isEmpty() && shown == QFileInfo(instrumentImage_).canonicalFilePath();
}

// Hands the change over and returns without waiting for it. The outcome comes back through Ended,
// so callers can report only what fails before this point.
void TraceViewer::AskInstrument(RecordChange change, const QString& caption) {
  std::memcpy(change.Was, image_.ins().TraceDirectory[change.Index].Name, kNameLength);
  // A QPointer becomes null when the window is destroyed, and the queued call tests it before
  // touching the window.
  QPointer<TraceViewer> viewer(this);
  change.Ended = [viewer, caption](const Reason* refusal) {
    // On the instrument thread: the window hears it on its own.
    const std::optional<Reason> why = refusal ? std::optional<Reason>(*refusal) : std::nullopt;
    // The reason was copied because the pointer is not used once Ended has returned. The queued
    // call runs on the window's thread, where widgets may be touched, and reads the image before
    // it warns, so the list is brought up to date after a refusal as well.
    QMetaObject::invokeMethod(viewer.data(), [viewer, caption, why] {
      if (!viewer) return;
      viewer->Reload();
      if (why) WarnPlainly(viewer, caption, viewer->Worded(*why));
    }, Qt::QueuedConnection);
  };
  // Stays on show until a later reading writes the status line again.
  status->setText(Text(Message(MessageId::OutsideChangeWaits, english_)));
  instrument_->AskRecordChange(std::move(change));
}

// Takes one of two ways. If the running instrument holds the image, it is asked to delete, and
// false then means only that the request was handed over. Otherwise the file is edited here and
// read again. The request counts records from 0 and DeleteFromImage from 1: row 2 goes out as
// index 2 or as number 3.
bool TraceViewer::DeleteSelected(QString& error) {
  const int row = records->currentRow();
  if (row < 0) return error = L("Запись не выбрана.", "No record is selected."), true;
  if (HeldByInstrument()) {
    RecordChange change;
    change.Index = static_cast<uint8_t>(row);
    AskInstrument(std::move(change), L("Удалить запись", "Delete record"));
    return false;
  }
  Reason why;
  if (DeleteFromImage(QFile::encodeName(path_).toStdString(), ImageEntry::Record, row + 1, why))
    return error = Worded(why), true;
  Reload();
  return false;
}

bool TraceViewer::RenameSelected(const QString& name, QString& error) {
  const int row = records->currentRow();
  if (row < 0) return error = L("Запись не выбрана.", "No record is selected."), true;
  Reason why;
  if (HeldByInstrument()) {
    RecordChange change;
    change.Index = static_cast<uint8_t>(row);
    change.Rename = true;
    // NameFromUtf8 returns true on success, unlike the file calls here, hence the negation. A name
    // it cannot convert is refused at once, before the instrument is asked.
    if (!NameFromUtf8(name.toStdString(), change.Name, why)) return error = Worded(why), true;
    AskInstrument(std::move(change), L("Переименовать запись", "Rename record"));
    return false;
  }
  if (RenameInImage(QFile::encodeName(path_).toStdString(), row + 1, name.toStdString(), why))
    return error = Worded(why), true;
  Reload();
  return false;
}

void TraceViewer::DeleteWithQuestion() {
  const int row = records->currentRow();
  if (row < 0) return;
  const QString name = records->item(row, 1) ? records->item(row, 1)->text() : QString();
  // The number is filled in before the name, so a percent sign in the name is not taken for a
  // placeholder.
  if (AskPlainly(this, L("Удалить запись", "Delete record"),
                            L("Удалить запись %1 (%2) из образа?", "Delete record %1 (%2) from the image?")
                                .arg(row + 1)
                                .arg(name)) !=
      QMessageBox::Yes)
    return;
  QString error;
  if (DeleteSelected(error)) WarnPlainly(this, L("Удалить запись", "Delete record"), error);
}

void TraceViewer::RenameWithDialog() {
  const int row = records->currentRow();
  if (row < 0) return;
  // Tells Cancel from an empty name: the text is empty in both cases, but an accepted empty name
  // goes on to RenameSelected, which reports any refusal.
  bool accepted = false;
  const QString current = records->item(row, 1) ? records->item(row, 1)->text() : QString();
  const QString name = QInputDialog::getText(this, L("Переименовать запись", "Rename record"),
                                             L("Новое название (заглавные буквы, цифры, - + . , x ( ), не более 14):",
                                               "New name (capitals, digits, - + . , x ( ), at most 14):"),
                                             QLineEdit::Normal, current, &accepted);
  if (!accepted) return;
  QString error;
  if (RenameSelected(name, error)) WarnPlainly(this, L("Переименовать запись", "Rename record"), error);
}

void TraceViewer::OpenWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, L("Открыть образ", "Open image"), LastFolder(),
                                                    L("Образы памяти (*.bin);;Все файлы (*)",
                                                      "Memory images (*.bin);;All files (*)"));
  if (path.isEmpty()) return;
  RememberFolder(path);
  // A file that is no image is refused with its reason; the image on show stays.
  StoredImage trial;
  Reason why;
  if (trial.Open(QFile::encodeName(path).toStdString(), why)) {
    WarnPlainly(this, L("Открыть образ", "Open image"), Worded(why));
    return;
  }
  // The trial copy only proved that the file can be read; OpenImage reads it again into image_ and
  // starts to watch it.
  OpenImage(path);
}

QString TraceViewer::L(const char* russian, const char* english) const {
  return QString::fromUtf8(english_ ? english : russian);
}

QString TraceViewer::Worded(const Reason& why) const { return Text(Word(why, english_)); }

// english_ is set first because L, Worded and the functions called from here take the language
// from it.
void TraceViewer::SetLanguage(bool english) {
  english_ = english;
  setWindowTitle(Text(Message(MessageId::StoredTraces, english)));
  plot->SetLanguage(english);
  records->setHorizontalHeaderLabels({L("№", "No."), L("Название", "Name"), L("Растяжка", "Zoom step"),
                                      L("Диапазон", "Range"), L("Размер", "Size")});
  cables->setHorizontalHeaderLabels(
      {L("№", "No."), L("Название", "Name"), QStringLiteral("Vop"), QStringLiteral("K"), QStringLiteral("VOP (1/K)")});
  difference->setText(L("Разность с первой наложенной", "Difference to the first overlaid"));
  openButton_->setText(L("Открыть образ...", "Open image..."));
  deleteButton_->setText(L("Удалить запись", "Delete record"));
  renameButton_->setText(L("Переименовать...", "Rename record..."));
  SetToolTexts();
  fitButton_->setText(L("Целиком", "Fit"));
  fitButton_->setToolTip(L("Показать всю запись (или двойной щелчок по графику)",
                           "Show the whole record (or double-click the plot)"));
  const char* formats[] = {"CSV", "PNG", "SVG"};
  for (size_t i = 0; i < exportButtons_.size(); ++i)
    exportButtons_[i]->setText(L("Экспорт %1...", "Export %1...").arg(QString::fromLatin1(formats[i])));
  tabs->setTabText(0, L("Рефлектограмма", "Trace"));
  tabs->setTabText(1, L("Таблица кабелей", "Cable table"));
  // The texts of the image on show are written again from the copy already read, the cursors' too.
  if (!list_.empty()) ShowImage();
  ShowReadout();
}

QString TraceViewer::LastFolder(FileKind kind) const { return DialogFolder(QStringLiteral("TracesFolder"), kind); }

void TraceViewer::RememberFolder(const QString& file) { RememberDialogFolder(QStringLiteral("TracesFolder"), file); }

}  // namespace varek
