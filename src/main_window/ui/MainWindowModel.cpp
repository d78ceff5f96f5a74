// Model selection and the per-model reconfiguration of the main window; the
// model session decides, the window shows.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "catalog/ModelLists.h"
#include "catalog/SelectedModel.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "main_window/ModelChoice.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/MoreMenu.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "program/ModelSelectorList.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "printer_io/Connection.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

// The shared parameter access for the selected model.
ParamAccessEnv ProgramParamAccess() {
  core::AppContext& context = core::Context();
  return ParamAccessOf(context.Get<catalog::SelectedModel>(), core::Switches().paramZone,
                       context.Get<config::KnownResolution>(), context.Get<config::ConfigHooks>());
}

}  // namespace

bool MainWindow::ApplyPrinterModel() {
  if (core::Context().Get<program::Edition>().Behaviour().hideSpaceLabels) HideSpaceLabels();
  models_->KeepSelectedIndex();
  pnlConfig_->btnSet->setEnabled(false);  // the pages must be read again before a write
  const ModelNames names = session_.ApplyModelNames(printerPanel_->Combobox5->currentText());
  bool remembered = portgroup::RestoreModelPort(*this);
  const bool reached = DecideParamProtocol();
  remembered = session_.RecordChoice(names.displayName) && remembered;
  ForEachPart([](WindowPart& part) { part.ApplyModel(); });
  ApplyControlRules();
  moreMenu_->ShowMoreMenuItems();
  // The model applies for this run either way; told once, whichever write was refused.
  if (!remembered)
    core::PresentNotice(program::SettingsNotSavedNotice(core::Context().Find<program::SettingsStore>()),
                        core::NoticeTexts(core::Language()));
  return reached;
}

void MainWindow::HideSpaceLabels() {
  for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
    if (auto* label = Component<QWidget>(QLatin1String(name))) label->hide();
}

bool MainWindow::DecideParamProtocol() {
  if (session_.DecideParamProtocol() == ProtocolDecision::FromModelLists) return true;
  // Once the port is closed again, it is not open for the companion library either.
  auto companionPortClosed = qScopeGuard([] { printer::CurrentSession().SetCompanionPortFlag(0); });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) {  // the open showed its error; the mode stays
    companionPortClosed.dismiss();
    return false;
  }
  return PrepareParamAccess();
}

// The shared parameter access does the work; it shows the resolution on the
// page through the page's hook. A reply that is not a whole number counts as
// 203 dpi.
bool MainWindow::PrepareParamAccess() {
  return ::PrepareParamAccess(ProgramParamAccess(), nullptr) != AccessPrepared::NotAsked;
}

printer::Status MainWindow::GetDPI() { return ::GetDPI(ProgramParamAccess(), nullptr).line; }

bool MainWindow::AskPartsOnce(printer::Status (WindowPart::*ask)()) {
  printer::Status lost;
  ForEachPart([&lost, ask](WindowPart& part) {
    if (!lost.LineFailed()) lost = (part.*ask)();
  });
  return !printer::ReportIfLineFailed(printer::CurrentSession(), lost);
}

}  // namespace mainwindow
