/*
 * Builds the refusal messages shown for values that cannot be sent. Each function hands a language
 * key, an English fallback and its arguments to one helper, which looks the key up, falls back
 * when the lookup is empty, and fills the placeholders. No state is kept, so the language is
 * looked up anew on each call.
 */
#include "config_pages/PageTexts.h"

#include "config_pages/LangTexts.h"
#include "core/TextEdits.h"

namespace config {
namespace {

// Args stand in the order of the %s placeholders, so a translation has to keep that order.
QString Format(const char* key, const char* fallback, const QStringList& args) {
  QString text = LangText(QString::fromLatin1(key));
  if (text.isEmpty()) text = QString::fromLatin1(fallback);
  return core::FormatPercent(text, args);
}

}  // namespace

QString TextTooLongText(int size) {
  return Format("Lang_Err_TextTooLong", "The text is longer than the %s bytes the printer keeps.",
                {QString::number(size)});
}

QString UnsendableTextText() {
  return Format("Lang_Err_TextNotSendable", "The text holds a double quote or a line break, which cannot be sent.", {});
}

QString TextNotInCodePageText() {
  return Format("Lang_Err_TextNotInCodePage",
                "The text holds characters the printer's code page cannot carry; they would arrive as '?'.", {});
}

QString OctetRangeText(const QString& octet) {
  return Format("Lang_Err_OctetRange", "'%s' is not a number from 0 to 255.", {octet});
}

QString MacByteText(const QString& pair) {
  return Format("Lang_Err_MacByte", "'%s' is not a hexadecimal byte from 00 to FF.", {pair});
}

QString PortRangeText(const QString& port) {
  return Format("Lang_Err_PortRange", "'%s' is not a port number from 1 to 65535.", {port});
}

QString Ipv6AddressText(const QString& address) {
  return Format("Lang_Err_Ipv6Address", "'%s' is not an IPv6 address.", {address});
}

QString NumberRangeText(const QString& number, qint64 min, qint64 max) {
  // Three placeholders, three arguments: 300 against 0 and 255 gives "'300' is not a number from 0
  // to 255."
  return Format("Lang_Err_NumberRange", "'%s' is not a number from %s to %s.",
                {number, QString::number(min), QString::number(max)});
}

}  // namespace config
