#pragma once
// The PDF and CSV downloads of the main window: a file chooser ("..."), the
// path and the download button that doubles as its cancel button, with its
// progress. The file goes out by the block protocol under its upper-case name
// (kinds "application" and "csv_file"); afterwards the page's list of stored
// files and the free space are read again. One row of FileDownloadRows()
// describes each.
#include <QByteArray>
#include <QList>
#include <QWidget>

#include "main_window/ui/WindowParts.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace downloads {

class DownloadButtonRun;

struct FileDownloadRowSpec {
  const char* host;     // the window's page
  const char* path;     // txtFilePath_PDF
  const char* browse;   // Button46
  const char* button;   // btnDLPDF
  const char* label;    // lblProgressInfo_PDF
  const char* bar;      // proDLPDF
  const char* filter;
  const char* listPage; // the StoredListPage refreshed afterwards
  QByteArray kind;      // quoted file kind
};

// PDF first, then CSV.
const QList<FileDownloadRowSpec>& FileDownloadRows();

class FileDownloadRow : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FileDownloadRow(const FileDownloadRowSpec& spec, QWidget* parent = nullptr);

  // OpenPDFFilePath / OpenCSVFilePath.
  void ChooseFilePath();
  // btnDLPDFClick / btnDowmloadCSVClick.
  void DownloadClick();
  void ApplyLanguage() override;
  void ApplyModel() override;
  DownloadButtonRun& Download() { return *run_; }

  QLineEdit* txtFilePath;
  QPushButton* browse;
  QPushButton* button;
  QLabel* progressLabel;
  QProgressBar* progressBar;

 private:
  void StartOnOpenPort(const QString& path);
  void RefreshAfterDownload();

  const FileDownloadRowSpec spec_;
  DownloadButtonRun* run_;
};

void RegisterFileDownloadRows();

}  // namespace downloads
