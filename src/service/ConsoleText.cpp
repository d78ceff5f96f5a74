#include "service/ConsoleText.h"

#include <array>

#include "core/Checksums.h"
#include "core/HexText.h"
#include "platform/TextCodec.h"

namespace service {

namespace {

platform::CodePage CodePageOf(ConsoleEncoding encoding) {
  using platform::CodePage;
  static constexpr std::array<CodePage, 6> kPages = {CodePage::Ansi,  CodePage::Utf8,   CodePage::Cp866,
                                                     CodePage::Cp855, CodePage::Cp1251, CodePage::Cp932};
  return kPages[static_cast<std::size_t>(encoding)];
}

}  // namespace

ConsoleEncoding EncodingOfItem(int item) {
  return item >= 0 && item <= static_cast<int>(ConsoleEncoding::Cp932) ? static_cast<ConsoleEncoding>(item)
                                                                       : ConsoleEncoding::Ansi;
}

QByteArray EncodeConsoleText(const QString& text, ConsoleEncoding encoding) {
  return platform::Encode(text, CodePageOf(encoding));
}

QString DecodeConsoleBytes(const QByteArray& bytes, ConsoleEncoding encoding) {
  return platform::Decode(bytes, CodePageOf(encoding));
}

QString PageTextWithCrLf(const QString& editText) {
  QString text = editText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text.replace(QChar::LineSeparator, u'\r');
}

QString PageTextForEdit(const QString& text) {
  // An edit makes every CR a paragraph, which would go out as CR LF: a CR on
  // its own is a byte the user put there (a DPL command's end, a loaded file),
  // so it stays a character of its own.
  QString edit = text;
  for (qsizetype i = 0; i < edit.size(); ++i)
    if (edit[i] == u'\r' && (i + 1 == edit.size() || edit[i + 1] != u'\n')) edit[i] = QChar::LineSeparator;
  return edit.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::optional<QByteArray> ConsoleSendBytes(const QString& text, bool hexMode, ConsoleEncoding encoding) {
  if (!hexMode) return EncodeConsoleText(text, encoding);
  return core::ParseHexCommandText(text);
}

std::optional<QString> ConvertPageText(const QString& text, bool toHex, ConsoleEncoding encoding) {
  if (toHex) return core::BytesToHexSpaced(EncodeConsoleText(text, encoding));
  const std::optional<QByteArray> bytes = core::ParseHexCommandText(text);
  if (!bytes) return std::nullopt;
  return DecodeConsoleBytes(*bytes, encoding);
}

QString LoadedPageText(const QByteArray& file, bool hexMode, ConsoleEncoding encoding) {
  return hexMode ? core::BytesToHexSpaced(file) : DecodeConsoleBytes(file, encoding);
}

QString ReplyHexText(const QByteArray& bytes) { return core::BytesToHexSpacedT(bytes); }

}  // namespace service
