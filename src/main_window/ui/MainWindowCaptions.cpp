// The main window's caption pass and the change of the UI language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/WaitWindow.h"
#include "core/ui/LanguageWidgets.h"
#include "main_window/WindowTitle.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

QString Text(const QString& key) { return core::LangCurrentText(key); }
QString Shared(const QString& key) { return core::SharedText(key); }

program::Edition& CurrentEdition() { return core::Context().Get<program::Edition>(); }

// The Set button's caption is blue while the button can be used; disabled, it
// keeps the disabled colour every button has (a style sheet colour would not).
void ShowSetButtonBlue(QPushButton& set) {
  QPalette look = set.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    look.setColor(group, QPalette::ButtonText, Qt::blue);
  set.setPalette(look);
}

}  // namespace

bool MainWindow::OwnCaptions() {
  const std::string_view lcid = CurrentEdition().Behaviour().ownCaptionsLcid;
  return !lcid.empty() && core::Language().langId == QLatin1String(lcid.data(), qsizetype(lcid.size()));
}

void MainWindow::ApplyLanguageTexts() {
  ApplyWindowCaption();
  ShowSetButtonBlue(*pnlConfig->btnSet);
  ApplyCaptions(components_, {Text, Shared, OwnCaptions()});
  FillLanguageSelector();
  ShowUnitLabels();
  ApplyRangeTips();
  portgroup::LoadCaptions(*this);
  FillModelSelector();
  core::BoxCaptions& captions = core::Context().Get<core::BoxCaptions>();
  captions.error = Shared(QStringLiteral("_MSG_Title_Error"));
  captions.info = Shared(QStringLiteral("_MSG_Title_Message"));
  captions.confirm = Shared(QStringLiteral("_MSG_Title_Warn"));

  pnlSystem->btnCheckPrtFwVer->setVisible(core::Environment().debugMode);
  pnlDFU->edtPFwLastOutVer->clear();
  pnlDFU->edtPFwCurrVer->clear();
  if (auto* unlock = Component<QWidget>(QStringLiteral("btnUnlockIFace"))) unlock->hide();

  ForEachPart([](WindowPart& part) { part.ApplyLanguage(); });
  ChooseModel();
}

void MainWindow::ApplyWindowCaption() {
  const program::Edition& edition = CurrentEdition();
  TitleParts parts;
  parts.captionMode = edition.CaptionMode;
  parts.caption = Text(QStringLiteral("Caption"));
  parts.modeOneCaption = edition.CaptionFromLang == 1 ? Shared(QStringLiteral("Lang_All_00210171_12")) : parts.caption;
  parts.version = VersionText(core::Language(), &edition);
  parts.partComp = Shared(QStringLiteral("Lang_CaptionPartComp"));
  parts.displayName = edition.DisplayName;
  const core::ProgramEnvironment& environment = core::Environment();
  if (environment.debugMode) parts.debugCodes = {environment.toolType, environment.oemCo};
  setWindowTitle(ComposeWindowTitle(parts));
}

QString MainWindow::LanguageIdAt(int index) const {
  return index >= 0 && index < LanguageIdList.size() ? LanguageIdList[index].trimmed() : QString();
}

void MainWindow::FillLanguageSelector() {
  const program::Edition& edition = CurrentEdition();
  QString names = Text(QStringLiteral("cbbLanguageList"));
  if (edition.CheckLangNames == 1 && names != edition.LangNames)
    core::ShowMsgForm(QStringLiteral("配置信息不一致:语言列表(ERRNO:20191101_134401)"));
  if (edition.UseLangNames == 1) names = edition.LangNames;
  // Chinese (Simplified)
  if (names.isEmpty()) names = core::Context().Get<core::SharedTexts>().langDisplayNames.value(0);
  QComboBox* selector = pnlSystem->cbbLanguageList;
  core::FillLanguageCombo(selector, names);
  const QString ids = edition.UseLcidList == 1 ? edition.LcidList : Text(QStringLiteral("LanguageIDList"));
  LanguageIdList = ids.split(u',');
  // The entries and the ids are kept in step by place: an entry without an id cannot be chosen.
  if (auto* items = qobject_cast<QStandardItemModel*>(selector->model()))
    for (int i = 0; i < selector->count(); ++i) items->item(i)->setEnabled(!LanguageIdAt(i).isEmpty());
  SelectLanguageEntry(core::Language().langId);
  if (!core::Environment().debugMode || DefLangApplied) return;
  program::SettingsStore& settings = core::Context().Get<program::SettingsStore>();
  const QString developerLanguage = settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefLangIdKey);
  if (developerLanguage.isEmpty()) return;
  SelectLanguageEntry(developerLanguage);
  DefLangApplied = true;
}

void MainWindow::SelectLanguageEntry(const QString& lcid) {
  for (int i = 0; i < pnlSystem->cbbLanguageList->count(); ++i) {
    if (LanguageIdAt(i) != lcid) continue;
    pnlSystem->cbbLanguageList->setCurrentIndex(i);
    CurrentLanguageIndex = i;
    return;
  }
}

void MainWindow::cbbLanguageListChange() {
  if (pnlSystem->cbbLanguageList->currentIndex() != CurrentLanguageIndex) ChangeLanguage();
}

void MainWindow::ChangeLanguage() {
  QComboBox* selector = pnlSystem->cbbLanguageList;
  const QString lcid = LanguageIdAt(selector->currentIndex());
  // The language in force stays whole unless the new one is saved.
  const auto keepLanguage = [this, selector] { selector->setCurrentIndex(CurrentLanguageIndex); };
  if (lcid.isEmpty()) {
    keepLanguage();
    return;
  }
  core::SharedTexts& texts = core::Context().Get<core::SharedTexts>();
  if (!texts.SaveSettingLanguage(lcid, selector->currentText())) {
    keepLanguage();
    platform::ShowError(core::Language().msgTitleError, Text(QStringLiteral("msgLanguageNotSaved")));
    return;
  }
  core::Language().langId = lcid;
  const core::LangReadPass languagePass;
  texts.SetCurrentLcid(lcid);
  texts.ApplyLanguageToDll();
  texts.LoadLangStrings();
  if (core::WaitWindow* waiting = core::Context().Find<core::WaitWindow>()) waiting->RefreshText();
  languageReapply_ = true;
  ApplyLanguageTexts();
  languageReapply_ = false;
  Di0();
  core::LoadCommonMessageTexts();
  pnlConfig->btnSet->setEnabled(false);  // the pages must be read again before a write
}

void MainWindow::Di0() {
  int points = 9;
  if (core::Language().langId == QLatin1String("1049")) points = 8;
  else if (core::Context().Get<catalog::SelectedModel>().Profile()->Tools().aboutLargeFont)
    points = 12;
  QFont font = pnlSystem->lblCI->font();
  font.setPointSize(points);
  pnlSystem->lblCI->setFont(font);
}

}  // namespace mainwindow
