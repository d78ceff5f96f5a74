#pragma once
// One download row of the window: the file field, the download button that
// doubles as its cancel button, the progress label and bar, and the storage
// label, for the files (in the group gpbDLFiles of pnlFiles), the fonts
// (pnlFont), PDF files (pnlPDF), CSV files (pnlTemplate) and RFID firmware
// (pnlRFID), with each row's file chooser ("...") and the files row's kind
// and language choices (FileTypeControls). Each row is a row of
// FileDownloadRows(); the clicks go to the window's shared transfers
// (FileDownloadHub).
#include <QByteArray>
#include <QList>
#include <QWidget>

#include "downloads/ChosenFileNames.h"
#include "downloads/FileDownloadFlow.h"
#include "main_window/ui/WindowParts.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace downloads {

class FileDownloadRow;
class FileTypeControls;

struct FileDownloadRowInfo {
  const char* host;   // the window's page
  const char* group;  // the group box around the row, or null
  const char* fileLabel;
  const char* pathEdit;
  const char* chooser;  // the "..." button, or null
  const char* filter;   // the chooser's file filter
  bool chosenOnly;      // the path comes from the chooser alone, after its name checks
  const char* button;
  const char* progressLabel;
  const char* bar;
  const char* spaceLabel;
  QByteArray kind;  // filekind:: (the files row takes it from cmbFileType)
  void (FileDownloadRow::*click)();
  void (FileDownloadRow::*choose)();  // the chooser's handler, or null
};

const QList<FileDownloadRowInfo>& FileDownloadRows();

class FileDownloadRow : public QWidget, public IDownloadControls, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  // What a file's name may be: the bytes the printer stores of it, and the rest.
  struct NameLimits {
    int maxBytes;
    ChosenNameRules rules;
  };

  explicit FileDownloadRow(const FileDownloadRowInfo& info, QWidget* parent = nullptr);

  // The buttons' handlers.
  void btnDLFileClick();
  void btnDLFontClick();
  void btnDLPDFClick() { StartKind(filekind::application); }
  void btnDowmloadCSVClick() { StartKind(filekind::csvFile); }
  void btnDLRFIDClick() { StartKind(filekind::rfidFirmware); }
  // The file choosers: the fonts row's with its length and ASCII checks, the
  // PDF and CSV rows' with the checks of ChosenNameRefusal.
  void Button2Click();
  void OpenPDFFilePath() { ChooseCheckedPath(); }
  void OpenCSVFilePath() { ChooseCheckedPath(); }
  // The files row's chooser: images or templates by the chosen kind; the name
  // fits in 31 bytes and has one dot only.
  void Button7Click();
  // The RFID firmware chooser, with the checks of ChosenNameRefusal.
  void Button51Click();

  // --- IDownloadControls ---
  QString Caption() const override;
  void SetCaption(const QString& text) override;
  void SetProgressMax(int maximum) override;
  void ShowProgress(int position, const QString& text) override;
  void HideProgress() override;

  // --- WindowPart ---
  // The fonts row reads the capacity for every storage label, and hides them
  // all once another printer may answer.
  printer::Status ReadStorage() override;
  void PrinterChanged() override;
  void ApplyModel() override { ShowFontIdControls(); }
  printer::Status ReadCommandLanguage() override {
    ShowFontIdControls();
    return {};
  }
  // Opening the files page starts with a kind chosen.
  void PanelShown(const QString& panelName) override;
  void Release() override;

  QLabel* fileLabel;
  QLineEdit* pathEdit;
  QPushButton* chooser = nullptr;  // Button2, Button7, Button46, Button48, Button51
  QPushButton* button;
  QLabel* progressLabel;
  QProgressBar* bar;
  QLabel* spaceLabel;
  // The DPL font ID (fonts row only): its label, the edit and its range.
  QLabel* fontID = nullptr;
  QLineEdit* txtId = nullptr;
  QLabel* Label44 = nullptr;
  // The kind and language choices (files row only).
  FileTypeControls* fileTypes = nullptr;

 private:
  void AddChooser(QWidget* box, QGridLayout* grid);
  // The chosen path goes into the edit unless its file name is refused.
  void ChooseCheckedPath();
  void AddFontIdControls();
  // The font ID shows for the models of FontIdModels speaking DPL.
  void ShowFontIdControls();
  // btnDLPDFClick & co.: a row with a path starts its kind.
  void StartKind(const QByteArray& kind);
  void StartFileDownload(FileDownloadRequest request);
  bool StartRefused(const QObject* own) const;
  // The checks a chosen file's name passes, for the chooser and for a path
  // typed into the edit: true (with the error box shown) when it is refused.
  bool NameRefused(const QString& path, const NameLimits& limits) const;
  // NameRefused for the path in the edit when the click starts a download.
  bool TypedNameRefused(const NameLimits& limits) const;
  // The button shows its cancel caption: a download of this row runs.
  bool ShowsCancel() const;

  FileDownloadRowInfo info_;
};

}  // namespace downloads
