#include "downloads/FreeSpace.h"

#include <QString>

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "downloads/TransferState.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"

namespace downloads {

std::optional<std::int64_t> ReadFreeSpace(TransferState& transfer) {
  const bool freeKey = printer::CurrentSession().ProtocolMode() == 1 &&
                       !catalog::ModelInList(catalog::FtnCurPrinterName(), QStringLiteral("KeyProtocolModelsA"));
  QString reply;
  printer::GetValText(freeKey ? printer::CmdName_free_capacity : printer::CmdName_remain_capacity, reply);
  bool ok = false;
  const std::int64_t bytes = reply.trimmed().toLongLong(&ok);
  if (!ok || bytes < 0) return std::nullopt;
  transfer.MaxDownloadSize = bytes;
  return bytes;
}

bool FitsFreeSpace(const TransferState& transfer, std::int64_t size) { return size <= transfer.MaxDownloadSize; }

}  // namespace downloads
