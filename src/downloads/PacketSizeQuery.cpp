#include "downloads/PacketSizeQuery.h"

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "downloads/FileDownloadNames.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"

namespace downloads {

namespace {

QString ReadText(const QByteArray& key) {
  int count = 0;
  QString text;
  printer::GetVal(key, count, text);
  return text;
}

}  // namespace

int ReadDownloadPacketSize() {
  const QString model = catalog::FtnCurPrinterName();
  const QString version = catalog::ModelInList(model, QStringLiteral("PacketSizeVersionModels"))
                              ? ReadText(printer::CmdName_version)
                              : QString();
  return GetDownloadPacketSize(version, model, [] { return ReadText(printer::CmdName_version_beta); });
}

}  // namespace downloads
