#include "parts/downloads/DownloadFrameParts.h"

#include "downloads/ui/AutoTemplateFrame.h"
#include "downloads/ui/FontFileDialog.h"

namespace downloads {

void RegisterDownloadFrames() {
  RegisterFontFileDialogOpeners();
  InstallAutoTemplateFrame();
}

}  // namespace downloads
