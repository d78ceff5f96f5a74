#pragma once
// Text files in the ANSI code page, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

QStringList LoadTextFileLines(const QString& path);
bool WriteTextFile(const QString& path, const QString& text);
// Appends Line unless an equal line (ignoring case) is present; creates the file.
bool AppendLineIfMissing(const QString& path, const QString& line);
bool EnsureFileExists(const QString& path);
bool ReadFileBytes(const QString& path, QByteArray& bytes);

}  // namespace core
