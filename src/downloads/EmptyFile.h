#pragma once
// A file that holds no byte is refused before anything reaches the printer:
// no method can carry it, and each would otherwise end reporting it sent.
#include <QString>
#include <optional>

#include "core/Notice.h"
#include "core/Prompts.h"

namespace downloads {

// The language key of the refusal.
inline const QString kEmptyFileKey = QStringLiteral("msgFileEmpty");

// True when the path names an existing file without a byte.
bool IsEmptyFile(const QString& path);
// The refusal's error box when the path names an empty file.
std::optional<core::Notice> EmptyFileRefusal(const QString& path);
// For the flows that answer in boxes: true, after the refusal was shown, when
// the path names an empty file.
bool RefuseEmptyFile(const QString& path, core::Prompts& prompts);
// The transfers count sizes in 32 bits: true, after the free-storage box
// ("_E_MRS") was shown, when the path names a file of 2 GiB or more (a disk
// image picked by mistake), which is then never read.
bool RefuseFileBeyond32Bits(const QString& path, core::Prompts& prompts);

}  // namespace downloads
