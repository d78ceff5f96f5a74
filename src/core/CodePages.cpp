#include "core/CodePages.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace core {

QByteArray AnsiTextToBytes(const QString& text) { return platform::ToAnsi(text); }

QString BytesToAnsiText(const QByteArray& bytes) { return platform::FromAnsi(bytes); }

bool TextToAnsiBuffer(const QString& text, char* buf, int high) {
  const QByteArray ansi = platform::ToAnsi(text);
  if (ansi.size() > high + 1) return false;
  std::fill(buf, buf + high + 1, '\0');
  std::copy(ansi.begin(), ansi.end(), buf);
  return true;
}

QString BufferToText(const char* buf, int len) { return platform::FromAnsi(QByteArray(buf, len)); }

bool TextToByteBuf(const QString& text, QByteArray& buf) {
  buf.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) buf[i] = static_cast<char>(text[i].unicode() & 0xFF);
  return !text.isEmpty();
}

QString BytesToTextUntilBlank(const QByteArray& bytes) {
  QString text;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32) break;
    text += QChar(b);
  }
  return text;
}

bool IsAsciiKey(QChar key) {
  const char16_t u = key.unicode();
  return u == 8 || (u >= 32 && u <= 127);
}

}  // namespace core
