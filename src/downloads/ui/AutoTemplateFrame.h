#pragma once
// The compact window's auto-template frame ("fraDownAutoTempFile"): the auto
// templates stored in the printer (list, print, delete one or all), the
// printer's auto label mode switched on with a chosen template or off, and a
// new template downloaded by the block protocol.
#include <QStringList>
#include <QWidget>

#include "main_window/ui/WindowParts.h"
#include "printer_io/Connection.h"

class QComboBox;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace downloads {

class DownloadButtonRun;

class AutoTemplateFrame : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit AutoTemplateFrame(QWidget* parent = nullptr);

  void InitLanguage();
  void UpdateCloseSwitchButton();
  void ApplyLanguage() override { InitLanguage(); }
  void ModelChanged() override { UpdateCloseSwitchButton(); }
  void Release() override;

  // getval "autoform" into the list (and the mode's caption); opens and closes
  // the port itself when OpenPort is set. An empty reply leaves the list as it
  // was, unless the list is read again after deletes (EmptyClears).
  void ListAutoTemplates(bool openPort, bool emptyClears = false);

  void btnGetAutoTmpClick();
  void btnPrintAutoTmpClick();
  void btnDeleteAutoTmpClick();
  void btnDelAllTmpClick();
  void btnSwitchAutoformClick();
  void btnCloseSwitchAutoformClick();
  void Button7Click();
  void btnDLFileClick();

  // The template names last read from the printer (the duplicate test).
  DownloadButtonRun& Download() { return *run_; }

  QGroupBox* gpbDLFiles;
  QLabel *lblDFUType, *lblSelectFile, *lblAutoTmp, *lblPPL_File;
  QComboBox *cmbFileType, *cmbPPL;
  QLineEdit* txtFilePath;
  QPushButton *Button7, *btnDLFile;
  QLabel* Label9;
  QProgressBar* ProgressBar2;
  QListWidget* lsbAutoTmp;
  QPushButton *btnGetAutoTmp, *btnPrintAutoTmp, *btnDeleteAutoTmp, *btnDelAllTmp;
  QPushButton *btnSwitchAutoform, *btnCloseSwitchAutoform;

 private:
  void BuildDownloadGroup(QVBoxLayout* column);
  void BuildTemplateList(QVBoxLayout* column);
  void ShowNames(const QStringList& names, bool keepNameList);
  void ReadSwitchCaption();
  void SwitchAutoLabelMode();
  // do "delete" "autoform": true when it went out; Confirmed when the printer
  // said "OK" (models that answer). Answered is false when such a printer
  // said nothing at all.
  bool DeleteAutoTemplate(const QString& name, bool& confirmed, bool* answered = nullptr);
  void StartOnOpenPort(printer::Connection port, const QString& path);
  void AfterDownload(const QString& storedName);

  QStringList nameList_;
  QString captionWhileOn_, captionWhileOff_;
  DownloadButtonRun* run_;
};

}  // namespace downloads
