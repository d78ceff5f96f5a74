/*
 * Registers factories for the firmware page's parts and an opener for the newer-firmware window.
 * The factories run later, with the window they are to serve, and a host name may carry several
 * parts: the firmware group and the OTA frame share one.
 */
#include "parts/downloads/FirmwareParts.h"

#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/NewerFirmwareDialog.h"
#include "downloads/ui/OtaFirmwareFrame.h"
#include "downloads/ui/UiLock.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/WindowParts.h"
#include "parts/downloads/FirmwareCheckPart.h"
#include "platform/ui/ModalRunner.h"

namespace downloads {

void RegisterFirmwareParts() {
  using mainwindow::MainWindow;
  using mainwindow::RegisterWindowPart;
  RegisterWindowPart(QStringLiteral("grpDownDFU"), [](MainWindow& window) {
    // The reader keeps a reference to the window, so the group must not call it after the window
    // is gone.
    auto* group = new FirmwareGroup();
    // The firmware button's version check reads the printer's version on the open port.
    group->SetVersionReader([&window] { return window.PrinterPart().DetectProtocolAndVersion(); });
    return group;
  });
  RegisterWindowPart(QStringLiteral("grpDownDFU"), [](MainWindow&) { return new OtaFirmwareFrame(); });
  RegisterWindowPart(QStringLiteral("grpCheckPrtFwVer"),
                     [](MainWindow& window) { return new FirmwareCheckPart(window); });
  RegisterWindowPart(QStringLiteral("grpDownScreenFile"), [](MainWindow&) { return new UnlockInterfacePart(); });
  // The system panel's firmware check opens the same window with {newest version, link}.
  mainwindow::Openers().RegisterWithTexts(QStringLiteral("TfrmCheckPrtFwVer"),
                                          [](QWidget* owner, const QStringList& texts) {
                                            // value() returns an empty string for a missing index,
                                            // so a list holding only "1.2" gives version "1.2" and
                                            // an empty link rather than an out-of-range access.
                                            // The dialog lives on the stack and is gone when the
                                            // opener returns.
                                            NewerFirmwareDialog dialog(owner);
                                            dialog.SetLatestVersion(texts.value(0), texts.value(1));
                                            platform::ui::ExecModal(dialog);
                                            return true;
                                          });
}


}  // namespace downloads
