#pragma once
// Texts to and from the bytes of the ANSI code page of Platform.ini, and
// byte and character helpers.
#include <QByteArray>
#include <QString>

namespace core {

QByteArray AnsiTextToBytes(const QString& text);
QString BytesToAnsiText(const QByteArray& bytes);
QString BufferToText(const char* buf, int len);
// Each byte as the character of that code, up to the first byte <= 32.
QString BytesToTextUntilBlank(const QByteArray& bytes);

}  // namespace core
