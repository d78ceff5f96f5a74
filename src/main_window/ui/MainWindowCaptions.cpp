// The main window's caption pass and the change of the UI language.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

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
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/SystemPanel.h"
#include "models/SettingsStore.h"
#include "models/editions/Edition.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

QString Text(const QString& key) { return core::LangCurrentText(key); }
QString Shared(const QString& key) { return core::SharedText(key); }

QString WithoutOnes(QString text) { return text.remove(u'1'); }

models::Edition& CurrentEdition() { return core::Context().Get<models::Edition>(); }

// The Set button's caption is blue while the button can be used; disabled, it
// keeps the disabled colour every button has (a style sheet colour would not).
void ShowSetButtonBlue(QPushButton& set) {
  QPalette look = set.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    look.setColor(group, QPalette::ButtonText, Qt::blue);
  set.setPalette(look);
}

// The edition has caption keys of its own for the current language.
bool OwnCaptions() {
  const std::string_view lcid = CurrentEdition().Behaviour().ownCaptionsLcid;
  return !lcid.empty() && core::Language().langId == QLatin1String(lcid.data(), qsizetype(lcid.size()));
}

}  // namespace

void MainWindow::ApplyLanguageTexts() {
  ApplyWindowCaption();
  ShowSetButtonBlue(*pnlConfig->btnSet);
  CaptionByName(*this, Text);
  ApplyNavigationCaptions();
  FillLanguageSelector();
  CaptionFromTable(*this, Text, Shared);
  portgroup::LoadCaptions(*this);
  FillModelSelector();
  core::BoxCaptions& captions = core::Context().Get<core::BoxCaptions>();
  captions.error = Shared(QStringLiteral("_MSG_Title_Error"));
  captions.info = Shared(QStringLiteral("_MSG_Title_Message"));
  captions.confirm = Shared(QStringLiteral("_MSG_Title_Warn"));

  pnlSystem->btnCheckPrtFwVer->setVisible(core::Environment().debugMode);
  pnlSystem->btnCheckPrtFwVer->setText(Shared(QStringLiteral("Lang_All_00210067_12")));
  const bool ownCaptions = OwnCaptions();
  pnlDFU->edtLbl_PFwCurrVer->setText(Text(ownCaptions ? QStringLiteral("currentVersion") : QStringLiteral("lblPrinterVersion")));
  // Each firmware group box has a caption of its own (the caption pass gives
  // "grpDownDFU" its key), so the update and the version groups read apart.
  const QString checkCaption = Text(ownCaptions ? QStringLiteral("checkFw") : QStringLiteral("grbDFU"));
  pnlDFU->grpCheckPrtFwVer->setTitle(ownCaptions ? checkCaption : Text(QStringLiteral("grpCheckPrtFwVer")));
  pnlDFU->btnChkPrtFwVer->setText(checkCaption);
  pnlDFU->edtPFwLastOutVer->clear();
  pnlDFU->edtPFwCurrVer->clear();
  pnlSystem->btnSysPara->setText(WithoutOnes(Text(QStringLiteral("btnT_System"))));

  ForEachPart([](WindowPart& part) { part.ApplyLanguage(); });
  ChooseModel();
}

QString MainWindow::VersionText() {
  const models::Edition* edition = core::Context().Find<models::Edition>();
  if (edition != nullptr && edition->UseVersion == 1) return edition->Version;
  return core::LangGlobalText(QStringLiteral("_Version"));
}

void MainWindow::ApplyWindowCaption() {
  const models::Edition& edition = CurrentEdition();
  const QString version = VersionText();
  const QString gap = QStringLiteral("  ");
  QString caption;
  switch (edition.CaptionMode) {
    case 2: caption = Text(QStringLiteral("Caption")) + gap + version + gap + Shared(QStringLiteral("Lang_CaptionPartComp")); break;
    case 1:
      caption = (edition.CaptionFromLang == 1 ? Shared(QStringLiteral("Lang_All_00210171_12")) : Text(QStringLiteral("Caption"))) +
                gap + version;
      if (!edition.DisplayName.isEmpty()) caption += QStringLiteral("  (") + edition.DisplayName + u')';
      break;
    default: caption = Text(QStringLiteral("Caption")) + gap + version; break;
  }
  const core::ProgramEnvironment& environment = core::Environment();
  if (environment.debugMode) caption += QStringLiteral(" (") + environment.toolType + u' ' + environment.oemCo + u')';
  setWindowTitle(caption);
}

void MainWindow::ApplyNavigationCaptions() {
  for (const NavigationRow& row : NavigationRows()) {
    QString caption = Text(QLatin1String(row.captionKey));
    if (row.dropOnes) caption = WithoutOnes(caption);
    SetCaption(findChild<QObject*>(QLatin1String(row.toolButton)), caption);
    SetCaption(findChild<QObject*>(QLatin1String(row.sideButton)), row.dropOnes ? caption.trimmed() : caption);
  }
}

void MainWindow::FillLanguageSelector() {
  const models::Edition& edition = CurrentEdition();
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
  const int current = int(LanguageIdList.indexOf(core::Language().langId));
  if (current != -1) {
    selector->setCurrentIndex(current);
    CurrentLanguageIndex = current;
  }
  if (!core::Environment().debugMode || DefLangApplied) return;
  models::SettingsStore& settings = core::Context().Get<models::SettingsStore>();
  const QString developerLanguage = settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefLangIdKey);
  if (developerLanguage.isEmpty()) return;
  const int preselected = int(LanguageIdList.indexOf(developerLanguage));
  if (preselected != -1) {
    selector->setCurrentIndex(preselected);
    CurrentLanguageIndex = preselected;
  }
  DefLangApplied = true;
}

void MainWindow::cbbLanguageListChange() {
  if (pnlSystem->cbbLanguageList->currentIndex() != CurrentLanguageIndex) ChangeLanguage();
}

void MainWindow::ChangeLanguage() {
  const int index = pnlSystem->cbbLanguageList->currentIndex();
  if (index < 0 || index >= LanguageIdList.size()) return;  // an entry without a language id changes nothing
  const QString lcid = LanguageIdList[index];
  core::Language().langId = lcid;
  core::SharedTexts& texts = core::Context().Get<core::SharedTexts>();
  if (!texts.SaveSettingLanguage(lcid, pnlSystem->cbbLanguageList->currentText()))
    platform::ShowError(core::Language().msgTitleError, Text(QStringLiteral("msgLanguageNotSaved")));
  texts.SetCurrentLcid(lcid);
  texts.ApplyLanguageToDll();
  texts.LoadLangStrings();
  if (core::WaitWindow* waiting = core::Context().Find<core::WaitWindow>()) waiting->RefreshText();
  ApplyLanguageTexts();
  Di0();
  core::LoadCommonMessageTexts();
  pnlConfig->btnSet->setEnabled(false);  // the pages must be read again before a write
}

void MainWindow::Di0() {
  int points = 9;
  if (core::Language().langId == QLatin1String("1049")) points = 8;
  else if (catalog::ModelInList(core::Context().Get<catalog::SelectedModel>().GetPrtName(),
                                QStringLiteral("AboutLargeFontModels")))
    points = 12;
  QFont font = pnlSystem->lblCI->font();
  font.setPointSize(points);
  pnlSystem->lblCI->setFont(font);
}

}  // namespace mainwindow
