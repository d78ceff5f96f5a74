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
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/WaitWindow.h"
#include "core/ui/LanguageWidgets.h"
#include "main_window/WindowTitle.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/LanguageSelector.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

QString Text(const QString& key) { return core::LangCurrentText(key); }
QString Shared(const QString& key) { return core::SharedText(key); }

program::Edition& CurrentEdition() { return core::Context().Get<program::Edition>(); }

// The Set button's caption is blue while the button can be used; disabled, it
// keeps the disabled colour every button has (a style sheet colour would not).
void ShowSetButtonBlue(QPushButton& set) {
  // palette() returns a const reference, so a copy is changed and set back; its other colours stay
  // as they were.
  QPalette look = set.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    look.setColor(group, QPalette::ButtonText, Qt::blue);
  set.setPalette(look);
}

}  // namespace

// True when the edition names a language id equal to the current one. An empty id never matches,
// and the length is passed along because a string_view need not end in a zero.
bool MainWindow::OwnCaptions() {
  const std::string_view lcid = CurrentEdition().Behaviour().ownCaptionsLcid;
  return !lcid.empty() && core::Language().langId == QLatin1String(lcid.data(), qsizetype(lcid.size()));
}

// Captions the components and refills the selectors, then passes the language on to the parts.
// ChooseModel comes last, after the model selector has been refilled and the parts' ApplyLanguage
// has run.
void MainWindow::ApplyLanguageTexts() {
  ApplyWindowCaption();
  ShowSetButtonBlue(*pnlConfig_->btnSet);
  ApplyCaptions(components_, {Text, Shared, OwnCaptions()});
  languages_->FillLanguageSelector();
  systemPart_->ShowUnitLabels();
  adjustments_->ApplyRangeTips();
  portgroup::LoadCaptions(*this);
  models_->FillModelSelector();
  // A reference into the application context: the three assignments change the shared titles, not
  // a copy.
  core::BoxCaptions& captions = core::Context().Get<core::BoxCaptions>();
  captions.error = Shared(QStringLiteral("_MSG_Title_Error"));
  captions.info = Shared(QStringLiteral("_MSG_Title_Message"));
  captions.confirm = Shared(QStringLiteral("_MSG_Title_Warn"));

  pnlSystem_->btnCheckPrtFwVer->setVisible(core::Environment().debugMode);
  pnlDFU_->edtPFwLastOutVer->clear();
  pnlDFU_->edtPFwCurrVer->clear();
  if (auto* unlock = Component<QWidget>(QStringLiteral("btnUnlockIFace"))) unlock->hide();

  ForEachPart([](WindowPart& part) { part.ApplyLanguage(); });
  models_->ChooseModel();
}

// Runs the same pass with languageReapply_ set, so code called during it can tell a repeat from a
// plain ApplyLanguageTexts. The flag must be cleared again afterwards, or later passes would count
// as repeats too.
void MainWindow::ReapplyLanguageTexts() {
  languageReapply_ = true;
  ApplyLanguageTexts();
  languageReapply_ = false;
}

// Collects the pieces of the title; ComposeWindowTitle joins them. debugCodes is filled in debug
// mode alone and otherwise keeps its default.
void MainWindow::ApplyWindowCaption() {
  const program::Edition& edition = CurrentEdition();
  TitleParts parts;
  parts.captionMode = edition.CaptionMode;
  parts.caption = Text(QStringLiteral("Caption"));
  // With CaptionFromLang at 1 this caption comes from the shared texts; with another value it
  // equals parts.caption.
  parts.modeOneCaption = edition.CaptionFromLang == 1 ? Shared(QStringLiteral("Lang_All_00210171_12")) : parts.caption;
  parts.version = program::VersionText(core::Language(), &edition);
  parts.partComp = Shared(QStringLiteral("Lang_CaptionPartComp"));
  parts.displayName = edition.DisplayName;
  const core::ProgramEnvironment& environment = core::Environment();
  if (environment.debugMode) parts.debugCodes = {environment.toolType, environment.oemCo};
  setWindowTitle(ComposeWindowTitle(parts));
}

}  // namespace mainwindow
