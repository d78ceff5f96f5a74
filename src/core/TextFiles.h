#pragma once
// Text files in the ANSI code page, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

bool WriteTextFile(const QString& path, const QString& text);
bool EnsureFileExists(const QString& path);

}  // namespace core
