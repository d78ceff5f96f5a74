#include "service/ui/ServiceToolOpeners.h"

#include "platform/ui/ModalRunner.h"
#include "service/ui/AboutDialog.h"
#include "service/ui/BadDotsDialog.h"
#include "service/ui/CalibrationDialogs.h"
#include "service/ui/CodePageTestDialog.h"
#include "service/ui/ConfigDumpDialog.h"
#include "service/ui/HexConverterWindow.h"
#include "service/ui/KeyDownloadDialog.h"
#include "service/ui/LightPrintWindow.h"
#include "service/ui/WaveCaptureWindow.h"

namespace service::ui {

namespace {

template <typename Dialog>
void ShowModal(QWidget* parent) {
  Dialog dialog(parent);
  platform::ui::ExecModal(dialog);
}

HexConverterWindow* ExistingHexConverter(QWidget* mainWindow) {
  return mainWindow->findChild<HexConverterWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void ShowAdvancedCalibration(QWidget* parent) { ShowModal<AdvancedCalibrationDialog>(parent); }
void ShowPressureCalibration(QWidget* parent) { ShowModal<PressureCalibrationDialog>(parent); }
void ShowArmMode(QWidget* parent) { ShowModal<ArmModeDialog>(parent); }
void ShowWaveCapture(QWidget* parent) { ShowModal<WaveCaptureWindow>(parent); }
void ShowLightPrint(QWidget* parent) { ShowModal<LightPrintWindow>(parent); }
void ShowConfigDump(QWidget* parent) { ShowModal<ConfigDumpDialog>(parent); }
void ShowKeyDownload(QWidget* parent) { ShowModal<KeyDownloadDialog>(parent); }
void ShowBadDots(QWidget* parent) { ShowModal<BadDotsDialog>(parent); }
void ShowAbout(QWidget* parent) { ShowModal<AboutDialog>(parent); }

void ShowCodePageTest(QWidget* parent) {
  CodePageTestDialog dialog(parent);
  dialog.LoadCodePageList();
  platform::ui::ExecModal(dialog);
}

void ShowHexConverter(QWidget* mainWindow) {
  HexConverterWindow* window = ExistingHexConverter(mainWindow);
  if (window == nullptr) window = new HexConverterWindow(mainWindow);
  else
    window->ApplyLanguageTexts();
  window->show();
  window->raise();
}

void ApplyHexConverterLanguage(QWidget* mainWindow) {
  if (HexConverterWindow* window = ExistingHexConverter(mainWindow)) window->ApplyLanguageTexts();
}

}  // namespace service::ui
