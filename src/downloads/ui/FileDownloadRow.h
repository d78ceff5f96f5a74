#pragma once
// One download row of the window: the file field, the download button that
// doubles as its cancel button, the progress label and bar, and the storage
// label, for the files (in the group gpbDLFiles of pnlFiles), the fonts
// (pnlFont), PDF files (pnlPDF), CSV files (pnlTemplate) and RFID firmware
// (pnlRFID). Each row is a row of FileDownloadRows(); the clicks go to the
// window's shared transfers (FileDownloadHub).
#include <QByteArray>
#include <QList>
#include <QWidget>

#include "downloads/FileDownloadFlow.h"
#include "main_window/ui/WindowParts.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace downloads {

class FileDownloadRow;

struct FileDownloadRowSpec {
  const char* host;   // the window's page
  const char* group;  // the group box around the row, or null
  const char* fileLabel;
  const char* pathEdit;
  const char* button;
  const char* progressLabel;
  const char* bar;
  const char* spaceLabel;
  QByteArray kind;  // filekind:: (the files row takes it from cmbFileType)
  void (FileDownloadRow::*click)();
};

const QList<FileDownloadRowSpec>& FileDownloadRows();

class FileDownloadRow : public QWidget, public IDownloadControls, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FileDownloadRow(const FileDownloadRowSpec& spec, QWidget* parent = nullptr);

  // The buttons' handlers.
  void btnDLFileClick();
  void btnDLFontClick();
  void btnDLPDFClick() { StartKind(filekind::application); }
  void btnDowmloadCSVClick() { StartKind(filekind::csvFile); }
  void btnDLRFIDClick() { StartKind(filekind::rfidFirmware); }
  // The font file chooser of the fonts row.
  void Button2Click();

  // --- IDownloadControls ---
  QString Caption() const override;
  void SetCaption(const QString& text) override;
  void SetProgressMax(int maximum) override;
  void ShowProgress(int position, const QString& text) override;
  void HideProgress() override;

  // --- WindowPart ---
  // The fonts row reads the capacity for every storage label.
  void ReadStorage() override;
  void ApplyModel() override { ShowFontIdControls(); }
  void ReadCommandLanguage() override { ShowFontIdControls(); }
  void Release() override;

  QLabel* fileLabel;
  QLineEdit* pathEdit;
  QPushButton* chooser = nullptr;  // Button2 (fonts row only)
  QPushButton* button;
  QLabel* progressLabel;
  QProgressBar* bar;
  QLabel* spaceLabel;
  // The DPL font ID (fonts row only): its label, the edit and its range.
  QLabel* fontID = nullptr;
  QLineEdit* txtId = nullptr;
  QLabel* Label44 = nullptr;

 private:
  void AddFontIdControls();
  // The font ID shows for the models of FontIdModels speaking DPL.
  void ShowFontIdControls();
  // btnDLPDFClick & co.: a row with a path starts its kind.
  void StartKind(const QByteArray& kind);
  void StartFileDownload(FileDownloadRequest request);
  bool StartRefused(const QObject* own) const;

  FileDownloadRowSpec spec_;
};

}  // namespace downloads
