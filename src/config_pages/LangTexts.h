#pragma once
// UI texts of the configuration pages in the current language.
#include <QString>
#include <QStringList>

namespace config {

// A shared text when the shared-text object holds it, else the current
// language file's text; empty when neither has the key.
QString LangText(const QString& key);
// The text of a notice's key: the current language's common message text
// ("_MSG_Title_Error", "_Err_WriteData", ...), else LangText.
QString NoticeKeyText(const QString& key);
// LangText with its "%s" placeholders replaced in order.
QString LangFormat(const QString& key, const QStringList& args);

}  // namespace config
