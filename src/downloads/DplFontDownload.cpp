#include "downloads/DplFontDownload.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/TextEdits.h"
#include "downloads/EmptyFile.h"
#include "platform/TextCodec.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

QByteArray BuildDplFontCommand(const program::DplControlBytes& codes, const QString& fontId, const QString& path,
                               const QByteArray& file) {
  QByteArray command;
  command += codes.soh;
  command += 'D';
  command += codes.stx;
  command += "iET";
  command += platform::ToAnsi(fontId);
  command += platform::ToAnsi(core::NameUpper(QFileInfo(path).completeBaseName()));
  command += codes.cr;
  command += QByteArray::number(static_cast<qulonglong>(file.size()), 16).toUpper().rightJustified(8, '0');
  return command + file;
}

bool IsDplFontId(const QString& id) {
  if (id.size() != 2 || id[0] < u'5' || id[0] > u'9') return false;
  const QChar second = id[1];
  if (second >= u'0' && second <= u'9') return id != QStringLiteral("50");
  return id[0] == u'9' && ((second >= u'A' && second <= u'Z') || (second >= u'a' && second <= u'z'));
}

DplFontDownload::DplFontDownload(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent)
    : RowDownloadFlow(std::move(hooks), env, parent) {}

DplFontDownload::~DplFontDownload() { EndSteps(); }

void DplFontDownload::DownloadFontByStandard(const DplFontRequest& request, IDownloadControls& controls) {
  // An emptied path ends the click before anything else: a running transfer goes on.
  if (request.path.isEmpty()) return;
  StartSteps(Download(request, &controls), [this](std::exception_ptr error) {
    if (error) TellStepError(error);
  });
}

Steps DplFontDownload::Download(DplFontRequest request, IDownloadControls* controls) {
  // The ID goes into the command as typed; a press that stops the running
  // transfer sends no font and checks nothing.
  if (controls->Caption() != RunningCaption() && !IsDplFontId(request.fontId)) {
    prompts_->Show(core::Notice::Error(QStringLiteral("Lang_Err_DplFontId"), {request.fontId}));
    co_return;
  }
  QString openError;
  if (!port_->Open(openError)) co_return;
  if (controls->Caption() == RunningCaption()) {
    Stop(*controls);
    co_return;
  }
  PortCloser closer(*port_);
  if (RefuseEmptyFile(request.path, *prompts_)) co_return;
  controls->SetCaption(RunningCaption());
  // The font ID and the stem go into the command as they are.
  const QString storedName = request.fontId + core::NameUpper(QFileInfo(request.path).completeBaseName());
  if (const char* refusal = printer::RefusedNameKey({storedName})) {
    controls->SetCaption(IdleCaption());
    TellError(refusal);
    co_return;
  }
  QFile file(request.path);
  if (!file.open(QIODevice::ReadOnly)) {
    TellError("_Err_FileNotExist");
    co_return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  // The room of the printer on the port now, not of one asked before a change of port or model.
  if (!ReadCapacityFirst()) co_return;
  if (bytes.size() > transfer_.MaxDownloadSize) {
    prompts_->Show(core::Notice::ErrorTitled(QStringLiteral("_MSG_Title_Warn"), QStringLiteral("_E_MRS")));
    co_return;
  }
  const TransferSlot slot(transfer_, QStringLiteral("dpl_font"));
  if (!slot.Held()) {
    TellError("FormDownloadFont_ErrIO");
    co_return;
  }
  transfer_.DownloadBuffer = BuildDplFontCommand(request.codes, request.fontId, request.path, bytes);
  transfer_.DownloadSize = static_cast<std::int32_t>(transfer_.DownloadBuffer.size());
  transfer_.ResetBlocks(kDplFontPieceSize);
  const int maximum = transfer_.DownloadBlockCount * transfer_.DownloadBlockKb;
  controls->SetProgressMax(maximum);
  controls->ShowProgress(0, ProgressInfoText(texts_, 0, maximum));

  bool written = false;
  for (Steps send = SendPieces(controls, &written); send.Resume();) co_yield send.Pause();
  if (!written) {
    // A font the printer did not receive whole is not a success.
    TellError("_Err_WriteData");
    co_return;
  }
  // The font is in the printer: a line that fails under the capacity read
  // before the list leaves the list unasked, and the success stands.
  if (ReadCapacityFirst() && hooks_.refreshList) hooks_.refreshList(QByteArrayLiteral("fonts"));
  closer.CloseNow();
  controls->SetCaption(IdleCaption());
  controls->HideProgress();
  succeeded_ = true;
  prompts_->Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess")));
}

Steps DplFontDownload::SendPieces(IDownloadControls* controls, bool* written) {
  *written = false;
  const int maximum = transfer_.DownloadBlockCount * transfer_.DownloadBlockKb;
  while (transfer_.DownloadBlockIndex < transfer_.DownloadBlockCount) {
    co_yield kDplFontTickMs;
    const std::int32_t offset = transfer_.DownloadBytesSent;
    const std::int32_t size = std::min(kDplFontPieceSize, transfer_.DownloadSize - offset);
    // Counted once the printer has taken it.
    std::int32_t status = -1;
    for (Steps send = SendPiece(*port_, transfer_.DownloadBuffer.mid(offset, size), &status, 0); send.Resume();)
      co_yield send.Pause();
    if (status != 0) co_return;
    transfer_.DownloadBlockIndex += 1;
    transfer_.DownloadBytesSent += size;
    const int done = transfer_.DownloadBlockIndex * transfer_.DownloadBlockKb;
    controls->ShowProgress(done, ProgressInfoText(texts_, done, maximum));
    co_yield kDplFontPieceGapMs;
  }
  *written = true;
}

}  // namespace downloads
