#include "downloads/EmptyFile.h"

#include <QFileInfo>

#include "platform/Dialogs.h"

namespace downloads {

bool IsEmptyFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.size() == 0;
}

bool RefuseEmptyFile(const QString& path, const TextLookup& texts) {
  if (!IsEmptyFile(path)) return false;
  platform::ShowError(texts(QStringLiteral("_MSG_Title_Error")), texts(kEmptyFileKey));
  return true;
}

}  // namespace downloads
