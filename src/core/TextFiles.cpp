#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/TextCodec.h"

namespace core {

QStringList LoadTextFileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = platform::FromAnsi(file.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

bool WriteTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(platform::ToAnsi(text + QStringLiteral("\r\n")));
  return file.commit();
}

bool EnsureFileExists(const QString& path) {
  if (QFileInfo::exists(path)) return true;
  QFile file(path);
  return file.open(QIODevice::WriteOnly);
}

}  // namespace core
