#pragma once
// The acknowledgements of one chunk transfer, kept one to one with the chunks.
// Before each chunk the input left over is dropped, so the next answer read is
// that chunk's. A duplicate that comes late can still be read for the next
// chunk; the real answer is then dropped before the chunk after it, and if it
// was a refusal the transfer must stop (HoldsMissedRefusal). After the last
// answer the input is looked at once more, a moment later, for the same
// reason. Used by the OTA worker and the firmware button's framed transfer.
#include <QByteArray>
#include <cstdint>

#include "downloads/Steps.h"
#include "downloads/TransferPort.h"

namespace downloads {

class ChunkAnswers {
 public:
  explicit ChunkAnswers(ITransferPort& port) : port_(port) {}

  // Before a chunk goes out: ok is false when the transfer cannot go on (the
  // printer would not stop sending, or an answer it dropped refused a chunk).
  Steps ClearBeforeChunk(bool* ok);
  // The 8-byte answer just read for the current chunk.
  void Took(const std::uint8_t* ack);
  // After the last chunk was accepted: the same check once the printer had a
  // moment to send what it still owed. Clean is false when it fails.
  Steps CheckTrail(bool* clean);

 private:
  ITransferPort& port_;
  QByteArray last_;
};

}  // namespace downloads
