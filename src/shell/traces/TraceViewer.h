// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored traces of a memory image on the PC: the record list, the selected record plotted at its
// full number of samples with up to seven others laid over it, read at a chosen VOP in metres or in
// time, with markers; the cable table and the cable library; export of the selection and the cable
// test report. The image is only read, always as a whole copy (see StoredImage); when its file
// changes (the instrument committed) the window reads it again, and a read that finds the image
// unreadable, as it may be in the middle of a commit, is retried a few times before it is reported.
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "StoredImage.h"
#include "platform/FileFolders.h"
#include "TraceExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

namespace varek {

class TracePlotWidget;

// A table of rows to choose, not to edit, with `headers` (none: set later), for the viewer's tabs.
QTableWidget* MakeTable(const QStringList& headers, QWidget* parent);

class TraceViewer final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRetries = 20;
  static constexpr int kRetryInterval = 100;  // ms
  static constexpr int kSettleTime = 150;     // ms of quiet after a change before the file is read

  explicit TraceViewer(QWidget* parent = nullptr);
  ~TraceViewer() override;

  // Shows the image at `path` and follows its changes.
  void OpenImage(const QString& path);
  const QString& imagePath() const { return path_; }
  // Reads the image again now, keeping the selection where the record still exists.
  void Reload();
  // Writes the selection: "csv" every record on show at the chosen VOP with the cursors and markers,
  // "png" and "svg" the plot as it shows now.
  // True on failure, with `error` saying why in the window's language.
  bool ExportTo(const QString& path, const QString& format, QString& error);
  // The cable test report of the plot as it shows now, with `notes`, as a PDF at `path`. True on
  // failure, with `error` saying why in the window's language.
  bool PrintReportTo(const QString& path, const QString& notes, bool letter, QString& error);
  // Puts cable `row` of the cable library into the image's cable table. True on failure, with `error`.
  bool AddLibraryCable(int row, QString& error);
  // The window's texts in English (true) or Russian, as the instrument shows its screens.
  void SetLanguage(bool english);
  bool english() const { return english_; }
  // The running instrument of this window and the memory image it holds (see DeleteSelected).
  void SetInstrument(Panel* panel, const QString& imagePath);
  // Deletes or renames the selected record in the image file, as varek-disk delete and rename do
  // (never while another running instrument holds the image); then reads the image again. In the
  // image this window's instrument holds, the instrument makes the change at its next wait that
  // holds no record; the list shows it once made, a refusal is told then. True on failure, with
  // `error` saying why in the window's language.
  bool DeleteSelected(QString& error);
  bool RenameSelected(const QString& name, QString& error);

  // --- Parts the window is made of.
  QTableWidget* records;
  QTableWidget* cables;
  QTabWidget* tabs;
  QListWidget* overlays;   // every record, checked to be laid over the selected one (7 at most)
  QCheckBox* difference;   // the selected record minus the first one laid over it
  QComboBox* vopChoice;    // the record's own VOP, the image's cable table, the cable library
  QComboBox* axisChoice;   // metres or time
  QTableWidget* readings;  // the cursors and markers with what they read
  QTableWidget* library;   // the cable library, on the cable tab
  TracePlotWidget* plot;
  QLabel* readout;         // the cursors and the distance between them
  QLabel* status;          // the image, or why it cannot be shown

 private:
  void ShowImage();
  void SelectRecord(int row);
  void ChooseOverlays();
  void ShowReadout();
  void BuildTools(QWidget* tracePage, QVBoxLayout* layout);
  void BuildLibrary(QWidget* cablePage, QVBoxLayout* layout);
  void FillVopChoice();
  void ChooseVop();
  void SetToolTexts();
  void PrintReportWithDialog();
  void AddLibraryCableWithQuestion();
  void FailedRead(const QString& why);
  void ExportWithDialog(const QString& format);
  void OpenWithDialog();
  void DeleteWithQuestion();
  // Of the last export or opened image (remembered), else the user's folder for that kind of file.
  QString LastFolder(FileKind kind = FileKind::Document) const;
  void RememberFolder(const QString& file);
  void RenameWithDialog();
  bool HeldByInstrument() const;
  void AskInstrument(RecordChange change, const QString& caption);

  QString L(const char* russian, const char* english) const;  // the text in the window's language
  QString Worded(const Reason& why) const;  // a reason in the window's language

  bool english_ = true;
  QPushButton* openButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  QPushButton* fitButton_ = nullptr;
  QLabel* overlaysLabel_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
  QString path_;
  Panel* instrument_ = nullptr;
  QString instrumentImage_;
  StoredImage image_;
  std::vector<RecordSummary> list_;
  std::unique_ptr<ExportedTrace> first_;
  std::vector<std::unique_ptr<ExportedTrace>> overlaid_;
  std::vector<QPushButton*> toolButtons_;  // markers, report, cable library (texts set by SetToolTexts)
  QLabel* vopLabel_ = nullptr;
  QLabel* axisLabel_ = nullptr;
  QLabel* libraryLabel_ = nullptr;
  QFileSystemWatcher watcher_;
  QTimer settle_, retry_;
  int retriesLeft_ = kRetries;
};

}  // namespace varek
