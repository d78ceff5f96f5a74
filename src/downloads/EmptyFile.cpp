/*
 * Judges a file by its size on disk, without opening it. The checks that show a box return true
 * when the caller must stop.
 */
#include "downloads/EmptyFile.h"

#include <QFileInfo>
#include <cstdint>
#include <limits>

namespace downloads {

bool IsEmptyFile(const QString& path) {
  const QFileInfo info(path);
  // A missing file also reports size 0, so isFile() keeps it from passing as empty.
  return info.isFile() && info.size() == 0;
}

std::optional<core::Notice> EmptyFileRefusal(const QString& path) {
  if (!IsEmptyFile(path)) return std::nullopt;
  return core::Notice::Error(kEmptyFileKey);
}

bool RefuseEmptyFile(const QString& path, core::Prompts& prompts) {
  const std::optional<core::Notice> refusal = EmptyFileRefusal(path);
  if (refusal) prompts.Show(*refusal);
  return refusal.has_value();
}

bool RefuseFileBeyond32Bits(const QString& path, core::Prompts& prompts) {
  // 2147483647 bytes still pass; one more is refused.
  if (QFileInfo(path).size() <= std::numeric_limits<std::int32_t>::max()) return false;
  prompts.Show(core::Notice::ErrorTitled(QStringLiteral("_MSG_Title_Warn"), QStringLiteral("_E_MRS")));
  return true;
}

}  // namespace downloads
