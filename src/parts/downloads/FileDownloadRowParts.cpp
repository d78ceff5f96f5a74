/*
 * Turns the table of download rows into one factory per row, each registered under the row's own
 * host name.
 */
#include "parts/downloads/FileDownloadRowParts.h"

#include "downloads/ui/FileDownloadRow.h"
#include "downloads/ui/FileTypeControls.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

void RegisterFileDownloadRows() {
  using mainwindow::MainWindow;
  for (const FileDownloadRowInfo& row : FileDownloadRows()) {
    // Captures the row by value, so the factory does not depend on the loop variable.
    mainwindow::RegisterWindowPart(QLatin1String(row.host), [row](MainWindow& window) -> QWidget* {
      auto* part = new FileDownloadRow(row);
      // A row without type controls has a null pointer here and leaves the window's rule builder
      // untouched.
      if (FileTypeControls* types = part->fileTypes) {
        window.SetRuleBuilder(mainwindow::Builder::UpdateFileTypeControls,
                              [types] { types->UpdateFileTypeControls(); });
      }
      return part;
    });
  }
}

}  // namespace downloads
