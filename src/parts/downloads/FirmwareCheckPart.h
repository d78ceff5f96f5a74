#pragma once
// The firmware page's version check in the main window: btnChkPrtFwVer reads
// the printer's version, asks the companion library for the newest and names
// a newer one in its own window. A hidden part of the group "grpCheckPrtFwVer"
// that holds the handler and shows the results in the window's edits.
#include <QWidget>

#include "downloads/ui/ProgramTexts.h"
#include "downloads/FirmwareVersionCheck.h"
#include "main_window/ui/WindowParts.h"

namespace mainwindow {
class MainWindow;
}

namespace downloads {

class FirmwareCheckPart : public QWidget, public IFirmwareCheckView, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FirmwareCheckPart(mainwindow::MainWindow& window, TextLookup texts = DefaultTexts());

  void btnChkPrtFwVerClick();

  // --- IFirmwareCheckView ---
  void SetBusy(bool busy) override;
  void ClearVersions() override;
  QString ReadPrinterVersion() override;
  void ShowCurrentVersion(const QString& version) override;
  void ShowLatestText(const QString& text) override;
  void ShowNewerFirmware(const QString& latest, const QString& link) override;

 private:
  mainwindow::MainWindow& window_;
  TextLookup texts_;
};

}  // namespace downloads
