/*
 * Fills the main window's dialog openers from two tables, one of plain show functions and one of
 * offset-table form names. Each entry becomes a callback that ignores the mode argument and
 * returns true once its show function has returned.
 */
#include "parts/service/ServiceDialogOpeners.h"

#include <array>

#include "main_window/ui/DialogOpeners.h"
#include "service/TemplateOffsets.h"
#include "service/ui/AdvancedSettingsDialog.h"
#include "service/ui/BtSvcmaskDialog.h"
#include "service/ui/ClockDialog.h"
#include "service/ui/ServiceToolOpeners.h"
#include "service/ui/TemplateOffsetDialog.h"

namespace service::ui {

namespace {

// A window that only needs its parent.
struct PlainOpener {
  const char* form;
  void (*show)(QWidget* parent);
};

// Gives the clock dialog the exact signature that the table's function pointer requires.
void ShowClock(QWidget* parent) { ShowClockDialog(parent); }

// The size must match the list: an extra entry fails to compile, while a missing one leaves a null
// name and function at the end, which the registration loop would still pass on.
constexpr std::array<PlainOpener, 13> kPlainOpeners{{
    {"TfrmBaddots", ShowBadDots},
    {"TForm33", ShowKeyDownload},
    {"TForm1", ShowArmMode},
    {"TForm26", ShowConfigDump},
    {"TForm24", ShowCodePageTest},
    {"TForm23", ShowLightPrint},
    {"TlblPressureX", ShowPressureCalibration},
    {"TForm3", ShowAdvancedCalibration},
    {"TFormPrintTestWaveData", ShowWaveCapture},
    {"TfrmByte2Str", ShowHexConverter},
    {"TfrmAdvancedSettings", ShowAdvancedSettingsDialog},
    {"TfrmSet_Bt_svcmask", ShowSetBtSvcmaskForm},
    {"Tfrm_RTC", ShowClock},
}};

// The offset dialogs' form names; each dialog's object name drops the "T".
constexpr std::array<const char*, 4> kOffsetForms = {"TForm12", "TForm34", "TForm22", "TForm17"};

}  // namespace

void RegisterServiceDialogOpeners() {
  mainwindow::DialogOpeners& openers = mainwindow::Openers();
  for (const PlainOpener& opener : kPlainOpeners) {
    openers.Register(QLatin1String(opener.form), [show = opener.show](QWidget* owner, int) {
      show(owner);
      return true;
    });
  }
  for (const char* form : kOffsetForms) {
    // Adding 1 to the pointer skips the leading "T", so "TForm12" is looked up as "Form12" but
    // registered under its full name. A name without a table gets no opener.
    const OffsetTable* table = FindOffsetTable(QLatin1String(form + 1));
    if (table == nullptr) continue;
    // Only the pointer is captured, so the table must live as long as the opener.
    openers.Register(QLatin1String(form), [table](QWidget* owner, int) {
      ShowTemplateOffsetDialog(owner, *table);
      return true;
    });
  }
}

}  // namespace service::ui
