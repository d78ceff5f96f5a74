#pragma once
// Committing a QSaveFile so that a failed write is a failed save.
#include <QSaveFile>

namespace platform {

// Flushes, then commits: the bytes a small write left in the file's buffer
// reach the disk only at the flush, and a failure there (a full disk, a size
// limit) would not stop commit() from replacing the old file with a cut one.
// On failure the old file stays and the temporary file goes.
bool CommitFlushed(QSaveFile& file);

}  // namespace platform
