#include "platform/SaveFile.h"

namespace platform {

bool CommitFlushed(QSaveFile& file) {
  if (file.flush()) return file.commit();
  file.cancelWriting();  // the temporary file goes with the object; the old one stays
  return false;
}

}  // namespace platform
