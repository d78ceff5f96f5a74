#pragma once
// UTF-8 percent coding of texts for addresses ("+" for a blank).
#include <QString>

namespace core {

bool UrlEncodeUtf8(const QString& text, QString& errText, QString& result);
bool UrlDecodeUtf8(const QString& text, QString& errText, QString& result);

}  // namespace core
