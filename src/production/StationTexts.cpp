#include "StationTexts.h"

#include "StationSteps.h"
#include "core/LanguageTexts.h"
#include "core/TextEdits.h"

namespace production {

StationTexts StationTexts::Load(const core::CurrentLanguage& language) {
  StationTexts texts;
  for (const char* key : {kMesRetryOrNot, kMesItemNg, kMesItemPass, kMesParamNotNull, kMesReadInt, kMesReadStr,
                          kMesCurrentItem, kMesReadError, kMesFinishAndNext, kMesParamTooLong})
    texts.Set(key, core::LangCurrentText(language, key));
  for (const StationStep& step : StationSteps()) texts.Set(step.caption, core::LangCurrentText(language, step.caption));
  return texts;
}

QString StationTexts::Fmt(const char* key, const QString& argument) const {
  return core::FormatPercent(Text(key), {argument});
}

}  // namespace production
