#include "downloads/ChunkAnswers.h"

#include "downloads/ChunkFrame.h"

namespace downloads {

namespace {

// Longer than a duplicate answer takes to follow the first.
constexpr int kTrailLookMs = 30;

}  // namespace

bool ChunkAnswers::ClearBeforeChunk() {
  QByteArray dropped;
  return port_.ClearStaleInput(&dropped) && !HoldsMissedRefusal(dropped, last_);
}

void ChunkAnswers::Took(const std::uint8_t* ack) {
  last_ = QByteArray(reinterpret_cast<const char*>(ack), kChunkAckSize);
}

Steps ChunkAnswers::CheckTrail(bool* clean) {
  co_yield kTrailLookMs;
  *clean = ClearBeforeChunk();
}

}  // namespace downloads
