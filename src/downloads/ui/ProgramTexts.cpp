/*
 * Connects the download code to the program context: texts are looked up by key at the time of
 * each call, and a flow's environment is assembled from the context's objects.
 */
#include "downloads/ui/ProgramTexts.h"

#include "core/AppContext.h"
#include "core/SharedTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "printer_io/PrinterDevice.h"

namespace downloads {

QString DownloadText(const QString& key) {
  const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>();
  return texts != nullptr ? DownloadText(*texts, key) : QString();
}

TextLookup DefaultTexts() {
  return [](const QString& key) { return DownloadText(key); };
}

DownloadEnv ProgramDownloadEnv(TextLookup texts) {
  core::AppContext& context = core::Context();
  // Copies texts before the return statement moves it away.
  auto prompts = std::make_shared<core::DialogPrompts>(texts);
  return {context.Get<TransferState>(), context.Get<StepPauseHook>(), std::move(texts),
          context.Find<printer::PrinterDevice>(), std::move(prompts)};
}

}  // namespace downloads
