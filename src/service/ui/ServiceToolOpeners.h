#pragma once
// One entry point per calibration, capture and test window: each makes its
// window, shows it (modally, except the hexadecimal converter) and frees it
// when it closes. The main window's buttons and menu items call them.
class QWidget;

namespace service::ui {

void ShowAdvancedCalibration(QWidget* parent);
void ShowPressureCalibration(QWidget* parent);
void ShowArmMode(QWidget* parent);
void ShowWaveCapture(QWidget* parent);
void ShowLightPrint(QWidget* parent);
// Fills the code-page list of the current model before it shows.
void ShowCodePageTest(QWidget* parent);
void ShowConfigDump(QWidget* parent);
void ShowKeyDownload(QWidget* parent);
void ShowBadDots(QWidget* parent);
void ShowAbout(QWidget* parent);
// Modeless and made once per main window (a window of its own that the main
// window frees); later calls show it again, in the current language.
void ShowHexConverter(QWidget* mainWindow);
// The converter of the main window, when it was made, takes the current
// language's texts (the window's language pass calls it).
void ApplyHexConverterLanguage(QWidget* mainWindow);

}  // namespace service::ui
