/*
 * Registers the stored-file pages as factories: three with fixed hosts, the rest from a table that
 * names the host of each list page. Every factory builds a new page on each call.
 */
#include "parts/downloads/StoredFileParts.h"

#include "downloads/ui/StoredFontsPage.h"
#include "downloads/ui/StoredImagesPage.h"
#include "downloads/ui/StoredListPage.h"
#include "downloads/ui/StoredTemplatesPage.h"

namespace downloads {

void RegisterStoredFileParts() {
  // Images are registered before templates on the same host, which puts them first on the page.
  mainwindow::RegisterWindowPart(QStringLiteral("pnlFiles"),
                                 [](mainwindow::MainWindow&) -> QWidget* { return new StoredImagesPage(); });
  mainwindow::RegisterWindowPart(QStringLiteral("pnlFiles"),
                                 [](mainwindow::MainWindow&) -> QWidget* { return new StoredTemplatesPage(); });
  mainwindow::RegisterWindowPart(QStringLiteral("pnlFont"),
                                 [](mainwindow::MainWindow&) -> QWidget* { return new StoredFontsPage(); });
  // Each factory keeps its own copy of the row, so it can still build its page after the loop.
  for (const StoredListPageRow& row : StoredListPages()) {
    mainwindow::RegisterWindowPart(QLatin1String(row.host),
                                   [row](mainwindow::MainWindow&) -> QWidget* { return new StoredListPage(row); });
  }
}

}  // namespace downloads
