#include "printer_io/PrinterIoTexts.h"

#include <mutex>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/SharedTexts.h"
#include "platform/Dialogs.h"

namespace {

std::mutex g_lookupMutex;
SharedTextLookup g_lookup;

QString FallbackText(const QString& key) {
  if (const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>()) {
    const QString text = texts->Text(key);
    if (!text.isEmpty()) return text;
  }
  if (key == u"_Err_OpenPort") return core::Language().errOpenPort;
  if (key == u"_MSG_Title_Error") return core::Language().msgTitleError;
  if (key == u"_Err_CreatePrinter") return core::Language().errCreatePrinter;
  return key;
}

}  // namespace

void SetSharedTextLookup(SharedTextLookup lookup) {
  std::lock_guard lock(g_lookupMutex);
  g_lookup = std::move(lookup);
}

QString PrinterIoText(const QString& key) {
  SharedTextLookup lookup;
  {
    std::lock_guard lock(g_lookupMutex);
    lookup = g_lookup;
  }
  return lookup ? lookup(key) : FallbackText(key);
}

void ShowPrinterIoError(const QString& title, const QString& text) { platform::ShowError(title, text); }
