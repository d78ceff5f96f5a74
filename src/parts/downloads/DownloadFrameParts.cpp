/*
 * Runs two registrations that only store callbacks, so no dialog or frame is built yet.
 */
#include "parts/downloads/DownloadFrameParts.h"

#include "parts/downloads/AutoTemplateFrameParts.h"
#include "parts/downloads/FontParts.h"

namespace downloads {

void RegisterDownloadFrames() {
  RegisterFontFileDialogOpeners();
  InstallAutoTemplateFrame();
}

}  // namespace downloads
