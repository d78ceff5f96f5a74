#pragma once
// The acknowledgements of one chunk transfer, kept one to one with the chunks.
// Before each chunk the input left over is dropped, so the next answer read is
// that chunk's. A duplicate that comes late can still be read for the next
// chunk. A printer that names the chunk in its answers (bytes 3 to 6 hold the
// chunk's offset; seen once for a chunk past the first, where the answer
// before named something else) shows such a copy for
// what it is, and the chunk's own answer is read after it, whenever the copy
// came. Of a printer that does not, the copy is taken for the chunk's answer;
// the real answer is then dropped before the chunk after it, and if it was a
// refusal the transfer must stop (HoldsMissedRefusal). After the last answer
// the input is looked at once more, a moment later, for the same reason. Used
// by the OTA worker and the firmware button's framed transfer.
#include <QByteArray>
#include <cstdint>
#include <functional>

#include "downloads/Steps.h"
#include "downloads/TransferPort.h"

namespace downloads {

class ChunkAnswers {
 public:
  explicit ChunkAnswers(ITransferPort& port) : port_(port) {}

  // Before a chunk goes out: ok is false when the transfer cannot go on (the
  // printer would not stop sending, or an answer it dropped refused a chunk).
  Steps ClearBeforeChunk(bool* ok);
  // Reads one 8-byte answer into ack; whole is false when none came whole.
  using ReadOne = std::function<Steps(std::uint8_t* ack, bool* whole)>;
  // Reads the answer of the chunk at offset into ack, passing over late copies
  // of earlier chunks' answers. Got is false when none came, or when a late
  // answer refused a chunk that was taken as accepted.
  Steps ReadOwnAnswer(std::uint32_t offset, ReadOne readOne, std::uint8_t* ack, bool* got);
  // After the last chunk was accepted: the same check once the printer had a
  // moment to send what it still owed. Clean is false when it fails.
  Steps CheckTrail(bool* clean);

 private:
  bool NamesItsChunk(const QByteArray& answer, std::uint32_t offset) const;
  bool IsLateCopy(const QByteArray& answer, std::uint32_t offset) const;

  ITransferPort& port_;
  QByteArray last_;
  bool numbered_ = false;  // the printer's answers name their chunk's offset
};

}  // namespace downloads
