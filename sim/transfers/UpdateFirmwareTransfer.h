#pragma once
// update_firmware: the "do" line goes on with the file name, "," the size and
// "," without a line end; the printer answers the header ("OK") before any
// data comes, then takes that many raw bytes (they may hold anything, an end
// marker too) and the end marker after them. Called under the receiver's lock.
#include <QByteArray>
#include <QList>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

class UpdateFirmwareTransfer {
 public:
  explicit UpdateFirmwareTransfer(TransferState& state) : state_(state) {}

  // Claims the line (it ends at lineEnd) with the header after it; an
  // answered header claims the raw bytes that follow.
  Match RecognizeHeader(const QByteArray& buffer, qsizetype lineEnd, SimFrame& frame, qsizetype& consumed);
  Match RecognizeData(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  QList<QByteArray> OnHeader(const SimFrame& frame);
  void OnData(const SimFrame& frame);
  // The end marker came after the data of file: records a length other than announced.
  void CheckLength(const ReceivedFile& file);

 private:
  TransferState& state_;
};

}  // namespace sim
