#include "printer_io/PrinterIoTexts.h"

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/SharedTexts.h"

namespace printer {

namespace {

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

void SetSharedTextLookup(SharedTextLookup lookup) { CurrentSession().SetTextLookup(std::move(lookup)); }

QString PrinterIoText(const QString& key) {
  const SharedTextLookup lookup = CurrentSession().TextLookup();
  return lookup ? lookup(key) : FallbackText(key);
}

}  // namespace printer
