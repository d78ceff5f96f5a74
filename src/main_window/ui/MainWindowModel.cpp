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
#include "core/SharedTexts.h"
#include "core/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "main_window/ModelChoice.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "program/ModelSelectorList.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "printer_io/Connection.h"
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

void MainWindow::FillModelSelector() {
  QStringList pieces;
  QString langList, editionList;
  const program::Edition* edition = core::Context().Find<program::Edition>();
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), edition, pieces, langList, editionList);
  if (edition != nullptr && edition->CheckModelList == 1 && langList != editionList)
    core::ShowMsgForm(QStringLiteral("配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"));
  if (ModelNameList) return;  // filled once per run: a language change keeps entries and choice
  ModelNameList = pieces;
  Combobox5->clear();
  Combobox5->addItems(SortedModelEntries(pieces));
  Combobox5->setCurrentIndex(-1);
}

QStringList MainWindow::ModelEntries() const {
  QStringList entries;
  for (int i = 0; i < Combobox5->count(); ++i) entries << Combobox5->itemText(i);
  return entries;
}

void MainWindow::ChooseModel() {
  Combobox5->setCurrentIndex(session_.StartEntry(ModelEntries(), Combobox5->currentIndex(), SelectedModelIndex,
                                                 core::Environment().debugMode));
  Combobox5Change();
}

void MainWindow::SelectModelByName(const QString& name) {
  const int index = Combobox5->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index != -1) Combobox5->setCurrentIndex(index);
}

void MainWindow::GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const {
  const ModelNames names = session_.NamesOf(Combobox5->currentText());
  prtDefName = names.displayName;
  prtBasName = names.baseName;
}

void MainWindow::Combobox5Change() {
  // An earlier change whose deferred action has not come yet hands it to this one.
  DeferredActionTimer->stop();
  session_.ApplyEditionSwitches(core::Context().Find<program::Edition>());
  ApplyPrinterModel();
  {
    ShowWaiting();
    const auto hide = qScopeGuard([this] { HideWaiting(); });
    IdentifyConnectedPrinter();
  }
  ForEachPart([](WindowPart& part) { part.ModelChanged(); });
  if (session_.FinishChange()) ReadPrinterLanguageOnChange();
  // Armed last: the waiting text and the port reads above serve events, and a
  // timer armed before them could fire inside them, ahead of ModelChanged.
  DeferredActionTimer->start();
}

void MainWindow::ReadPrinterLanguageOnChange() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  ForEachPart([](WindowPart& part) {
    part.ReadCommandLanguage();
    part.SetUpTemplateButtons();
  });
}

void MainWindow::ApplyPrinterModel() {
  if (core::Context().Get<program::Edition>().Behaviour().hideSpaceLabels) HideSpaceLabels();
  SelectedModelIndex = Combobox5->currentIndex();
  pnlConfig->btnSet->setEnabled(false);  // the pages must be read again before a write
  const ModelNames names = session_.ApplyModelNames(Combobox5->currentText());
  portgroup::RestoreModelPort(*this);
  DecideParamProtocol();
  session_.RecordChoice(names.displayName);
  ForEachPart([](WindowPart& part) { part.ApplyModel(); });
  ApplyControlRules();
  ShowMoreMenuItems();
}

void MainWindow::HideSpaceLabels() {
  for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
    if (auto* label = Component<QWidget>(QLatin1String(name))) label->hide();
}

void MainWindow::DecideParamProtocol() {
  if (session_.DecideParamProtocol() == ProtocolDecision::FromModelLists) return;
  // Once the port is closed again, it is not open for the companion library either.
  auto companionPortClosed = qScopeGuard([] { printer::CurrentSession().SetCompanionPortFlag(0); });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) {  // the open showed its error; the mode stays
    companionPortClosed.dismiss();
    return;
  }
  PrepareParamAccess();
}

// The shared parameter access does the work; it shows the resolution on the
// page through the page's hook. A reply that is not a whole number keeps the
// resolution known before.
void MainWindow::PrepareParamAccess() { ::PrepareParamAccess(ProgramParamAccess(), nullptr); }

void MainWindow::GetDPI() { ::GetDPI(ProgramParamAccess(), nullptr); }

void MainWindow::mitemSetDefPrtClick() {
  program::SettingsStore& settings = core::Context().Get<program::SettingsStore>();
  const QString old = settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefPrtKey);
  const std::optional<QString> answer =
      core::InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), old);
  settings.WritePrtInfo(settings.DevOverrideSection, settings.DefPrtKey, answer.value_or(old));
}

void MainWindow::mitemChangeCurPrtNameClick() {
  const std::optional<QString> answer =
      core::InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), catalog::GetModelName(8));
  if (!answer) return;
  const int index = Combobox5->findText(*answer, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index == -1) {
    core::InfoBox(QStringLiteral("无此机型"));
    return;
  }
  Combobox5->setCurrentIndex(index);
  Combobox5Change();
}

}  // namespace mainwindow
