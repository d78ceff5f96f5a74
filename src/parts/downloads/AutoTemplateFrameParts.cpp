/*
 * Stores a factory in the application context that builds a new AutoTemplateFrame each time it is
 * called.
 */
#include "parts/downloads/AutoTemplateFrameParts.h"

#include "core/AppContext.h"
#include "downloads/ui/AutoTemplateFrame.h"
#include "main_window/ui/MainWindowFactory.h"

namespace downloads {

void InstallAutoTemplateFrame() {
  core::Context().Get<mainwindow::CompactWindowFrame>().make = [] { return new AutoTemplateFrame(); };
}

}  // namespace downloads
