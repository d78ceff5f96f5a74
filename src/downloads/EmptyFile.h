#pragma once
// A file that holds no byte is refused before anything reaches the printer:
// no method can carry it, and each would otherwise end reporting it sent.
#include <QString>

#include "downloads/DownloadTexts.h"

namespace downloads {

// The language key of the refusal.
inline const QString kEmptyFileKey = QStringLiteral("msgFileEmpty");

// True when the path names an existing file without a byte.
bool IsEmptyFile(const QString& path);
// For the flows that answer in boxes: true, after the error box, when the
// path names an empty file.
bool RefuseEmptyFile(const QString& path, const TextLookup& texts);

}  // namespace downloads
