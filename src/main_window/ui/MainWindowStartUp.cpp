// The main window's start-up, its one-shot start-up timer and its tear-down.
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"
#include "core/mdlGlobalVar.h"
#include "main_window/MainWindowState.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/MainWindow.h"
#include "catalog/ModelCatalog.h"
#include "models/editions/Edition.h"
#include "models/mdlQeltVar.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/Session.h"
#include "printer_io/PortAccess.h"

std::function<void()> CompactMainWindowFactory;

namespace {

bool CurrentModelIn(const char* listName) {
  return catalog::ModelInList(QeltVar->GetPrtName(), QLatin1String(listName));
}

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
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  const std::int32_t created = printer::PrtLibCreate();
  printer::CurrentSession().SetLastStatus(created);
  QeltVar->DevPrt->PrinterCreated = created == 0;
  if (created != 0) platform::ShowError(LangMsgTitleError, LangErrCreatePrinter + u':' + QString::number(created));

  LangFileName = QStringLiteral("UtilityLanguage.ini");
  ConstLangV->InitMainLangFileName();
  AppDir = platform::paths::ProgramDir();
  AppFilesDir = AppDir;
  QString toolType, oemCo;
  bool known = false;
  GlobalVar->GetToolTypeAndOemCo(toolType, oemCo, known);
  AppToolType = toolType;
  AppOemCo = oemCo;
  QeltVar->OemCo = oemCo;
  CurrentLangId = ConstLangV->DetectLanguage();
  LoadCommonMessageTexts();
  portgroup::ApplyStartPortSetting();
  if (auto* rtc = findChild<QWidget*>(QStringLiteral("btnRTC"))) rtc->hide();
  ConstLangV->LoadLangStrings();

  ApplyLanguageTexts();  // ends with the model choice and its apply

  pnlSystem->btnHelp->setEnabled(QFileInfo::exists(AppDir + QStringLiteral("Help.chm")));
  printer::CurrentSession().SetCompanionPortFlag(0);
  StartUpDone = true;
  portgroup::ResetDefaultUsbPort();
  LengthUnitName = QStringLiteral("mm");
  CommandHexMode = false;
  Di0();
  ApplyEditionLook();
  TBClick(toolButtons_.front());
  QeltVar->RegisterIoCallbacks();
  StartupTimer->start();
}

void MainWindow::ApplyEditionLook() {
  const Edition& edition = *GlobalVar->OemEdition;
  const bool altIcon = CurrentModelIn("AltIconModels") || AppOemCo == QLatin1String("Norvo_Wendal");
  const QString icon = AppDir + QStringLiteral("icon/") + (altIcon ? QStringLiteral("c.ico") : QStringLiteral("icon16.ico"));
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));

  QLabel* logo = pnlSystem->Image1;
  if (edition.ShowLogo != 0) {
    const QString file = AppFilesDir + QStringLiteral("icon/") + edition.LogoFile;
    if (CurrentModelIn("LogoResetModels")) logo->clear();
    QPixmap picture;
    if (QFileInfo::exists(file) && picture.load(file, "PNG")) {
      logo->setPixmap(picture);
      logo->setScaledContents(true);
    } else if (QFileInfo::exists(file) && edition.ClearLogoOnError == 1) {
      logo->clear();
    }
  }

  if (edition.UseNoAbout == 1) pnlSystem->pnlAbout->setVisible(edition.NoAbout == 1);
  else pnlSystem->pnlAbout->setVisible(LangGlobalText(QStringLiteral("_NoAbout")) == QLatin1String("1"));
  // The application title is what the task bar shows for the window.
  if (edition.UseAppTitle != 1) GlobalVar->OemEdition->AppTitle = LangGlobalText(QStringLiteral("_AppTitle"));
  setWindowIconText(GlobalVar->OemEdition->AppTitle);
  pnlSystem->lblCI->setVisible(edition.ShowCompanyInfo == 1);
  pnlSystem->btnAbout->setVisible(edition.ShowAboutButton == 1);
}

void MainWindow::OnStartupTimer() {
  StartupTimer->stop();
  {
    ShowWaiting();
    const auto hide = qScopeGuard([this] { HideWaiting(); });
    IdentifyConnectedPrinter();
  }
  ApplyDeveloperPresets();
  QeltVar->DebugProbeVersion();
}

void MainWindow::ApplyDeveloperPresets() {
  if (!GlobalVar->DebugMode) return;
  ChangeLanguage();  // makes the developer's preselected language current
  centralWidget()->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  show();  // a change of the window flags hides the window
}

void MainWindow::FreeOwnedObjects() {
  TaggedStep("ERRNO:20200718_211001,", [this] { ForEachPart([](WindowPart& part) { part.Release(); }); });
  StartupTimer->stop();
  DeferredSetupTimer->stop();
  DeferredActionTimer->stop();
  ModelNameList.reset();
  portgroup::FreePortDialogs();
  FreeGlobalObjects();
}

void CreateMainWindow() {
  const Edition* edition = GlobalVar != nullptr ? GlobalVar->OemEdition : nullptr;
  if (edition != nullptr && edition->CompactMainWindow == 1 && CompactMainWindowFactory) {
    CompactMainWindowFactory();
    return;
  }
  auto* window = new MainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}
