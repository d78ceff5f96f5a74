#include "main_window/ui/SharedStartUp.h"

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

void LoadLanguage() {
  core::CurrentLanguage& language = core::Language();
  language.langFileName = QStringLiteral("UtilityLanguage.ini");
  core::SharedTexts& texts = core::Context().Get<core::SharedTexts>();
  texts.InitMainLangFileName();
  language.appFilesDir = platform::paths::ProgramDir();
  language.langId = texts.DetectLanguage();
  core::LoadCommonMessageTexts();
}

void CreateDeviceHandle() {
  printer::Session& session = printer::CurrentSession();
  // The printer layer reports its port failures; the user sees them as error boxes.
  session.SetErrorSink(platform::ShowError);
  const std::int32_t created = printer::PrtLibCreate();
  session.SetLastStatus(created);
  core::Context().Get<printer::PrinterDevice>().PrinterCreated = created == 0;
  if (created != 0) {
    const core::CurrentLanguage& language = core::Language();
    platform::ShowError(language.msgTitleError, language.errCreatePrinter + u':' + QString::number(created));
  }
}

}  // namespace

void StartUpOnce() {
  // Made by the first window of a run, freed at the run's end.
  SharedStartUpState& state = core::Context().EmplaceIfMissing<SharedStartUpState>();
  if (state.done) return;
  LoadLanguage();
  CreateDeviceHandle();
  printer::CurrentSession().SetCompanionPortFlag(0);
  state.done = true;
}

}  // namespace mainwindow
