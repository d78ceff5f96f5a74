#pragma once
// Texts to and from the bytes of a code page: the ANSI code page of
// Platform.ini and the fixed code pages 1251, 855, 866 and 932.
#include <QByteArray>
#include <QString>

namespace core {

QByteArray TextToBytes1251(const QString& text);
QByteArray TextToBytes855(const QString& text);
QByteArray TextToBytes866(const QString& text);
QByteArray TextToBytes932(const QString& text);
QString BytesToText1251(const QByteArray& bytes);
QString BytesToText855(const QByteArray& bytes);
QString BytesToText866(const QByteArray& bytes);
QString BytesToText932(const QByteArray& bytes);
QByteArray AnsiTextToUtf8Bytes(const QString& text);
QByteArray AnsiTextToBytes(const QString& text);
QString BytesToAnsiText(const QByteArray& bytes);
int AnsiLength(const QString& text);
// Zero-fills Buf[0..high] and copies the ANSI form when it fits high + 1 bytes.
bool TextToAnsiBuffer(const QString& text, char* buf, int high);
QString BufferToText(const char* buf, int len);
// Low byte of each character; true when Text is not empty.
bool TextToByteBuf(const QString& text, QByteArray& buf);
// Each byte as the character of that code, up to the first byte <= 32.
QString BytesToTextUntilBlank(const QByteArray& bytes);
// Count bytes from Start, each as the character of that code.
QString BytesToChars(const QByteArray& bytes, int count, int start);
// Backspace or a character from 32 to 127.
bool IsAsciiKey(QChar key);

}  // namespace core
