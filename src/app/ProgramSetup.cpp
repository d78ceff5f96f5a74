#include "app/ProgramSetup.h"

#include <QApplication>

#include "config_pages/ui/parts/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "core/ui/CoreDialogs.h"
#include "downloads/ui/DownloadFrameParts.h"
#include "downloads/ui/FileDownloadParts.h"
#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/FontLibFrame.h"
#include "downloads/ui/ScreenFileGroup.h"
#include "downloads/ui/StoredFileParts.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ui/MainWindowFactory.h"
#include "models/ModelsSetup.h"
#include "platform/PlatformSettings.h"
#include "platform/ui/WidgetDialogs.h"
#include "production/ui/parts/ProductionOpeners.h"
#include "service/ui/parts/ServiceWindowParts.h"

void RegisterProgramParts() {
  models::RegisterModelsLayer();
  config::ui::RegisterConfigPageParts();
  downloads::RegisterFirmwareParts();
  downloads::RegisterFontLibPart();
  downloads::RegisterScreenFileParts();
  downloads::RegisterFileDownloadParts();
  downloads::RegisterStoredFileParts();
  downloads::RegisterDownloadFrames();
  service::ui::RegisterServiceParts();
  production::ui::RegisterProductionOpeners();
}

void SetUpProgram() {
  QApplication::setApplicationName(QString());
  platform::LoadPlatformSettings();
  platform::SetDialogs(&platform::ui::ProgramDialogs());
  core::InstallCoreDialogs();
  RegisterProgramParts();
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createMainWindow = [] { mainwindow::CreateMainWindow(); };
  hooks.createPortDialogs = ports::ui::CreatePortDialogs;
}
