/*
 * Collects the version answers for GetDownloadPacketSize: the version is an empty text for models
 * that do not need it, and the beta query goes in as a callback, run only on demand.
 */
#include "downloads/PacketSizeQuery.h"

#include "downloads/FileDownloadNames.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"

namespace downloads {

int ReadDownloadPacketSize(const catalog::ModelProfile& model) {
  const QString version =
      model.Files().packetSizeByVersion ? printer::GetValAsText(printer::CmdName_version) : QString();
  return GetDownloadPacketSize(version, model.Files(),
                               [] { return printer::GetValAsText(printer::CmdName_version_beta); });
}

}  // namespace downloads
