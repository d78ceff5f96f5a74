/*
 * Joins the layers into one program: their run objects go into the context first, then the
 * settings are loaded and the dialogs installed, then the parts are registered. Last, SetUpProgram
 * stores the functions that build the main window and the port dialogs as hooks without calling
 * them; main adds the message loop and starts the program.
 */
#include "app/ProgramSetup.h"

#include <QApplication>

#include "catalog/CatalogObjects.h"
#include "config_pages/ConfigPagesObjects.h"
#include "parts/config_pages/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "core/CoreObjects.h"
#include "core/StartupHooks.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/CoreUiObjects.h"
#include "downloads/DownloadsObjects.h"
#include "parts/downloads/DownloadFrameParts.h"
#include "parts/downloads/FileDownloadParts.h"
#include "parts/downloads/FirmwareParts.h"
#include "parts/downloads/FontParts.h"
#include "parts/downloads/ScreenFileParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "ports/PortsObjects.h"
#include "ports/ui/PortDialogs.h"
#include "ports/ui/PortsUiObjects.h"
#include "main_window/ui/MainWindowFactory.h"
#include "main_window/ui/MainWindowUiObjects.h"
#include "program/ProgramLayerObjects.h"
#include "program/ProgramLayerSetup.h"
#include "platform/PlatformSettings.h"
#include "platform/ui/WidgetDialogs.h"
#include "printer_io/PrinterIoObjects.h"
#include "parts/production/ProductionOpeners.h"
#include "parts/service/ServiceWindowParts.h"

void MakeProgramObjects(core::AppContext& context) {
  // Core comes first and downloads last, so a new layer belongs after those it builds on. The
  // catalogue step makes just the objects still lacking, so one put into the context beforehand
  // stays.
  core::MakeCoreObjects(context);
  core::MakeCoreUiObjects(context);
  catalog::MakeCatalogObjects(context);
  printer::MakePrinterIoObjects(context);
  program::MakeProgramLayerObjects(context);
  ports::MakePortsObjects(context);
  ports::ui::MakePortsUiObjects(context);
  config::MakeConfigPagesObjects(context);
  mainwindow::MakeMainWindowUiObjects(context);
  downloads::MakeDownloadsObjects(context);
}

void RegisterProgramParts() {
  // None of these calls is given the context, so whatever they need of the run must be reachable
  // without it; main has its ScopedContext in place by then.
  program::RegisterProgramLayer();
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

void SetUpProgram(core::AppContext& context) {
  MakeProgramObjects(context);
  QApplication::setApplicationName(QString());
  platform::LoadPlatformSettings();
  platform::SetDialogs(&platform::ui::ProgramDialogs());
  core::InstallCoreDialogs();
  RegisterProgramParts();
  // The hooks are made by MakeProgramObjects, so this lookup has to follow it.
  core::StartupHooks& hooks = context.Get<core::StartupHooks>();
  hooks.createMainWindow = [] { mainwindow::CreateMainWindow(); };
  hooks.createPortDialogs = ports::ui::CreatePortDialogsAfterFirstPaint;
}
