#include "core/ui/CoreDialogs.h"

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/StartupHooks.h"
#include "core/WaitWindow.h"
#include "core/ui/MessageBoxForm.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ui/TestConfigDialog.h"
#include "core/ui/WaitingForm.h"
#include "platform/ui/WidgetDialogs.h"

namespace core {

namespace {
WaitingForm* AsWaiting(QWidget* form) { return static_cast<WaitingForm*>(form); }
}  // namespace

TextLookup StartupTexts() { return CaptionedTexts(NoticeTexts(Language())); }

void InstallCoreDialogs() {
  platform::ui::ProgramDialogs().SetMessageFormHandler(&MessageBoxForm::Run);
  StartupHooks& hooks = Context().Get<StartupHooks>();
  hooks.testConfigDialog = &TestConfigDialog::Execute;
  hooks.prompts = std::make_shared<DialogPrompts>(StartupTexts());
  Context().Get<WaitWindowHooks>() = {
      [] { return static_cast<QWidget*>(new WaitingForm); },
      [](QWidget* form, bool show) { AsWaiting(form)->Place(show); },
      [](QWidget* form) { AsWaiting(form)->ApplyLanguage(); },
      [](QWidget* form) { delete form; },
  };
}

}  // namespace core
