// Model selection and the per-model reconfiguration of the main window.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "config_pages/ParamAccess.h"
#include "core/CommandsLibrary.h"
#include "core/Startup.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobalFunc.h"
#include "core/mdlGlobalVar.h"
#include "main_window/MainWindowState.h"
#include "main_window/ModelChoice.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/MainWindow.h"
#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "catalog/ModelLists.h"
#include "models/editions/Edition.h"
#include "models/mdlQeltVar.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace {

bool ModelIn(const QString& model, const char* listName) {
  return catalog::ModelInList(model, QLatin1String(listName));
}

}  // namespace

void MainWindow::FillModelSelector() {
  QStringList pieces;
  QString langList, editionList;
  QeltVar->LoadPrinterModelList(pieces, langList, editionList);
  const Edition* edition = GlobalVar->OemEdition;
  if (edition != nullptr && edition->CheckModelList == 1 && langList != editionList)
    GlobalVar->ShowMsgForm(QStringLiteral("配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"));
  if (ModelNameList) return;  // filled once per run: a language change keeps entries and choice
  ModelNameList = pieces;
  Combobox5->clear();
  Combobox5->addItems(SortedModelEntries(pieces));
  Combobox5->setCurrentIndex(-1);
}

void MainWindow::ChooseModel() {
  if (GlobalVar->DebugMode && Combobox5->currentIndex() == -1) {
    const QString developerDefault = QeltVar->ReadPrtInfo(QeltVar->DevOverrideSection, QeltVar->DefPrtKey);
    if (!developerDefault.isEmpty()) SelectModelIfNone(developerDefault);
  }
  const QString lastModel = QeltVar->SysPmValues().LastSelPrtName;
  if (!lastModel.isEmpty()) SelectModelByName(lastModel);
  if (Combobox5->currentIndex() == -1) {
    const bool stored = SelectedModelIndex >= 0 && SelectedModelIndex < Combobox5->count();
    Combobox5->setCurrentIndex(stored ? SelectedModelIndex : 0);
  }
  Combobox5Change();
}

void MainWindow::SelectModelByName(const QString& name) {
  const int index = Combobox5->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index != -1) Combobox5->setCurrentIndex(index);
}

void MainWindow::SelectModelIfNone(const QString& name) {
  if (Combobox5->currentIndex() == -1) SelectModelByName(name);
}

void MainWindow::GetCurrentModelKey(int index, QString& entryText, QString& baseName) const {
  entryText = Combobox5->itemText(index);
  baseName = DisplayAndBaseName(entryText).baseName;
}

void MainWindow::GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const {
  const ModelNames names = DisplayAndBaseName(Combobox5->currentText());
  prtDefName = names.displayName;
  prtBasName = names.baseName;
}

void MainWindow::Combobox5Change() {
  if (AppOemCo == QLatin1String("Norvo_Yaru")) printer::CurrentSession().SetUsesTaskLock(true);
  if (AppOemCo == QLatin1String("Norvo_Hushkar")) UseFixedDfuPacketSize = true;
  ApplyPrinterModel();
  DeferredActionTimer->start();
  {
    ShowWaiting();
    const auto hide = qScopeGuard([this] { HideWaiting(); });
    IdentifyConnectedPrinter();
  }
  ForEachPart([](WindowPart& part) { part.ModelChanged(); });
  if (!ModelChangedOnce) ModelChangedOnce = true;
  else if (ModelIn(QeltVar->GetPrtName(), "PrinterLanguageQueryModels")) ReadPrinterLanguageOnChange();
}

void MainWindow::ReadPrinterLanguageOnChange() {
  if (!printer::OpenCurrentPort()) return;
  const auto close = qScopeGuard([] { printer::CloseCurrentPort(); });
  ForEachPart([](WindowPart& part) { part.ReadPrinterLanguage(); });
}

void MainWindow::ApplyPrinterModel() {
  if (AppToolType == QLatin1String("Norvo") && AppOemCo == QLatin1String("Norvo_Volpik")) {
    for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
      if (auto* label = findChild<QWidget*>(QLatin1String(name))) label->hide();
  }
  SelectedModelIndex = Combobox5->currentIndex();
  pnlConfig->btnSet->setEnabled(false);  // the pages must be read again before a write
  ApplyModelNames();
  portgroup::RestoreModelPort(*this);
  DecideParamProtocol();
  RecordModelChoice();
  ForEachPart([](WindowPart& part) { part.ApplyModel(); });
}

void MainWindow::ApplyModelNames() {
  QString display, base;
  GetPrtDefAndBasName(display, base);
  if (ModelIn(display, "OwnBaseNameModels")) base = display;
  QeltVar->SetPrtName(base);
  QeltVar->SetPrtDefName(display);
  QeltVar->SetPrtBasName(QeltVar->GetPrtName());
  QeltVar->SetCurPrtDefName(display);
  catalog::SetFtnCurPrinterName(QeltVar->GetPrtName());
}

void MainWindow::DecideParamProtocol() {
  if (!ProtocolDecided) {
    // The first apply of a run decides from the lists alone: start-up opens no port.
    const QString model = QeltVar->GetPrtName();
    printer::CurrentSession().SetProtocolMode(ModelIn(model, "PrinterVersionModels") || ModelIn(model, "BinaryProtocolModels") ? 1 : 2);
    ProtocolDecided = true;
    return;
  }
  if (!printer::OpenCurrentPort2()) return;  // the open showed its error; the mode stays
  const auto close = qScopeGuard([] {
    printer::CloseCurrentPort();
    printer::CurrentSession().SetCompanionPortFlag(0);
  });
  PrepareParamAccess();
}

// The shared parameter access does the work; it shows the resolution on the
// page through the page's hook. A reply that is not a whole number keeps the
// resolution known before.
void MainWindow::PrepareParamAccess() { ::PrepareParamAccess(nullptr); }

void MainWindow::GetDPI() { ::GetDPI(nullptr); }

void MainWindow::RecordModelChoice() {
  QString display, base;
  GetPrtDefAndBasName(display, base);
  TSysPmValues values = QeltVar->SysPmValues();
  values.LastSelPrtName = display;
  QeltVar->SetSysPmValues(values);
  QeltVar->WriteSysPm(QeltVar->SysPmSection, QeltVar->LastSelPrtNameKey, display);
  GlobalVar->Cmds().Cmds_SetPrinterDefName(display);
  GlobalVar->Cmds().Cmds_SetPrinterBasName(QeltVar->GetPrtName());
  LoadLegacyDialectPermission();
}

void MainWindow::mitemSetDefPrtClick() {
  const QString old = QeltVar->ReadPrtInfo(QeltVar->DevOverrideSection, QeltVar->DefPrtKey);
  const std::optional<QString> answer =
      GlobalFunc->InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), old);
  QeltVar->WritePrtInfo(QeltVar->DevOverrideSection, QeltVar->DefPrtKey, answer.value_or(old));
}

void MainWindow::mitemChangeCurPrtNameClick() {
  const std::optional<QString> answer =
      GlobalFunc->InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), catalog::GetModelName(8));
  if (!answer) return;
  const int index = Combobox5->findText(*answer, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index == -1) {
    GlobalVar->InfoBox(QStringLiteral("无此机型"));
    return;
  }
  Combobox5->setCurrentIndex(index);
  Combobox5Change();
}
