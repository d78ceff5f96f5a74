/*
 * Hands text conversion to the platform's ANSI codec; only BytesToTextUntilBlank works byte by
 * byte, without a code page.
 */
#include "core/CodePages.h"

#include "platform/TextCodec.h"

namespace core {

QByteArray AnsiTextToBytes(const QString& text) { return platform::ToAnsi(text); }

QString BytesToAnsiText(const QByteArray& bytes) { return platform::FromAnsi(bytes); }

QString BufferToText(const char* buf, int len) { return platform::FromAnsi(QByteArray(buf, len)); }

QString BytesToTextUntilBlank(const QByteArray& bytes) {
  QString text;
  for (char c : bytes) {
    // As a signed char, 0xE9 would be negative and end the text.
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32) break;
    text += QChar(b);
  }
  return text;
}

}  // namespace core
