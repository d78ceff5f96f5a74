#include "printer_io/PrinterIoTexts.h"

#include "core/mdlConstLangVar.h"
#include "core/mdlGlobal.h"

namespace printer {

namespace {

QString FallbackText(const QString& key) {
  if (ConstLangV != nullptr) {
    const QString text = ConstLangV->Text(key);
    if (!text.isEmpty()) return text;
  }
  if (key == u"_Err_OpenPort") return LangErrOpenPort;
  if (key == u"_MSG_Title_Error") return LangMsgTitleError;
  if (key == u"_Err_CreatePrinter") return LangErrCreatePrinter;
  return key;
}

}  // namespace

void SetSharedTextLookup(SharedTextLookup lookup) { CurrentSession().SetTextLookup(std::move(lookup)); }

QString PrinterIoText(const QString& key) {
  const SharedTextLookup lookup = CurrentSession().TextLookup();
  return lookup ? lookup(key) : FallbackText(key);
}

}  // namespace printer
