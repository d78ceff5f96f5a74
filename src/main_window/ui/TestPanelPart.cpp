// The test panel's handlers: the buttons each model gets and what a click on one does.
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/DebugMarkers.h"
#include "platform/ui/ModalRunner.h"
#include "core/StartSwitches.h"
#include "main_window/TestActions.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/DisplayLanguageDialog.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/TestPanel.h"
#include "main_window/ui/TestPanelPart.h"
#include "program/editions/Edition.h"
#include "platform/Dialogs.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

// The display-language dialog is the window's own; the others are registered by their layers.
const QString kDisplayLanguageForm = QStringLiteral("TfrmDisplayLang");

bool HasDialog(const QString& dialog) { return dialog == kDisplayLanguageForm || Openers().Has(dialog); }

constexpr int kGridTop = 17, kGridLeft = 23, kGridGap = 14;

}  // namespace

QStringList ButtonsWithoutDialog(const catalog::ProfilePtr& model, int protocolMode) {
  QStringList names;
  TestActionContext context;
  context.model = model;
  context.protocolMode = protocolMode;
  for (const char* name : kTestButtonNames) {
    const TestAction action = PlanTestAction(QLatin1String(name), context);
    if (!action.dialog.isEmpty() && !HasDialog(action.dialog)) names << QLatin1String(name);
  }
  return names;
}

TestPanelPart::TestPanelPart(MainWindow& window) : QObject(&window), window_(window) {
  TestPanel& panel = window_.Tests();
  panel.SetGrid({kGridTop, kGridLeft, panel.Button(QStringLiteral("btnConfigPage"))->height(), kGridGap});
  for (QPushButton* button : panel.Buttons())
    connect(button, &QPushButton::clicked, this, [this, button] { DoAct(button); });
}

void TestPanelPart::LayoutTestButtons() {
  TestLayoutInput in;
  in.factoryMode = core::Switches().FactoryMode();
  in.debugMode = core::IsDebugMode();
  in.testedSwitch = core::Switches().testedSwitch == 1;
  in.model = core::Context().Get<catalog::SelectedModel>().Profile();
  const program::Edition* edition = core::Context().Find<program::Edition>();
  in.printerList2 = program::OnSecondPrinterList(edition, in.model->Names().model, core::Language().printerList2);
  in.protocolMode = printer::CurrentSession().ProtocolMode();
  window_.Tests().Apply(mainwindow::LayoutTestButtons(in), ButtonsWithoutDialog(in.model, in.protocolMode));
  window_.Config().Button9->setVisible(ProductionLineButtonShown(in));
}

void TestPanelPart::DoAct(QAbstractButton* sender) {
  if (MainWindow::PrinterBusyNow() || sender == nullptr) return;
  TestActionContext context;
  context.model = core::Context().Get<catalog::SelectedModel>().Profile();
  const bool settled = SettleProtocolForClick(*context.model);
  context.protocolMode = printer::CurrentSession().ProtocolMode();
  context.run = PanelRunOf(core::Switches());
  const TestAction action = PlanTestAction(sender->objectName(), context);
  if (!settled && !GoesOnUnsettled(action)) return;
  TestActionUi ui;
  ui.confirm = [] {
    return platform::ConfirmOkCancel(core::Language().msgTitleWarn, core::LangCurrentText("defaultTip"));
  };
  ui.openDialog = [this](const QString& dialog) { OpenDialog(dialog); };
  const ActionResult result = RunTestAction(action, ui);
  if (!action.reportsOutcome) return;
  if (result == ActionResult::Done) {
    platform::ShowInfo(core::Language().msgTitleMessage,
                       core::LangCurrentText("msgSSC") + QStringLiteral("\r\n") + core::LangCurrentText("msgSRP"));
  } else if (result == ActionResult::Failed) {
    platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData);
  }
}

void TestPanelPart::OpenDialog(const QString& dialog, int mode) {
  if (dialog == kDisplayLanguageForm) {
    ShowDisplayLanguageDialog();
    return;
  }
  Openers().Open(dialog, &window_, mode);
}

void TestPanelPart::ShowDisplayLanguageDialog() {
  DisplayLanguageDialog dialog;
  platform::ui::ExecModal(dialog);
}

}  // namespace mainwindow
