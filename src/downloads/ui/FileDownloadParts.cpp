/*
 * Connects the download widgets to the window by registering a factory under the name of each host
 * panel; no widget is made until its factory is called.
 */
#include "downloads/ui/FileDownloadParts.h"

#include <QLabel>

#include "core/ui/NamedWidget.h"
#include "downloads/ui/FileDownloadRow.h"
#include "downloads/ui/FirmwarePageButtons.h"
#include "downloads/ui/InnerFontPage.h"

namespace downloads {

void RegisterFileDownloadParts() {
  using mainwindow::MainWindow;
  using mainwindow::RegisterWindowPart;
  // The row is captured by value, so the factory doesn't depend on the loop's reference. Each
  // table entry yields one registration, and a new entry needs no change here.
  for (const FileDownloadRowSpec& row : FileDownloadRows())
    RegisterWindowPart(QLatin1String(row.host), [row](MainWindow&) -> QWidget* { return new FileDownloadRow(row); });
  RegisterWindowPart(QStringLiteral("pnlInnerFont"), [](MainWindow&) -> QWidget* { return new InnerFontPage(); });
  RegisterWindowPart(QStringLiteral("grpDownScreenFile"), [](MainWindow&) -> QWidget* {
    auto* label = core::Named<QLabel>("lblSpace", nullptr);
    label->hide();  // until the first capacity read
    return label;
  });
  RegisterWindowPart(QStringLiteral("grpDownloadEnvVar"), [](MainWindow&) -> QWidget* { return new EnvVarGroup(); });
  RegisterWindowPart(QStringLiteral("pnlDFU"), [](MainWindow&) -> QWidget* { return new SwitchToTestGroup(); });
}

}  // namespace downloads
