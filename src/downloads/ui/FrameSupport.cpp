/*
 * Gathers the checks and waits around a printer download. A caller first makes sure that the
 * transfer slot is free, then loads a file that fits the free space; each refusal shows its own
 * box and returns false. ReadCapacityText and AwaitOk talk to the printer and need the open port.
 */
#include "downloads/ui/FrameSupport.h"

#include <QFile>
#include <QWidget>
#include <limits>

#include "core/AppContext.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/FreeSpace.h"
#include "downloads/StorageCapacity.h"
#include "downloads/TransferState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"

namespace downloads {

bool RefuseBusyTransfer(const TransferState& transfer) {
  if (transfer.SlotOwner().isEmpty()) return true;
  platform::ShowInfo(DownloadText(QStringLiteral("_MSG_Title_Message")),
                     DownloadText(QStringLiteral("msgTransferRunning")));
  return false;
}

bool LoadFittingFile(const QString& path, const TransferState& transfer, QByteArray& file) {
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) {
    platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")),
                        DownloadText(QStringLiteral("_Err_FileNotExist")));
    return false;
  }
  const qint64 size = source.size();
  // A file over 2147483647 bytes is refused before the free space is even asked about.
  if (size > std::numeric_limits<std::int32_t>::max() || !FitsFreeSpace(transfer, size)) {
    platform::ShowMessage({DownloadText(QStringLiteral("_MSG_Title_Warn")), DownloadText(QStringLiteral("_E_MRS")),
                           platform::MsgIcon::Error});
    return false;
  }
  file = source.readAll();
  return true;
}

std::optional<QString> ReadCapacityText(const QString& usedStamp, const QString& freeStamp, printer::Status* status) {
  core::DialogPrompts prompts(DefaultTexts());
  CapacityQuery query;
  query.keys = FixedCapacityKeys();
  query.usedFormatStamp = usedStamp;
  query.freeFormatStamp = freeStamp;
  // The query gets the shared transfer state, the one that LoadFittingFile's callers test files
  // against.
  query.limit = &core::Context().Get<TransferState>();
  query.texts = DefaultTexts();
  query.prompts = &prompts;
  const StorageCapacity capacity = GetSpace(query);
  // Stored before the early return, so the caller learns the status of a failed reading too.
  if (status != nullptr) *status = capacity.status;
  if (!capacity.read) return std::nullopt;
  return capacity.labelText;
}

// The widget is kept as a plain pointer and must outlive this object.
BusyCursor::BusyCursor(QWidget* widget) : widget_(widget) { widget_->setCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { widget_->unsetCursor(); }

}  // namespace downloads

namespace downloads {

// Count must be 2 to 4: the buffer holds four bytes, and the test needs both letters.
bool AwaitOk(int count, int withinMs, bool* heard) {
  const std::uint32_t start = platform::Clock().TickCount();
  if (heard != nullptr) *heard = false;
  for (;;) {
    char answer[4] = {};
    std::int32_t read = 0;
    printer::PrtLibReadDataTimed(answer, count, read, 2, 100);
    if (heard != nullptr && read > 0) *heard = true;
    if (read == count && answer[0] == 'O' && answer[1] == 'K') return true;
    // Tested after the read, so even withinMs 0 makes one attempt.
    if (platform::Clock().TickCount() - start >= static_cast<std::uint32_t>(withinMs)) return false;
    platform::Clock().Sleep(50);
  }
}

}  // namespace downloads
