/*
 * Registers factories under host names; a control is created only when its factory is called with
 * a window.
 */
#include "parts/downloads/FileDownloadParts.h"

#include "parts/downloads/FileDownloadRowParts.h"
#include "downloads/ui/FirmwarePageButtons.h"
#include "parts/downloads/FontParts.h"
#include "downloads/ui/InnerFontPage.h"

namespace downloads {

void RegisterFileDownloadParts() {
  using mainwindow::MainWindow;
  using mainwindow::RegisterWindowPart;
  // Comes before the rows because registration order decides the stacking on a page, and this
  // choice belongs above the font row.
  RegisterFontMemoryChoice();
  RegisterFileDownloadRows();
  RegisterWindowPart(QStringLiteral("pnlInnerFont"), [](MainWindow&) -> QWidget* { return new InnerFontPage(); });
  RegisterWindowPart(QStringLiteral("grpDownloadEnvVar"), [](MainWindow&) -> QWidget* { return new EnvVarGroup(); });
  RegisterWindowPart(QStringLiteral("pnlDFU"), [](MainWindow&) -> QWidget* { return new SwitchToTestGroup(); });
}

}  // namespace downloads
