/*
 * Writes a whole text through a save file, or creates a missing file empty.
 */
#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

namespace core {

bool WriteTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(platform::ToAnsi(text + QStringLiteral("\r\n")));
  // QSaveFile leaves the target's old content in place until the commit.
  return platform::CommitFlushed(file);
}

bool EnsureFileExists(const QString& path) {
  if (QFileInfo::exists(path)) return true;
  QFile file(path);
  // Opening for writing truncates, so the existence test above must come first.
  return file.open(QIODevice::WriteOnly);
}

}  // namespace core
