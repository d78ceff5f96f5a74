#include "service/ServiceEnv.h"

#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"

namespace service {

QString ServiceEnv::SharedText(const QString& key) const {
  return sharedTexts != nullptr ? sharedTexts->Text(key) : QString();
}

core::TextLookup NoticeTexts(const core::CurrentLanguage& language, const core::SharedTexts* sharedTexts) {
  return [&language, sharedTexts](const QString& key) {
    if (const auto common = core::CommonText(language, key)) return *common;
    const QString shared = sharedTexts != nullptr ? sharedTexts->Text(key) : QString();
    return shared.isEmpty() ? core::LangCurrentText(language, key) : shared;
  };
}

}  // namespace service
