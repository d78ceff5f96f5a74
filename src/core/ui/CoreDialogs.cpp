#include "core/ui/CoreDialogs.h"

#include "core/mdlGlobalVar.h"
#include "core/ui/FormTestCfg.h"
#include "core/ui/mdlFormMsgBox.h"
#include "core/ui/mdlFormWaiting.h"
#include "platform/ui/WidgetDialogs.h"

namespace {
TfrmWaiting* AsWaiting(QWidget* form) { return static_cast<TfrmWaiting*>(form); }
}  // namespace

void InstallCoreDialogs() {
  platform::ui::ProgramDialogs().SetMessageFormHandler(&TfrmFormMsgBox::Run);
  TGlobalVar::TestCfgDialog = &TfrmTestCfg::Execute;
  TGlobalVar::WaitFormUi = {
      [] { return static_cast<QWidget*>(new TfrmWaiting); },
      [](QWidget* form, bool show) { AsWaiting(form)->Place(show); },
      [](QWidget* form) { AsWaiting(form)->ApplyLanguage(); },
      [](QWidget* form) { delete form; },
  };
}
