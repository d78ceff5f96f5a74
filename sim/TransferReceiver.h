#pragma once
// The simulated printer's side of the file and firmware transfers: block
// packets, framed chunks with the OTA hand-over and the chunk-size answer,
// update_firmware and the DFU boot loader, each in a file of its own under
// transfers/. It reassembles every file it receives and checks every sum, CRC
// and length with its own code (it shares none with the program).
//
// One printer receives one file at a time; the state is the printer's, shared
// by its connections. Thread-safe: tests read results and switch faults while
// the server thread feeds it.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "FrameDecoder.h"
#include "SimFrame.h"
#include "transfers/BlockTransfer.h"
#include "transfers/ChunkTransfer.h"
#include "transfers/DfuTransfer.h"
#include "transfers/ReceivedFile.h"
#include "transfers/ScreenInstall.h"
#include "transfers/TransferChecksums.h"
#include "transfers/TransferFaults.h"
#include "transfers/TransferState.h"
#include "transfers/UpdateFirmwareTransfer.h"

namespace sim {

class TransferReceiver {
 public:
  TransferReceiver();
  TransferReceiver(const TransferReceiver&) = delete;
  TransferReceiver& operator=(const TransferReceiver&) = delete;

  void SetFaults(const TransferFaults& faults);
  TransferFaults Faults() const;
  // The chunk size the printer states when asked "pack_length" (default 64 KiB).
  void SetPackLength(std::uint32_t bytes);
  // Block size of the starts that do not name one (default 1024).
  void SetDefaultBlockSize(int bytes);

  // The two-stage downloads: how the printer reports its install, and what it installed.
  void SetInstallSetup(const InstallSetup& setup);
  QList<Installation> Installations() const;
  QList<QByteArray> ErasedLogos() const;

  // Files received so far, oldest first; the last of a method; errors seen.
  QList<ReceivedFile> Files() const;
  std::optional<ReceivedFile> Last(const QByteArray& method) const;
  QStringList Errors() const;
  bool InUpdateMode() const;
  // Waits (bounded) until a complete file of the method was received.
  bool WaitForComplete(const QByteArray& method, int timeoutMs) const;
  void Clear();

  // --- used by the frame recognizer and the handlers ---
  // Claims the transfer frames at the start of the buffer (FrameRecognizer contract).
  Match Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  // The answers to a frame the recognizer claimed or to a start command;
  // `restartMs` is set when the printer restarts (drops the connection).
  QList<QByteArray> Handle(const SimFrame& frame, int* restartMs);
  QByteArray PackLengthAnswer() const;
  QByteArray LogoCapacityAnswer() const;
  // The install reports planned since the last call, each with its delay;
  // the stream they became instead; whether a finishing command reset the
  // connection. Each is handed out once.
  QList<DelayedWrite> TakeInstallReports();
  std::optional<SimStream> TakeInstallStream();
  bool TakeConnectionReset();
  // The complete files kept under a kind and name not handed out before.
  QList<ReceivedFile> TakeStored();
  // A connection went away: a raw run it left unfinished is given up (the
  // next connection starts with commands); the update mode stays unless the
  // printer took chunks in it.
  void ConnectionClosed();
  // Copies the pieces taken before the last answers into their files; the
  // server calls it once the answers are out. Every other call does it first.
  void Settle();

 private:
  // The receiver's lock, with the pieces settled: whoever looks at the state
  // next finds every piece the printer answered in its file.
  std::unique_lock<std::mutex> Lock() const;
  Match RecognizeEndMarker(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const;
  Match RecognizeLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  QList<QByteArray> HandleCommand(const SimFrame& frame, int* restartMs);
  QList<QByteArray> HandlePiece(const SimFrame& frame);
  void OnEnd();
  void OnReset();
  QByteArray OnFileInfo(const QByteArray& text);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable TransferState state_;  // settling pieces under a const look changes nothing one sees
  BlockTransfer blocks_{state_};
  ChunkTransfer chunks_{state_};
  UpdateFirmwareTransfer updateFirmware_{state_};
  DfuTransfer dfu_{state_};
  ScreenInstall screen_{state_};
};

}  // namespace sim
