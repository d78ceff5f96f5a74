/*
 * Codes text byte by byte over its UTF-8 form, so "é" becomes "%C3%A9" and decodes back to one
 * letter.
 */
#include "core/UrlCoding.h"

#include <QByteArray>
#include <string_view>

namespace core {

bool UrlEncodeUtf8(const QString& text, QString& errText, QString& result) {
  errText.clear();
  constexpr std::string_view kept = "*@._-$!'()";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  // Room for the longest case, where each byte becomes a three-character escape.
  out.reserve(utf8.size() * 3);
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // A NUL ends the text; what follows it is not encoded.
    if (b == 0) break;
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
    if (plain || kept.find(c) != std::string_view::npos)
      out += QChar(b);
    else if (b == ' ')
      out += u'+';
    else
      out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  }
  result = out;
  return true;
}

bool UrlDecodeUtf8(const QString& text, QString& errText, QString& result) {
  errText.clear();
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'+') {
      bytes += ' ';
    } else if (c == u'%') {
      bool ok = false;
      const int value = text.mid(i + 1, 2).toInt(&ok, 16);
      // The length test refuses an escape cut short at the end, such as "%4", which toInt alone
      // would accept.
      if (!ok || i + 2 >= text.size()) {
        errText = QStringLiteral("Invalid escape at position %1").arg(i + 1);
        result = text;
        return false;
      }
      bytes += static_cast<char>(value);
      i += 2;
    } else {
      bytes += c.toLatin1();
    }
  }
  // Converted only once all bytes are collected, because one character may span several escapes.
  result = QString::fromUtf8(bytes);
  return true;
}

}  // namespace core
