/*
 * Serves as the view for CheckPrinterFirmware. A button click gathers the inputs and passes them
 * on together with this object, through which the check reads the printer and shows its progress
 * and results. The texts go into edits that belong to the window's panels, while this widget
 * itself stays hidden.
 */
#include "parts/downloads/FirmwareCheckPart.h"

#include <QLineEdit>
#include <QPushButton>

#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/NewerFirmwareDialog.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "platform/ui/ModalRunner.h"

namespace downloads {

FirmwareCheckPart::FirmwareCheckPart(mainwindow::MainWindow& window, TextLookup texts)
    : window_(window), texts_(std::move(texts)) {
  hide();
  connect(window_.Firmware().btnChkPrtFwVer, &QPushButton::clicked, this, &FirmwareCheckPart::btnChkPrtFwVerClick);
}

void FirmwareCheckPart::btnChkPrtFwVerClick() {
  core::AppContext& context = core::Context();
  const FirmwareCheckInput input{catalog::SelectedProfile(),
                                 context.Get<program::SettingsStore>().GetSysPmValues().FwServiceUrl,
                                 context.Get<core::CommandsLibrary>(), core::EnvironmentDebugMode()};
  core::DialogPrompts prompts(texts_);
  CheckPrinterFirmware(*this, texts_, prompts, input);
}

void FirmwareCheckPart::SetBusy(bool busy) {
  // The cast gives both list entries the same pointer type, which the braced list needs. Unsetting
  // the cursor makes a widget fall back to its parent's.
  for (QWidget* widget : {static_cast<QWidget*>(&window_), static_cast<QWidget*>(window_.System().btnCheckPrtFwVer)}) {
    if (busy)
      widget->setCursor(Qt::WaitCursor);
    else
      widget->unsetCursor();
  }
}

void FirmwareCheckPart::ClearVersions() {
  window_.Firmware().edtPFwLastOutVer->clear();
  window_.Firmware().edtPFwCurrVer->clear();
  // repaint() draws at once instead of waiting for the event loop, so the old versions disappear
  // even if the check then blocks this thread.
  window_.Firmware().edtPFwLastOutVer->repaint();
  window_.Firmware().edtPFwCurrVer->repaint();
}

QString FirmwareCheckPart::ReadPrinterVersion() {
  bool ok = false;
  QString version;
  // The profile is dereferenced, so one must be selected before the check gets this far. The text
  // is passed on only when ok comes back true; a failed read yields a null string.
  ReadPrinterFwVersion(*catalog::SelectedProfile(), true, ok, true, version);
  return ok ? version : QString();
}

// Writes the version in two places, so the printer panel and the firmware page agree after a
// check.
void FirmwareCheckPart::ShowCurrentVersion(const QString& version) {
  window_.Printer().txtVersion->setText(version);
  window_.Firmware().edtPFwCurrVer->setText(version);
}

void FirmwareCheckPart::ShowLatestText(const QString& text) { window_.Firmware().edtPFwLastOutVer->setText(text); }

void FirmwareCheckPart::ShowNewerFirmware(const QString& latest, const QString& link) {
  NewerFirmwareDialog dialog(&window_, texts_);
  dialog.SetLatestVersion(latest, link);
  platform::ui::ExecModal(dialog);
}

}  // namespace downloads
