#include "downloads/FileDownloadFlow.h"

#include <QFile>
#include <QFileInfo>

#include "core/ImageConvert.h"
#include "core/MonoRaster.h"
#include "downloads/ChunkFrame.h"
#include "downloads/EmptyFile.h"
#include "downloads/PacketSizeQuery.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Session.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

constexpr int kStartReadTries = 2;
constexpr int kStartReadIntervalMs = 100;
constexpr int kFileInfoAnswerSize = 3;

bool StartsWithOk(const std::uint8_t* bytes, int got) { return got >= 2 && bytes[0] == 'O' && bytes[1] == 'K'; }

}  // namespace

FileDownloadFlow::FileDownloadFlow(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent)
    : RowDownloadFlow(std::move(hooks), env, parent) {}

FileDownloadFlow::~FileDownloadFlow() { EndSteps(); }

void FileDownloadFlow::btnDLFileClick(const FileDownloadRequest& request, IDownloadControls& controls) {
  if (timer_.Running() && controls.Caption() != RunningCaption()) return;  // another kind's transfer owns the port
  // An emptied path ends the click before the stop test: the running transfer goes on.
  if (timer_.Running() && request.path.isEmpty()) return;
  // However the click's work ends (sent, refused, failed, stopped), the button
  // is idle again: its next press starts a download and never stops one that
  // is over.
  StartSteps(Download(request, &controls), [this, button = &controls](std::exception_ptr error) {
    sender_.reset();
    button->SetCaption(IdleCaption());
    if (error) TellStepError(error);
  });
}

bool FileDownloadFlow::LoadFile(const FileDownloadRequest& request, QByteArray* bytes) {
  if (request.kind != filekind::bitmaps) {
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
      TellError("_Err_FileNotExist");
      return false;
    }
    if (RefuseFileBeyond32Bits(request.path, *prompts_)) return false;
    *bytes = file.readAll();
    return true;
  }
  // The converted image goes through the private temporary file, which is
  // the one removed afterwards.
  const core::MonoRaster raster =
      core::ConvertImageToMonoRaster(*prompts_, request.path, request.imageScale, request.imageLimits);
  if (raster.IsNull()) return false;
  const QString temp = core::ChangedBmpFile();
  QFile file(temp);
  *bytes = core::EncodeMonoBmp(raster);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
  file.close();
  QFile::remove(temp);
  if (!written) TellError("_E_IC");
  return written;
}

