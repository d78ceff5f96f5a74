#include "config_pages/LangTexts.h"

#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"

namespace config {

QString LangText(const QString& key) {
  const QString shared = SharedText(key);
  return shared.isEmpty() ? LangCurrentText(key) : shared;
}

QString LangFormat(const QString& key, const QStringList& args) { return FormatPercent(LangText(key), args); }

}  // namespace config
