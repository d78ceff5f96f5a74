// The start-up records of the connected printer and the firmware-version hint.
#include <QLineEdit>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"
#include "core/LanguageTexts.h"
#include "core/LocalTime.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/TestWindowLog.h"
#include "main_window/ModelSession.h"
#include "main_window/StartupRecords.h"
#include "main_window/WindowTitle.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/StartupRecordsPart.h"
#include "program/SettingsStore.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace mainwindow {

StartupRecordsPart::StartupRecordsPart(MainWindow& window, ModelSession& session)
    : QObject(&window), window_(window), session_(session) {}

// Does nothing without a device handle. Otherwise it collects the start-up records, adds the
// developer's notes in debug mode, writes the records and ends with the firmware hint. A refused
// write and an exception both end in the same message box, and the steps after the failing one are
// left out.
void StartupRecordsPart::IdentifyConnectedPrinter() {
  const printer::PrinterDevice& device = core::Context().Get<printer::PrinterDevice>();
  if (!device.PrinterCreated) return;
  // No port is opened here, so the printer's own model name is not known.
  const QString reportedModel;
  // Shared by both failure paths, so that they show the same heading and error number and differ
  // only in the reason.
  const auto breakDown = [](const QString& why) {
    core::InfoBox(core::SharedText(QStringLiteral("Lang_Word_BreakDown")) + u' ' + why +
                  QStringLiteral(" (ERRNO:20191009_144701)"));
  };
  try {
    // The records go to the file in one rewrite: each rewrite costs a disk flush.
    QList<platform::IniEntry> records =
        session_.OpenStartupRecords(printer::CurrentSession().PortDescriptor(), [] { return core::Now(); });
    const core::ProgramEnvironment& environment = core::Environment();
    if (environment.debugMode) {
      const QString note = QStringLiteral("__:从设备读取到的机型:") + reportedModel;
      // The session is asked with today's date and decides whether the note box appears; the
      // window title and the log line below do not depend on its answer.
      if (session_.TakeDeveloperNoteOfToday(core::Now().date())) core::ShowMsgFormSized(note, 113, 396);
      window_.setWindowTitle(core::LangCurrentText(QStringLiteral("Caption")) + QStringLiteral("  ") +
                             program::VersionText(core::Language(), core::Context().Find<program::Edition>()) +
                             QStringLiteral("  ") + reportedModel + QStringLiteral(" (") + environment.toolType + u' ' +
                             environment.oemCo + u')');
      // Goes to the test window's log on every pass in debug mode, also when the note box was not
      // shown.
      core::TestMainLog(QStringLiteral("test - 从设备读取到的机型:") + reportedModel);
    }
    // A file that refuses the records ends the step as any other failure does.
    if (QString why; !session_.WriteStartupRecords(std::move(records), reportedModel, core::Now(), &why)) {
      // The write has put its reason into why; returning here skips the firmware hint.
      breakDown(why);
      return;
    }
    // Still inside the try block, so an exception from the hint is reported like one from the
    // records.
    ShowFirmwareHint();
  } catch (const std::exception& e) {
    // Catches what derives from std::exception; its text is read as UTF-8.
    breakDown(QString::fromUtf8(e.what()));
  }
}

// Passes three gates in turn: the setting must be "1", the permission must be 1, and the query for
// the newest firmware must succeed. If one of them fails, the hint edit keeps the text it had. The
// service is not asked unless the first two gates are open.
void StartupRecordsPart::ShowFirmwareHint() {
  const program::SettingsStore& settings = core::Context().Get<program::SettingsStore>();
  if (settings.GetSysPmValues().CheckPrtFwVerWhenSelPrt != QLatin1String("1")) return;
  core::CommandsLibrary& cmds = core::Context().Get<core::CommandsLibrary>();
  if (cmds.GetPermissionByNo(core::kPermissionFirmwareCheck) != 1) return;
  // The query takes an array of five texts; only the first is used, as the newest version in the
  // hint.
  std::array<QString, 5> newest;
  if (!cmds.Cmds_GetPrtFirmwareLastOutputInfo(settings.GetSysPmValues().FwServiceUrl,
                                              core::Context().Get<catalog::SelectedModel>().GetPrtDefName(), newest))
    return;
  const FirmwareHintTexts texts{core::SharedText(QStringLiteral("Lang_All_00210077_11")),
                                core::SharedText(QStringLiteral("Lang_All_00210068_11")),
                                core::SharedText(QStringLiteral("Lang_All_00210072_11"))};
  // Compares against the version shown in the firmware panel, so the hint is as current as that
  // edit; the printer is not asked here.
  window_.Firmware().edtPFwLastOutVer->setText(FirmwareHintText(newest[0], CurrentVersionText(), texts));
}

// The edit is filled by PrinterPanelPart when it reads the version from the printer.
QString StartupRecordsPart::CurrentVersionText() const { return window_.Firmware().edtPFwCurrVer->text(); }

}  // namespace mainwindow
