#include "downloads/ChunkAnswers.h"

#include "downloads/ChunkFrame.h"

namespace downloads {

namespace {

// Longer than a duplicate answer takes to follow the first.
constexpr int kTrailLookMs = 30;

}  // namespace

Steps ChunkAnswers::ClearBeforeChunk(bool* ok) {
  QByteArray dropped;
  bool quiet = false;
  for (Steps clear = ClearStaleInput(port_, &dropped, &quiet); clear.Resume();) co_yield clear.Pause();
  *ok = quiet && !HoldsMissedRefusal(dropped, last_);
}

void ChunkAnswers::Took(const std::uint8_t* ack) {
  last_ = QByteArray(reinterpret_cast<const char*>(ack), kChunkAckSize);
}

Steps ChunkAnswers::CheckTrail(bool* clean) {
  co_yield kTrailLookMs;
  for (Steps clear = ClearBeforeChunk(clean); clear.Resume();) co_yield clear.Pause();
}

}  // namespace downloads
