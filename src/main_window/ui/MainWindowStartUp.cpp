// The main window's start-up, its one-shot start-up timer and its tear-down.
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/LengthUnit.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "main_window/DeveloperPresets.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/DeletionHold.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/LanguageSelector.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/RunEnd.h"
#include "main_window/ui/SharedStartUp.h"
#include "main_window/ui/SystemPanel.h"
#include "program/CompanionCalls.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

// Runs Step; a failure stops the tear-down with the step's tag in front.
template <typename Step>
void TaggedStep(const char* tag, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(tag) + e.what());
  }
}

}  // namespace

void MainWindow::StartUp() {
  // The printer layer reports its port failures; the user sees them as error boxes.
  core::PresentOutcome(StartUpOnce(platform::ShowError), core::NoticeTexts(core::Language()));
  portgroup::ApplyStartPortSetting();
  if (auto* rtc = Component<QWidget>(QStringLiteral("btnRTC"))) rtc->hide();
  core::Context().Get<core::SharedTexts>().LoadLangStringsIfStale();  // read again only when their source changed

  ApplyLanguageTexts();  // ends with the model choice and its apply

  pnlSystem_->btnHelp->setEnabled(QFileInfo::exists(platform::paths::ProgramDir() + QStringLiteral("Help.chm")));
  startUpDone_ = true;
  portgroup::ResetDefaultUsbPort();
  core::Context().Get<config::LengthUnit>().SetName(LengthUnitName(LengthUnitKind::Millimetre));
  languages_->Di0();
  ApplyEditionLook();
  navigation_->ShowFirstPanel();
  program::RegisterIoCallbacks(core::Context().Get<core::CommandsLibrary>());
  startupTimer_->start();
}

void MainWindow::ApplyEditionLook() {
  program::Edition& edition = core::Context().Get<program::Edition>();
  const catalog::ProfilePtr model = core::Context().Get<catalog::SelectedModel>().Profile();
  const bool altIcon = model->Tools().altIcon || edition.Behaviour().altWindowIcon;
  const QString icon = platform::paths::ProgramDir() + QStringLiteral("icon/") +
                       (altIcon ? QStringLiteral("c.ico") : QStringLiteral("icon16.ico"));
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));

  QLabel* logo = pnlSystem_->Image1;
  if (edition.ShowLogo != 0) {
    const QString file = core::Language().appFilesDir + QStringLiteral("icon/") + edition.LogoFile;
    if (model->Tools().logoReset) logo->clear();
    QPixmap picture;
    if (QFileInfo::exists(file) && picture.load(file, "PNG")) {
      logo->setPixmap(picture);
      logo->setScaledContents(true);
    } else if (QFileInfo::exists(file) && edition.ClearLogoOnError == 1) {
      logo->clear();
    }
  }

  pnlSystem_->pnlAbout->setVisible(program::OwnOrLanguage(edition.UseNoAbout, edition.NoAbout == 1, [] {
    return core::LangGlobalText(QStringLiteral("_NoAbout")) == QLatin1String("1");
  }));
  // The application title is what the task bar shows for the window.
  edition.AppTitle = program::OwnOrLanguage(edition.UseAppTitle, edition.AppTitle,
                                            [] { return core::LangGlobalText(QStringLiteral("_AppTitle")); });
  setWindowIconText(edition.AppTitle);
  pnlSystem_->lblCI->setVisible(edition.ShowCompanyInfo == 1);
  pnlSystem_->btnAbout->setVisible(edition.ShowAboutButton == 1);
}

void MainWindow::OnStartupTimer() {
  startupTimer_->stop();
  // The waiting text runs the event loop: a close meanwhile deletes the window
  // once this handler has returned, and the rest of the start-up is left out.
  const DeletionHold hold(*this);
  ForEachPart([](WindowPart& part) { part.StartupTimerFired(); });
  {
    ShowWaiting();
    const auto hide = qScopeGuard([this] { HideWaiting(); });
    records_->IdentifyConnectedPrinter();
  }
  if (hold.DeletionAsked()) return;
  ApplyDeveloperPresets();
  program::DebugProbeVersion(core::Context().Get<core::CommandsLibrary>());
}

void MainWindow::ApplyDeveloperPresets() {
  if (!core::Environment().debugMode) return;
  languages_->ChangeLanguage();  // makes the developer's preselected language current
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  show();  // a change of the window flags hides the window
  // The command page's text mode and test label, where the command page is plugged in.
  if (auto* textMode = Component<QRadioButton>(QStringLiteral("rb11"))) textMode->setChecked(true);
  if (auto* commands = Component<QPlainTextEdit>(QStringLiteral("RE1"))) commands->setPlainText(DeveloperTestLabels());
  else if (auto* rich = Component<QTextEdit>(QStringLiteral("RE1"))) rich->setPlainText(DeveloperTestLabels());
}

void MainWindow::FreeOwnedObjects() {
  // No timer of the window may fire while the parts finish their work, and no
  // report of the printer layer may show a box once the window is going.
  for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
  navigation_->Release();
  printer::CurrentSession().SetErrorSink({});
  printer::CurrentSession().SetNoticeSink({});
  TaggedStep("ERRNO:20200718_211001,", [this] { ForEachPart([](WindowPart& part) { part.Release(); }); });
  FreeRunObjects();
}

}  // namespace mainwindow
