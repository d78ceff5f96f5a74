#pragma once
// The OTA firmware transfer: the file in "ota"-framed chunks, each answered by
// an 8-byte acknowledgement and sent again up to three times when rejected.
// Mode 1 sends the chunks at once; mode 2 first sends the "ota" line alone so
// the printer restarts into its update mode, waits twice the hand-over delay,
// reopens the port (up to 11 attempts 500 ms apart) and asks the chunk size
// again. The worker thread of TransferThreads.h runs it; tests run it directly.
//
// Each acknowledgement answers exactly one chunk: before every send what
// earlier answers left in the input is dropped, and a chunk that could not be
// written fails the transfer. Any failure (a missing or rejected
// acknowledgement, a chunk not written, a printer that does not come back or
// will not stop sending, a file that cannot be read) shows the failure text and
// leaves the port closed; success is reported only when the printer accepted
// every chunk, and the port is closed only after the last answer was read.
#include <QFile>
#include <QString>
#include <functional>

#include "downloads/ChunkAnswers.h"
#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

// The pause before the printer, restarted into its loader, is asked again.
inline constexpr int kOtaDefaultHandoverDelayMs = 6000;

struct OtaOptions {
  QString fileName;
  int mode = 2;
  int handoverDelayMs = kOtaDefaultHandoverDelayMs;
};

class OtaTransfer {
 public:
  // Holds the slot of Transfer while it runs.
  OtaTransfer(ITransferPort& port, TransferState& transfer, OtaOptions options, TransferEvents events,
              FirmwareOpInfo opInfo, std::function<bool()> terminated, TextLookup texts);

  // The whole job: checks, port, transfer, result text.
  Steps Execute();
  // The transfer on the open port: Result 1 on success, else 0; Detail is the
  // port's error text of the last failed reopen in mode 2.
  Steps OtaDownloadFile(int mode, int* result, QString* detail);
  // The printer's chunk size (bounded, a multiple of 1024, 1024 without answer).
  Steps OtaGetPackLength(int* size);

  int ChunkSize() const { return chunkSize_; }

 private:
  Steps HandOver(QString* detail, bool* reopened);
  // Sends a chunk (again while the printer refuses it) and reads its answer;
  // meanwhile runs once the chunk is with the port (the next chunk's packet).
  Steps SendChunk(QByteArray packet, std::uint32_t offset, qsizetype length, bool last, qint64* sent, bool* accepted,
                  std::function<void()> meanwhile);
  // One answer: whole is false when it did not come whole or a stop was asked.
  Steps CollectAck(bool last, std::uint8_t* ack, bool* whole);
  QString FailureText(const QString& detail) const;
  bool Terminated() const { return terminated_ && terminated_(); }

  ITransferPort& port_;
  TransferState& transfer_;
  OtaOptions options_;
  EventSink events_;
  std::function<bool()> terminated_;
  TextLookup texts_;
  ChunkAnswers answers_{port_};
  int chunkSize_ = 0;
  qint64 fileSize_ = 0;
};

}  // namespace downloads
