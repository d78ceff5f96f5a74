#include "downloads/PacketSizeQuery.h"

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "downloads/FileDownloadNames.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"

namespace downloads {

int ReadDownloadPacketSize() {
  const QString model = catalog::FtnCurPrinterName();
  const QString version = catalog::ModelInList(model, QStringLiteral("PacketSizeVersionModels"))
                              ? printer::GetValAsText(printer::CmdName_version)
                              : QString();
  return GetDownloadPacketSize(version, model, [] { return printer::GetValAsText(printer::CmdName_version_beta); });
}

}  // namespace downloads
