/*
 * Sends a font file to the printer chunk by chunk from a single coroutine, whose counters are
 * members of the object. The whole file is read into memory, the chunk size is agreed, and each
 * chunk must be acknowledged before the next goes out. The chunk size has to be known before the
 * chunk count and the offsets are worked out. After the last acknowledgement the printer is reset
 * and success is shown.
 */
#include "downloads/InnerFontDownload.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

#include "downloads/ChunkFrame.h"
#include "downloads/EmptyFile.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

constexpr int kAckReadTries = 5;
constexpr int kAckReadIntervalMs = 150;
constexpr int kAckSettleMs = 50;
constexpr int kAckRetryPauseMs = 100;
constexpr int kResetSettleMs = 10;

int KbOf(int bytes) { return TransferState::BlockCountFor(bytes, 1024); }

}  // namespace

InnerFontDownload::InnerFontDownload(const DownloadEnv& env, QObject* parent)
    : StepFlow(env, parent) {}

// The coroutine uses members of this class, so it is ended here, before they are destroyed; by the
// time the base destructor runs they are gone.
InnerFontDownload::~InnerFontDownload() { EndSteps(); }

void InnerFontDownload::Button47Click(const QString& path, IDownloadControls& controls) {
  StartSteps(Download(path, &controls), [this](std::exception_ptr error) {
    if (error) TellStepError(error);
  });
}

// This does not stop the coroutine. The caller must co_return afterwards with accepted still
// false, which makes Download end as well.
void InnerFontDownload::Fail() {
  port_->Close();
  prompts_->Show(core::Notice::Error(QStringLiteral("FormDownloadFont_ErrIO")));
}

// The path is a copy because the coroutine runs on after the click handler has returned. The
// controls are only pointed to and must outlive the transfer.
Steps InnerFontDownload::Download(QString path, IDownloadControls* controls) {
  if (controls->Caption() == Text("FormDownloadFont_btnDownloadCancel")) {
    controls->SetCaption(Text("FormDownloadFont_btnDownload"));
    port_->Close();
    co_return;
  }
  if (!QFile::exists(path)) {
    prompts_->Show(core::Notice::Error(QStringLiteral("_Err_FileNotExist")));
    co_return;
  }
  if (RefuseEmptyFile(path, *prompts_)) co_return;
  // The sizes and offsets below are 32-bit figures: a larger file would wrap
  // them and end in the success box after sending next to nothing.
  if (RefuseFileBeyond32Bits(path, *prompts_)) co_return;
  // Taken before the port: a transfer running elsewhere keeps its port.
  const TransferSlot slot(transfer_, QStringLiteral("inner_font"));
  if (!slot.Held()) {
    prompts_->Show(core::Notice::Error(QStringLiteral("FormDownloadFont_ErrIO")));
    co_return;
  }
  QString openError;
  if (!port_->Open(openError)) co_return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    port_->Close();
    prompts_->Show(core::Notice::Error(QStringLiteral("_Err_FileNotExist")));
    co_return;
  }
  InnerFontData = file.readAll();
  InnerFontSize = static_cast<int>(InnerFontData.size());
  port_->DrainInput();
  for (Steps ask = ReadChunkSize(); ask.Resume();) co_yield ask.Pause();
  InnerFontIndex = InnerFontSent = InnerFontKbSent = 0;
  InnerFontSizeKb = KbOf(InnerFontSize);
  InnerFontCount = TransferState::BlockCountFor(InnerFontSize, InnerFontChunkSize);
  controls->SetCaption(Text("FormDownloadFont_btnDownloadCancel"));
  controls->SetProgressMax(InnerFontCount);
  // Every tick sends a chunk before it counts, so an empty file still sends its empty one.
  do {
    bool accepted = false;
    for (Steps send = SendChunk(controls, &accepted); send.Resume();) co_yield send.Pause();
    if (!accepted) co_return;
  } while (InnerFontIndex < InnerFontCount);
  // The status of the reset is not looked at: every chunk has been acknowledged by now, so the
  // success box does not depend on it.
  std::int32_t reset = 0;
  for (Steps send = SendWithoutWaiting(
           *port_, printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_reset_printer), &reset);
       send.Resume();)
    co_yield send.Pause();
  co_yield kResetSettleMs;
  port_->Close();
  controls->SetCaption(Text("FormDownloadFont_btnDownload"));
  succeeded_ = true;
  prompts_->Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess")));
}

Steps InnerFontDownload::ReadChunkSize() {
  // Set before asking, so that a usable size is in force even if the question yields none.
  InnerFontChunkSize = kInnerFontDefaultChunkSize;
  bool sent = false;
  for (Steps ask = AskStatedChunkSize(*port_, kInnerFontDefaultChunkSize, &InnerFontChunkSize, &sent); ask.Resume();)
    co_yield ask.Pause();
}

Steps InnerFontDownload::SendChunk(IDownloadControls* controls, bool* accepted) {
  *accepted = false;
  co_yield kInnerFontTickMs;
  // For 10000 bytes in chunks of 4096, the third chunk starts at 8192 and has min(4096, 1808) =
  // 1808 bytes. The lower bound of 0 keeps the size from going negative once InnerFontSent has
  // passed the end.
  const int size = std::max(0, std::min(InnerFontChunkSize, InnerFontSize - InnerFontSent));
  InnerFontKbSent += KbOf(size);
  // Index and InnerFontSent advance together, so this offset matches the bytes already sent.
  const auto offset = static_cast<std::uint32_t>(InnerFontIndex) * static_cast<std::uint32_t>(InnerFontChunkSize);
  const QByteArray chunk =
      BuildFramedChunk(BuildChunkLine(printer::CmdName_font_download), offset, InnerFontData.mid(offset, size));
  bool sent = false;
  for (Steps send = ClearAndSend(*port_, chunk, &sent); send.Resume();) co_yield send.Pause();
  if (!sent) {
    Fail();
    co_return;
  }
  // Advances by the full chunk size even after a short chunk: the 10000-byte file ends at 12288.
  // The KB figure is the one that follows the real sizes.
  InnerFontSent += InnerFontChunkSize;
  InnerFontIndex += 1;
  // Progress moves before the acknowledgement is read, so a chunk that is then refused has already
  // been counted.
  controls->ShowProgress(InnerFontIndex, ProgressInfoText(texts_, InnerFontKbSent, InnerFontSizeKb));
  co_yield kAckSettleMs;
  std::uint8_t ack[kChunkAckSize] = {};
  int got = 0;
  for (Steps read = ReadAck(ack, &got); read.Resume();) co_yield read.Pause();
  // The verdict counts whatever status the reads reported.
  if (got != kChunkAckSize || !ChunkAckAccepted(ack)) {
    Fail();
    co_return;
  }
  *accepted = true;
}

Steps InnerFontDownload::ReadAck(std::uint8_t* ack, int* got) {
  *got = 0;
  // Each attempt asks only for the missing bytes and stores them behind those already held, so an
  // acknowledgement arriving in pieces is put together. When the attempts run out, got stays short
  // and SendChunk fails the transfer.
  for (int attempt = 0; attempt < kInnerFontAckAttempts && *got < kChunkAckSize; ++attempt) {
    int more = 0;
    std::int32_t status = 0;
    for (Steps read = ReadTimed(*port_, ack + *got, kChunkAckSize - *got, kAckReadTries, kAckReadIntervalMs, false,
                                &more, &status);
         read.Resume();)
      co_yield read.Pause();
    *got += more;
    if (*got < kChunkAckSize) co_yield kAckRetryPauseMs;
  }
}

}  // namespace downloads
