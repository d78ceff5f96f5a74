// The system panel's language selector cbbLanguageList: its entries and their
// language ids, the change of the UI language, and the about text's size per
// language.
#include "main_window/ui/LanguageSelector.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/WaitWindow.h"
#include "core/ui/LanguageWidgets.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

QString SelectorText(const QString& key) { return core::LangCurrentText(key); }

}  // namespace

LanguageSelector::LanguageSelector(MainWindow& window) : QObject(&window), window_(window) {
  connect(window_.System().cbbLanguageList, &QComboBox::activated, this, &LanguageSelector::cbbLanguageListChange);
}

QString LanguageSelector::LanguageIdAt(int index) const {
  return index >= 0 && index < languageIds_.size() ? languageIds_[index].trimmed() : QString();
}

void LanguageSelector::FillLanguageSelector() {
  const program::Edition& edition = core::Context().Get<program::Edition>();
  // The language's list is read in any case: the check compares it with the edition's.
  const QString languageNames = SelectorText(QStringLiteral("cbbLanguageList"));
  if (edition.CheckLangNames == 1 && languageNames != edition.LangNames)
    core::ShowMsgForm(QStringLiteral("配置信息不一致:语言列表(ERRNO:20191101_134401)"));
  QString names = program::OwnOrLanguage(edition.UseLangNames, edition.LangNames, [&] { return languageNames; });
  // Chinese (Simplified)
  if (names.isEmpty()) names = core::Context().Get<core::SharedTexts>().langDisplayNames.value(0);
  QComboBox* selector = window_.System().cbbLanguageList;
  core::FillLanguageCombo(selector, names);
  const QString ids = program::OwnOrLanguage(edition.UseLcidList, edition.LcidList,
                                             [] { return SelectorText(QStringLiteral("LanguageIDList")); });
  languageIds_ = ids.split(u',');
  // The entries and the ids are kept in step by place: an entry without an id cannot be chosen.
  if (auto* items = qobject_cast<QStandardItemModel*>(selector->model()))
    for (int i = 0; i < selector->count(); ++i) items->item(i)->setEnabled(!LanguageIdAt(i).isEmpty());
  SelectLanguageEntry(core::Language().langId);
  if (!core::Environment().debugMode || developerLanguageApplied_) return;
  program::SettingsStore& settings = core::Context().Get<program::SettingsStore>();
  const QString developerLanguage = settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefLangIdKey);
  if (developerLanguage.isEmpty()) return;
  SelectLanguageEntry(developerLanguage);
  developerLanguageApplied_ = true;
}

void LanguageSelector::SelectLanguageEntry(const QString& lcid) {
  for (int i = 0; i < window_.System().cbbLanguageList->count(); ++i) {
    if (LanguageIdAt(i) != lcid) continue;
    window_.System().cbbLanguageList->setCurrentIndex(i);
    currentIndex_ = i;
    return;
  }
}

void LanguageSelector::cbbLanguageListChange() {
  if (window_.System().cbbLanguageList->currentIndex() != currentIndex_) ChangeLanguage();
}

void LanguageSelector::ChangeLanguage() {
  QComboBox* selector = window_.System().cbbLanguageList;
  const QString lcid = LanguageIdAt(selector->currentIndex());
  // The language in force stays whole unless the new one is saved.
  const auto keepLanguage = [this, selector] { selector->setCurrentIndex(currentIndex_); };
  if (lcid.isEmpty()) {
    keepLanguage();
    return;
  }
  // A change applies the model again and recaptions the running buttons: not
  // while a transfer or the page reader holds the port.
  if (MainWindow::RefusedWhilePrinterBusy(keepLanguage)) return;
  core::SharedTexts& texts = core::Context().Get<core::SharedTexts>();
  if (QString refusal; !texts.SaveSettingLanguage(lcid, selector->currentText(), &refusal)) {
    keepLanguage();
    // The file and why it refused the write, on a line of its own.
    QString text = SelectorText(QStringLiteral("msgLanguageNotSaved"));
    if (!refusal.isEmpty()) text += QStringLiteral("\r\n") + refusal;
    platform::ShowError(core::Language().msgTitleError, text);
    return;
  }
  core::Language().langId = lcid;
  const core::LangReadPass languagePass;
  texts.SetCurrentLcid(lcid);
  texts.ApplyLanguageToDll();
  texts.LoadLangStrings();
  if (core::WaitWindow* waiting = core::Context().Find<core::WaitWindow>()) waiting->RefreshText();
  window_.ForEachPart([](WindowPart& part) { part.LanguageChanging(); });
  window_.ReapplyLanguageTexts();
  Di0();
  core::LoadCommonMessageTexts();
  window_.Config().btnSet->setEnabled(false);  // the pages must be read again before a write
}

void LanguageSelector::Di0() {
  int points = 9;
  if (core::Language().langId == QLatin1String("1049")) points = 8;
  else if (core::Context().Get<catalog::SelectedModel>().Profile()->Tools().aboutLargeFont)
    points = 12;
  QFont font = window_.System().lblCI->font();
  font.setPointSize(points);
  window_.System().lblCI->setFont(font);
}

}  // namespace mainwindow
