#pragma once
// Block transfers: a start command ("download" or "font_download_quick")
// answered "OK", then packets of a magic, the block index, the data length,
// the block padded to its size and a 16-bit byte sum, each answered by a
// 12-byte acknowledgement; a short block ends the file. Called under the
// receiver's lock.
#include <QByteArray>
#include <QList>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

class BlockTransfer {
 public:
  explicit BlockTransfer(TransferState& state) : state_(state) {}

  // Block size of the starts that do not name one (default 1024).
  void SetDefaultBlockSize(int bytes) { defaultBlockSize_ = bytes; }

  // Claims a whole block packet while blocks are due.
  Match Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const;
  QList<QByteArray> OnStart(const SimFrame& frame);
  QList<QByteArray> OnBlock(const SimFrame& frame);
  // A command came where a block was due: a file of whole blocks ends there.
  void EndByCommand();

 private:
  // Why the packet is refused; empty when it is sound.
  QString Problem(const QByteArray& packet, const ReceivedFile& file) const;
  QList<QByteArray> Acknowledge(const QByteArray& packet, std::uint32_t index) const;

  // A refusal the faults ask for this send of the block; counts the sends.
  bool RefuseThisSend(std::uint32_t index);

  TransferState& state_;
  std::int64_t refusedIndex_ = -1;
  int refusedSends_ = 0;
  int fontLibraryStarts_ = 0;
  int defaultBlockSize_ = 1024;
  int blockSize_ = 1024;
  char blockPad_ = 0;
};

}  // namespace sim
