#include "downloads/FirmwareSender.h"

#include <algorithm>

#include "catalog/ModelProfile.h"
#include "downloads/ChunkFrame.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Session.h"

namespace downloads {

namespace {

constexpr int kAckTries = 5;
constexpr int kAckIntervalMs = 150;
constexpr int kAckRetryRounds = 5;
constexpr int kFixedPacketPauseMs = 500;
constexpr int kProgressStepMs = 50;

// The update failed; the printer wants restarting.
core::Notice UpdateFailedNotice() {
  return core::Notice::Plain(QStringLiteral("msgUF")).ThenLiteral(QStringLiteral("\r\n")).Then(QStringLiteral("msgRP"));
}

}  // namespace

FirmwareMethod ChooseFirmwareMethod(const catalog::ModelProfile& model) {
  if (model.Files().dfuType1) return FirmwareMethod::DfuType1;
  if (printer::CurrentSession().ProtocolMode() == 1 || model.Files().otaFramedFirmware) return FirmwareMethod::Framed;
  return FirmwareMethod::UpdateFirmware;
}

bool NeedsFirmwareVersionCheck(const catalog::ModelProfile& model) { return model.Files().firmwareVersionCheck; }

bool RetriesFirmwareAck(const catalog::ModelProfile& model) { return model.Files().firmwareAckRetry; }

QByteArray BuildUpdateFirmwareHeader(const QString& fileName, qint64 size) {
  QByteArray header = printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_update_firmware);
  for (const QChar c : fileName) header += static_cast<char>(c.unicode() & 0xFF);
  header += ',' + QByteArray::number(size) + ',';
  return header;
}

FirmwareSender::FirmwareSender(ITransferPort& port, TransferState& vars, FirmwareMethod method, FirmwareRun& run,
                               FirmwareSenderHost host, std::function<bool()> terminated, TextLookup texts)
    : port_(port),
      vars_(vars),
      method_(method),
      run_(run),
      host_(std::move(host)),
      terminated_(std::move(terminated)),
      texts_(std::move(texts)) {}

bool FirmwareSender::StopAsked() const { return run_.DfuCancelRequest != 0 || (terminated_ && terminated_()); }

// The chunks the printer has taken of a stream: every byte sent but those
// that may still be on their way (the window's bound, never less than what is).
std::int32_t FirmwareSender::ChunksTaken() const {
  const std::int64_t taken = static_cast<std::int64_t>(vars_.DownloadBytesSent) - window_.Bound();
  if (taken >= vars_.DownloadSize) return vars_.DownloadBlockCount;
  return static_cast<std::int32_t>(std::max<std::int64_t>(taken, 0) / std::max(vars_.DownloadBlockSize, 1));
}

QByteArray FirmwareSender::FramedPacket(qint64 offset) const {
  const qint64 length = std::min<qint64>(vars_.DownloadSize - offset, vars_.DownloadBlockSize);
  return BuildFramedChunk(BuildChunkLine(printer::CmdName_ota), static_cast<std::uint32_t>(offset),
                          TransferState::Piece(vars_.DownloadBuffer, offset, length));
}

Steps FirmwareSender::Run() {
  PortCloser closer(port_);
  window_ = StreamWindow();
  PacketAhead packets([this](qint64 offset) { return FramedPacket(offset); });
  for (std::int32_t next = vars_.DownloadBlockIndex; next < vars_.DownloadBlockCount; ++next) {
    if (StopAsked()) {
      if (host_.idleCaption) host_.idleCaption();
      co_return;
    }
    const std::int32_t offset = vars_.DownloadBytesSent;
    const qsizetype length = std::clamp<qsizetype>(vars_.DownloadSize - offset, 0, vars_.DownloadBlockSize);
    bool ok = false;
    for (Steps send = SendChunk(packets, offset, length, &ok); send.Resume();) co_yield send.Pause();
    if (!ok) {
      closer.CloseNow();
      Fail();
      co_return;
    }
    vars_.DownloadBytesSent += static_cast<std::int32_t>(length);
    // The progress counts what the printer has: an acknowledged chunk, or the
    // part of the stream no longer on its way.
    vars_.DownloadBlockIndex = method_ == FirmwareMethod::Framed ? next + 1 : ChunksTaken();
  }
  run_.AllHandedOver = true;
  bool clean = true;
  if (method_ == FirmwareMethod::Framed && !run_.FixedPacketSize) {
    for (Steps trail = answers_.CheckTrail(&clean); trail.Resume();) co_yield trail.Pause();
  }
  // The end marker only follows when every chunk was accepted. A stream's
  // success waits until the printer has taken all of it; acknowledged chunks
  // have said so already.
  std::int32_t status = -1;
  const int endInFlight = method_ == FirmwareMethod::Framed ? static_cast<int>(kFirmwareEndMarker.size()) : 0;
  if (clean)
    for (Steps send = SendPiece(port_, kFirmwareEndMarker, &status, endInFlight); send.Resume();)
      co_yield send.Pause();
  if (status != 0) {
    closer.CloseNow();
    Fail();
    co_return;
  }
  vars_.DownloadBlockIndex = vars_.DownloadBlockCount;
  closer.CloseNow();
  run_.SenderSucceeded = true;
  const QString restart =
      printer::CurrentSession().ProtocolMode() == 1 ? QStringLiteral("msgSRP") : QStringLiteral("msgARP");
  if (host_.tell)
    host_.tell(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("msgUS"))
                   .ThenLiteral(QStringLiteral("\r\n"))
                   .Then(restart));
  if (host_.hideProgress) host_.hideProgress();
  if (host_.idleCaption) host_.idleCaption();
}

