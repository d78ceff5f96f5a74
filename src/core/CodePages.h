#pragma once
// Texts to and from the bytes of the ANSI code page of Platform.ini, and
// byte and character helpers.
#include <QByteArray>
#include <QString>

namespace core {

QByteArray AnsiTextToBytes(const QString& text);
QString BytesToAnsiText(const QByteArray& bytes);
// Zero-fills Buf[0..high] and copies the ANSI form when it fits high + 1 bytes.
bool TextToAnsiBuffer(const QString& text, char* buf, int high);
QString BufferToText(const char* buf, int len);
// Low byte of each character; true when Text is not empty.
bool TextToByteBuf(const QString& text, QByteArray& buf);
// Each byte as the character of that code, up to the first byte <= 32.
QString BytesToTextUntilBlank(const QByteArray& bytes);
// Backspace or a character from 32 to 127.
bool IsAsciiKey(QChar key);

}  // namespace core
