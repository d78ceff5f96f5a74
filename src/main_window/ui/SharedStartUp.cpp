#include "main_window/ui/SharedStartUp.h"

#include "catalog/ModelCatalog.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/DebugLog.h"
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

core::Outcome CreateDeviceHandle(printer::ErrorSink reportErrors) {
  printer::Session& session = printer::CurrentSession();
  session.SetErrorSink(std::move(reportErrors));
  session.SetNoticeSink(platform::ShowInfo);
  const std::int32_t created = printer::PrtLibCreate();
  session.SetLastStatus(created);
  core::Context().Get<printer::PrinterDevice>().PrinterCreated = created == 0;
  if (created == 0) return core::Outcome::Done();
  return core::Outcome::Failed(
      core::Notice::Error(QStringLiteral("_Err_CreatePrinter")).ThenLiteral(u':' + QString::number(created)));
}

// Without its model catalogue the program offers no models: the user is told
// which file is missing. Anything else wrong with the data goes to the debug log.
void ReportCatalogue() {
  for (const QString& problem : catalog::CatalogProblems())
    core::WriteDebugLog(QStringLiteral("Model catalogue: ") + problem);
  const QString missing = catalog::MissingCatalogPath();
  if (!missing.isEmpty())
    platform::ShowError(core::Language().msgTitleError,
                        core::Language().errFileNotExist + QStringLiteral("\r\n") + missing);
}

}  // namespace

core::Outcome StartUpOnce(printer::ErrorSink reportErrors) {
  // Made by the first window of a run, freed at the run's end.
  SharedStartUpState& state = core::Context().EmplaceIfMissing<SharedStartUpState>();
  if (state.done) return core::Outcome::Done();
  LoadLanguage();
  ReportCatalogue();
  core::Outcome created = CreateDeviceHandle(std::move(reportErrors));
  printer::CurrentSession().SetCompanionPortFlag(0);
  state.done = true;
  return created;
}

}  // namespace mainwindow
