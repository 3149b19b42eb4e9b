#pragma once
// The stored traces of a memory image on the PC: the record list, the selected record plotted at its
// full number of samples with a second record laid over it on request, the cable table, and export
// of the selection. The image is only read, always as a whole copy (see StoredImage); when its file
// changes (the instrument committed) the window reads it again, and a read that finds the image
// unreadable, as it may be in the middle of a commit, is retried a few times before it is reported.
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "StoredImage.h"
#include "TraceExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace varek {

class TracePlotWidget;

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
  // Writes the selection: "csv" the selected record, "png" and "svg" the plot as it shows now.
  // True on failure, with `error` saying why in the window's language.
  bool ExportTo(const QString& path, const QString& format, QString& error);
  // The window's texts in English (true) or Russian, as the instrument shows its screens.
  void SetLanguage(bool english);
  bool english() const { return english_; }
  // Deletes or renames the selected record in the image file, as varek-disk delete and rename do
  // (never while a running instrument holds the image); then reads the image again. True on
  // failure, with `error` saying why in the window's language.
  bool DeleteSelected(QString& error);
  bool RenameSelected(const QString& name, QString& error);

  // --- Parts the window is made of.
  QTableWidget* records;
  QTableWidget* cables;
  QTabWidget* tabs;
  QComboBox* overlay;      // "none", then every record
  QCheckBox* difference;
  TracePlotWidget* plot;
  QLabel* readout;         // the cursors and the distance between them
  QLabel* status;          // the image, or why it cannot be shown

 private:
  void ShowImage();
  void SelectRecord(int row);
  void ChooseOverlay(int item);
  void ShowReadout();
  void FailedRead(const QString& why);
  void ExportWithDialog(const QString& format);
  void OpenWithDialog();
  void DeleteWithQuestion();
  QString LastFolder() const;               // of the last export or opened image (remembered)
  void RememberFolder(const QString& file);
  void RenameWithDialog();

  QString L(const char* russian, const char* english) const;  // the text in the window's language
  QString Worded(const Reason& why) const;  // a reason in the window's language

  bool english_ = true;
  QPushButton* openButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  QPushButton* fitButton_ = nullptr;
  QLabel* secondLabel_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
  QString path_;
  StoredImage image_;
  std::vector<RecordSummary> list_;
  std::unique_ptr<ExportedTrace> first_, second_;
  QFileSystemWatcher watcher_;
  QTimer settle_, retry_;
  int retriesLeft_ = kRetries;
};

}  // namespace varek
