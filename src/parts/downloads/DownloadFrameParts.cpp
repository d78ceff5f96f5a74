#include "parts/downloads/DownloadFrameParts.h"

#include "downloads/ui/AutoTemplateFrame.h"
#include "parts/downloads/FontParts.h"

namespace downloads {

void RegisterDownloadFrames() {
  RegisterFontFileDialogOpeners();
  InstallAutoTemplateFrame();
}

}  // namespace downloads
