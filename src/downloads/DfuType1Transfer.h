#pragma once
// The DFU type-1 firmware transfer: the do line "dfu", the file's first 76
// bytes (the head) answered by one byte, the rest in 1024-byte chunks without
// answers, then one result byte (0 = success) and, after success, the do line
// "reset_printer".
//
// Every end leaves the port closed, and every failure after the port was opened
// (the dfu line not written, no answer to the head, a file shorter than its
// head, a body chunk not written, no or a bad result byte) shows the failure
// text. The result is the first byte that comes after the whole body: bytes
// waiting before a chunk are dropped, so a leftover is never taken for it.
#include <QFile>
#include <QString>
#include <functional>

#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

inline constexpr int kDfuHeadSize = 76;
inline constexpr int kDfuChunkSize = 1024;

class DfuType1Transfer {
 public:
  enum class Outcome { NotStarted, Succeeded, Failed, Stopped };

  // Holds the slot of Transfer while it runs.
  DfuType1Transfer(ITransferPort& port, TransferState& transfer, QString fileName, TransferEvents events,
                   FirmwareOpInfo opInfo, std::function<bool()> terminated, TextLookup texts);

  Steps Execute();
  Outcome Result() const { return outcome_; }

 private:
  Steps Transfer(QFile& file, bool* stopped);
  Steps SendBodyChunk(QByteArray data, bool first, bool last, StreamWindow& window, bool* sent);
  Steps PollResult(bool* ok, bool* stopped);
  QString ResultText(bool ok, bool restarted = true) const;
  bool Terminated() const { return terminated_ && terminated_(); }

  ITransferPort& port_;
  TransferState& transfer_;
  QString fileName_;
  EventSink events_;
  std::function<bool()> terminated_;
  TextLookup texts_;
  Outcome outcome_ = Outcome::NotStarted;
  bool failureShown_ = false;  // the failure already has a text of its own
  qint64 fileSize_ = 0;
  qint64 sent_ = 0;
};

}  // namespace downloads
