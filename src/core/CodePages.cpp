#include "core/CodePages.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace core {

using platform::CodePage;

QByteArray TextToBytes1251(const QString& text) { return platform::Encode(text, CodePage::Cp1251); }

QByteArray TextToBytes855(const QString& text) { return platform::Encode(text, CodePage::Cp855); }

QByteArray TextToBytes866(const QString& text) { return platform::Encode(text, CodePage::Cp866); }

QByteArray TextToBytes932(const QString& text) { return platform::Encode(text, CodePage::Cp932); }

QString BytesToText1251(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp1251); }

QString BytesToText855(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp855); }

QString BytesToText866(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp866); }

QString BytesToText932(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp932); }

QByteArray AnsiTextToUtf8Bytes(const QString& text) { return text.toUtf8(); }

QByteArray AnsiTextToBytes(const QString& text) { return platform::ToAnsi(text); }

QString BytesToAnsiText(const QByteArray& bytes) { return platform::FromAnsi(bytes); }

int AnsiLength(const QString& text) { return static_cast<int>(platform::ToAnsi(text).size()); }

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

QString BytesToChars(const QByteArray& bytes, int count, int start) {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i) out += QChar(static_cast<unsigned char>(bytes[i]));
  return out;
}

bool IsAsciiKey(QChar key) {
  const char16_t u = key.unicode();
  return u == 8 || (u >= 32 && u <= 127);
}

}  // namespace core
