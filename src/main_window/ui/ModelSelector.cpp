// The model selector Combobox5 of the printer panel: its entries, the entry
// start-up chooses, a change of model and what follows it, and the developer's
// menu items that name a model.
#include "main_window/ui/ModelSelector.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTimer>

#include "catalog/ModelLists.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "main_window/ModelChoice.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/MainWindow.h"
#include "program/ModelSelectorList.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "printer_io/Connection.h"

namespace mainwindow {

namespace {

constexpr int kDeferredActionMs = 10;

}  // namespace

ModelSelector::ModelSelector(MainWindow& window, ModelSession& session, QComboBox& combobox)
    : QObject(&window), window_(window), session_(session), combobox_(&combobox) {
  // One timer serves every model change: a change restarts it instead of making another.
  deferredActionTimer_ = new QTimer(this);
  deferredActionTimer_->setObjectName(QStringLiteral("DeferredActionTimer"));
  deferredActionTimer_->setInterval(kDeferredActionMs);
  deferredActionTimer_->setSingleShot(true);
  connect(deferredActionTimer_, &QTimer::timeout, this, &ModelSelector::OnDeferredActionTimer);
  connect(combobox_, &QComboBox::activated, this, &ModelSelector::Combobox5Change);
}

void ModelSelector::OnDeferredActionTimer() {
  deferredActionTimer_->stop();
  window_.ForEachPart([](WindowPart& part) { part.AfterModelChange(); });
}

void ModelSelector::KeepSelectedIndex() { selectedIndex_ = combobox_->currentIndex(); }

void ModelSelector::FillModelSelector() {
  QStringList pieces;
  QString langList, editionList;
  const program::Edition* edition = core::Context().Find<program::Edition>();
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), edition, pieces, langList, editionList);
  if (edition != nullptr && edition->CheckModelList == 1 && langList != editionList)
    core::ShowMsgForm(QStringLiteral("配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"));
  if (modelNames_) return;  // filled once per run: a language change keeps entries and choice
  modelNames_ = pieces;
  combobox_->clear();
  combobox_->addItems(SortedModelEntries(pieces));
  combobox_->setCurrentIndex(-1);
}

QStringList ModelSelector::ModelEntries() const {
  QStringList entries;
  for (int i = 0; i < combobox_->count(); ++i) entries << combobox_->itemText(i);
  return entries;
}

void ModelSelector::ChooseModel() {
  combobox_->setCurrentIndex(session_.StartEntry(ModelEntries(), combobox_->currentIndex(), selectedIndex_,
                                                 core::Environment().debugMode));
  Combobox5Change();
}

void ModelSelector::SelectModelByName(const QString& name) {
  const int index = combobox_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index != -1) combobox_->setCurrentIndex(index);
}

void ModelSelector::GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const {
  const ModelNames names = session_.NamesOf(combobox_->currentText());
  prtDefName = names.displayName;
  prtBasName = names.baseName;
}

void ModelSelector::Combobox5Change() {
  // No entry chosen, or an entry without a name (the model catalogue could not
  // be read): no model to apply and nothing to remember; the user's
  // remembered model and ports stay as they are.
  if (combobox_->currentText().trimmed().isEmpty()) return;
  if (RefusedWhilePortInUse()) return;
  // A language change applies the same entry again: the same printer.
  const bool anotherModel = combobox_->currentIndex() != selectedIndex_;
  // An earlier change whose deferred action has not come yet hands it to this one.
  deferredActionTimer_->stop();
  session_.ApplyEditionSwitches(core::Context().Find<program::Edition>());
  window_.ApplyPrinterModel();
  {
    window_.ShowWaiting();
    const auto hide = qScopeGuard([this] { window_.HideWaiting(); });
    window_.Records().IdentifyConnectedPrinter();
  }
  window_.ForEachPart([anotherModel](WindowPart& part) {
    if (anotherModel) part.PrinterChanged();
    part.ModelChanged();
  });
  if (session_.FinishChange()) ReadPrinterLanguageOnChange();
  // Armed last: the waiting text and the port reads above serve events, and a
  // timer armed before them could fire inside them, ahead of ModelChanged.
  deferredActionTimer_->start();
}

bool ModelSelector::RefusedWhilePortInUse() {
  // A new model reopens the port, decides the protocol again and clears the
  // files page: not under a transfer or the page reader, which would end on
  // the new model's rules.
  return MainWindow::RefusedWhilePrinterBusy([this] { combobox_->setCurrentIndex(selectedIndex_); });
}

void ModelSelector::ReadPrinterLanguageOnChange() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  // The template buttons follow the language known, read now or before.
  window_.AskPartsOnce(&WindowPart::ReadCommandLanguage);
  window_.ForEachPart([](WindowPart& part) { part.SetUpTemplateButtons(); });
}

void ModelSelector::mitemSetDefPrtClick() {
  program::SettingsStore& settings = core::Context().Get<program::SettingsStore>();
  const QString old = settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefPrtKey);
  const std::optional<QString> answer =
      core::InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), old);
  const bool written = settings.WritePrtInfo(settings.DevOverrideSection, settings.DefPrtKey, answer.value_or(old));
  if (answer && !written)
    core::PresentNotice(program::SettingsNotSavedNotice(&settings), core::NoticeTexts(core::Language()));
}

void ModelSelector::mitemChangeCurPrtNameClick() {
  const std::optional<QString> answer =
      core::InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), catalog::GetModelName(8));
  if (!answer) return;
  const int index = combobox_->findText(*answer, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index == -1) {
    core::InfoBox(QStringLiteral("无此机型"));
    return;
  }
  combobox_->setCurrentIndex(index);
  Combobox5Change();
}

}  // namespace mainwindow
