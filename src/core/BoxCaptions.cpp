/*
 * Wraps a text lookup so that three title keys are answered from the shared BoxCaptions, read at
 * each call so that new captions show at once.
 */
#include "core/BoxCaptions.h"

#include "core/AppContext.h"

namespace core {

TextLookup CaptionedTexts(TextLookup others) {
  return [others = std::move(others)](const QString& key) {
    const BoxCaptions& captions = Context().Get<BoxCaptions>();
    if (key == QLatin1String("_MSG_Title_Error")) return captions.error;
    if (key == QLatin1String("_MSG_Title_Message")) return captions.info;
    if (key == QLatin1String("_MSG_Title_Warn")) return captions.confirm;
    return others(key);
  };
}

}  // namespace core