Steps FirmwareSender::SendChunk(PacketAhead& packets, std::int32_t offset, qsizetype length, bool* ok) {
  *ok = false;
  std::int32_t status = -1;
  if (method_ != FirmwareMethod::Framed) {
    // A stream: the next chunks follow while these are still on their way.
    // The piece is a view of the file, not a copy; the shared array keeps the
    // bytes alive whatever becomes of the state's buffer meanwhile.
    const QByteArray file = vars_.DownloadBuffer;
    const QByteArrayView bytes = TransferState::Piece(file, offset, length);
    const QByteArray piece = QByteArray::fromRawData(bytes.data(), bytes.size());
    for (Steps send = SendPiece(port_, piece, &status, window_); send.Resume();) co_yield send.Pause();
    *ok = status == 0;
    co_return;
  }
  const QByteArray packet = packets.Take(offset);
  const qint64 next = static_cast<qint64>(offset) + length;
  auto buildNext = [this, &packets, next] {
    if (next < vars_.DownloadSize) packets.Prepare(next);
  };
  // The acknowledgement read next must be this chunk's, not a duplicate of the last one's.
  bool clear = false;
  for (Steps drop = answers_.ClearBeforeChunk(&clear); drop.Resume();) co_yield drop.Pause();
  if (clear)
    for (Steps send = SendWhile(port_, packet, &status, buildNext); send.Resume();) co_yield send.Pause();
  if (status != 0) co_return;
  if (run_.FixedPacketSize) {
    co_yield kFixedPacketPauseMs;
    *ok = true;
    co_return;
  }
  for (Steps read = ReadAck(static_cast<std::uint32_t>(offset), ok); read.Resume();) co_yield read.Pause();
}

Steps FirmwareSender::ReadAck(std::uint32_t offset, bool* ok) {
  std::uint8_t ack[kChunkAckSize] = {};
  std::int32_t status = 0;
  bool got = false;
  auto readOne = [this, &status](std::uint8_t* into, bool* whole) { return ReadOneAck(into, whole, &status); };
  for (Steps read = answers_.ReadOwnAnswer(offset, readOne, ack, &got); read.Resume();) co_yield read.Pause();
  *ok = got && status == 0 && ChunkAckAccepted(ack);
}

Steps FirmwareSender::ReadOneAck(std::uint8_t* ack, bool* whole, std::int32_t* status) {
  int got = 0;
  const int rounds = run_.AckRetry ? kAckRetryRounds : 1;
  for (int round = 0; round < rounds && got == 0; ++round) {
    for (Steps read = ReadTimed(port_, ack, kChunkAckSize, kAckTries, kAckIntervalMs, true, &got, status);
         read.Resume();)
      co_yield read.Pause();
  }
  *whole = got == kChunkAckSize;
}

void FirmwareSender::Fail() {
  run_.SenderFailed = true;
  if (host_.tell) host_.tell(UpdateFailedNotice());
  if (host_.idleCaption) host_.idleCaption();
}

Steps FirmwareProgress(TransferState& vars, FirmwareRun& run, int barMaximum, FirmwareProgressView view,
                       TextLookup texts, core::Prompts& prompts) {
  auto show = [&] {
    const int position = vars.DownloadBlockIndex * vars.DownloadBlockKb;
    if (view.show) view.show(position, ProgressInfoText(texts, position, barMaximum));
  };
  while (vars.DownloadBlockIndex < vars.DownloadBlockCount && !run.SenderSucceeded) {
    if (run.SenderFailed) co_return;
    if (run.DfuCancelRequest != 0 && !run.AllHandedOver) {
      prompts.Show(UpdateFailedNotice());
      if (view.stopped) view.stopped();
      co_return;
    }
    show();
    co_yield kProgressStepMs;
  }
  show();
}

}  // namespace downloads
