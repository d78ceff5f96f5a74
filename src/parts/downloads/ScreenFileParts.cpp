/*
 * Registers the screen-file group as a window part and the screen-files dialog as an opener.
 */
#include "parts/downloads/ScreenFileParts.h"

#include "downloads/ui/ScreenFileGroup.h"
#include "downloads/ui/ScreenFilesDialog.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

void RegisterScreenFileParts() {
  mainwindow::RegisterWindowPart(QStringLiteral("grpDownScreenFile"),
                                 [](mainwindow::MainWindow&) { return new ScreenFileGroup(); });
  mainwindow::Openers().Register(QStringLiteral("Tfrm_Screen"), [](QWidget* owner, int) {
    // The opener ignores its mode and reports true however the dialog was closed.
    ShowScreenFilesDialog(owner);
    return true;
  });
}

}  // namespace downloads
