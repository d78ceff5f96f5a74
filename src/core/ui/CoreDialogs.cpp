#include "core/ui/CoreDialogs.h"

#include "core/mdlGlobalVar.h"
#include "core/ui/TestConfigDialog.h"
#include "core/ui/MessageBoxForm.h"
#include "core/ui/WaitingForm.h"
#include "platform/ui/WidgetDialogs.h"

namespace {
WaitingForm* AsWaiting(QWidget* form) { return static_cast<WaitingForm*>(form); }
}  // namespace

void InstallCoreDialogs() {
  platform::ui::ProgramDialogs().SetMessageFormHandler(&MessageBoxForm::Run);
  TGlobalVar::TestCfgDialog = &TestConfigDialog::Execute;
  TGlobalVar::WaitFormUi = {
      [] { return static_cast<QWidget*>(new WaitingForm); },
      [](QWidget* form, bool show) { AsWaiting(form)->Place(show); },
      [](QWidget* form) { AsWaiting(form)->ApplyLanguage(); },
      [](QWidget* form) { delete form; },
  };
}
