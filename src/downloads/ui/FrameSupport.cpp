#include "downloads/ui/FrameSupport.h"

#include <QFile>
#include <QWidget>
#include <limits>

#include "core/AppContext.h"
#include "core/NumberTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/FreeSpace.h"
#include "downloads/TransferState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"

namespace downloads {

namespace {

QString Thousands(const QString& amount, const QString& stamp) {
  QString error, formatted;
  core::FormatThousands(amount, error, formatted);
  if (!error.isEmpty())
    platform::ShowInfo(DownloadText(QStringLiteral("_MSG_Title_Message")),
                       DownloadText(QStringLiteral("Lang_Word_BreakDown")) + u' ' + error + stamp);
  return formatted;
}

}  // namespace

bool RefuseBusyTransfer(const TransferState& transfer) {
  if (transfer.SlotOwner().isEmpty()) return true;
  platform::ShowInfo(DownloadText(QStringLiteral("_MSG_Title_Message")), DownloadText(QStringLiteral("msgTransferRunning")));
  return false;
}

bool LoadFittingFile(const QString& path, const TransferState& transfer, QByteArray& file) {
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) {
    platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")), DownloadText(QStringLiteral("_Err_FileNotExist")));
    return false;
  }
  const qint64 size = source.size();
  if (size > std::numeric_limits<std::int32_t>::max() || !FitsFreeSpace(transfer, size)) {
    platform::ShowMessage({DownloadText(QStringLiteral("_MSG_Title_Warn")), DownloadText(QStringLiteral("_E_MRS")),
                           platform::MsgIcon::Error});
    return false;
  }
  file = source.readAll();
  return true;
}

std::optional<QString> ReadCapacityText(const QString& usedStamp, const QString& freeStamp) {
  QString used;
  int reads = 0;
  printer::GetVal(printer::CmdName_use_capacity, reads, used);
  if (used.isEmpty()) return std::nullopt;
  const QString usedText = Thousands(used, usedStamp);
  core::DialogPrompts prompts(DefaultTexts());
  const std::optional<std::int64_t> free =
      ReadFreeSpace(core::Context().Get<TransferState>(), DefaultTexts(), prompts);
  if (!free) return std::nullopt;
  const QString freeText = Thousands(QString::number(*free), freeStamp);
  return FillTwo(DownloadText(QStringLiteral("SpaceInfo")), freeText, usedText);
}

BusyCursor::BusyCursor(QWidget* widget) : widget_(widget) { widget_->setCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { widget_->unsetCursor(); }

}  // namespace downloads

namespace downloads {

bool AwaitOk(int count, int withinMs) {
  const std::uint32_t start = platform::Clock().TickCount();
  for (;;) {
    char answer[4] = {};
    std::int32_t read = 0;
    printer::PrtLibReadDataTimed(answer, count, read, 2, 100);
    if (read == count && answer[0] == 'O' && answer[1] == 'K') return true;
    if (platform::Clock().TickCount() - start >= static_cast<std::uint32_t>(withinMs)) return false;
    platform::Clock().Sleep(50);
  }
}

}  // namespace downloads