Steps FileDownloadFlow::Download(FileDownloadRequest request, IDownloadControls* controls) {
  QString openError;
  if (!port_->Open(openError)) co_return;
  // Every early end below closes the port it opened; a stop closes it itself.
  PortCloser closer(*port_);
  if (request.path.isEmpty()) co_return;
  if (controls->Caption() == RunningCaption()) {
    closer.Release();
    Stop(*controls);
    co_return;
  }
  request.names.protocolMode = printer::CurrentSession().ProtocolMode();
  const DownloadNames names = NamesForKind(request.kind, request.path, request.names);
  controls->SetCaption(RunningCaption());
  if (!QFileInfo::exists(request.path)) {
    controls->SetCaption(IdleCaption());
    TellError("_Err_FileNotExist");
    co_return;
  }
  if (RefuseEmptyFile(request.path, *prompts_)) {
    controls->SetCaption(IdleCaption());
    co_return;
  }
  if (const char* refusal = printer::RefusedNameKey({names.stored, names.announced})) {
    controls->SetCaption(IdleCaption());
    TellError(refusal);
    co_return;
  }
  port_->DrainInput();
  QByteArray bytes;
  if (!LoadFile(request, &bytes)) co_return;
  if (!ReadCapacityFirst()) co_return;
  if (bytes.size() > transfer_.MaxDownloadSize) {
    prompts_->Show(core::Notice::ErrorTitled(QStringLiteral("_MSG_Title_Warn"), QStringLiteral("_E_MRS")));
    co_return;
  }
  transfer_.DownloadBuffer = bytes;
  transfer_.DownloadSize = static_cast<std::int32_t>(bytes.size());
  transfer_.DownloadFileName = names.announced;

  bool started = false;
  const bool binary = request.names.protocolMode == 1;
  for (Steps start = binary ? StartBinary(request, names, &started) : StartText(request, names, &started);
       start.Resume();)
    co_yield start.Pause();
  if (!started) {
    TellError("FormDownloadFont_ErrIO");
    co_return;
  }
  closer.Release();  // from here the sender closes the port

  BlockSenderOptions options;
  options.blockSize = transfer_.DownloadBlockSize;
  options.form = binary ? PacketForm::FramedChunk : PacketForm::Block;
  options.progressTotal = ProgressTotal::SizeKb;
  BlockSenderHost host;
  host.showProgress = [controls](int position, const QString& text) { controls->ShowProgress(position, text); };
  host.refresh = [this, kind = request.kind, controls] {
    port_->DrainInput();
    // Pictures and templates read the free space before their list; the others
    // after it. A line that failed under the first question is asked nothing more.
    const bool capacityFirst = kind == filekind::bitmaps || kind == filekind::labels || kind == filekind::autoform;
    if (capacityFirst && !ReadCapacityFirst()) return controls->HideProgress();
    const bool lineHeld = !hooks_.refreshList || hooks_.refreshList(kind);
    if (!capacityFirst && lineHeld) ReadCapacity();
    controls->HideProgress();
  };
  host.finishedIdle = [this, controls] { controls->SetCaption(IdleCaption()); };
  sender_ = std::make_unique<BlockSender>(*port_, transfer_, options, host, texts_);
  sender_->Prepare();
  controls->SetProgressMax(transfer_.DownloadBlockCount * transfer_.DownloadBlockKb);
  for (Steps send = sender_->Run(); send.Resume();) co_yield send.Pause();
  if (sender_->EndNotice()) prompts_->Show(*sender_->EndNotice());
  succeeded_ = sender_->Result() == BlockSender::Outcome::Succeeded;
}

Steps FileDownloadFlow::StartBinary(const FileDownloadRequest& request, const DownloadNames& names, bool* ok) {
  *ok = false;
  bool sent = false;
  for (Steps ask = AskStatedChunkSize(*port_, kSmallPacketSize, &transfer_.DownloadBlockSize, &sent); ask.Resume();)
    co_yield ask.Pause();
  if (!sent) co_return;

  const QString info = FileInfoText(request.kind, transfer_.DownloadSize, names.announced);
  const QByteArray line = printer::BuildCommandLine(printer::CmdVerbSetVal, printer::CmdName_file_info,
                                                    {printer::QuoteValue(platform::ToAnsi(info))});
  if (line.isEmpty()) co_return;
  for (Steps send = ClearAndSend(*port_, line, &sent); send.Resume();) co_yield send.Pause();
  if (!sent) co_return;
  co_yield ReplyWait(*port_, QString());
  std::uint8_t answer[kFileInfoAnswerSize] = {};
  int got = 0;
  if (port_->ReadAvailable(answer, kFileInfoAnswerSize, got) != 0) co_return;
  *ok = got == kFileInfoAnswerSize && StartsWithOk(answer, got);
}

Steps FileDownloadFlow::StartText(const FileDownloadRequest& request, const DownloadNames& names, bool* ok) {
  *ok = false;
  transfer_.DownloadBlockSize = ReadDownloadPacketSize(*request.model);
  const QByteArray kindWord = '"' + request.kind + '"';
  const QByteArray line = printer::BuildDoCmdArgValue(printer::CmdName_download, kindWord,
                                                      platform::ToAnsi(names.stored));
  if (line.isEmpty()) co_return;
  bool sent = false;
  for (Steps send = ClearAndSend(*port_, line, &sent); send.Resume();) co_yield send.Pause();
  if (!sent) co_return;
  co_yield ReplyWait(*port_, QStringLiteral("DL"));
  std::uint8_t answer[2] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(*port_, answer, 2, kStartReadTries, kStartReadIntervalMs, false, &got, &status);
       read.Resume();)
    co_yield read.Pause();
  *ok = got == 2 && StartsWithOk(answer, got);
}

}  // namespace downloads
