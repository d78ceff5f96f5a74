#include "downloads/ChunkAnswers.h"

#include <QtEndian>

#include "downloads/ChunkFrame.h"

namespace downloads {

namespace {

// Longer than a duplicate answer takes to follow the first.
constexpr int kTrailLookMs = 30;
// A chunk whose own answer hides behind more copies than these fails.
constexpr int kMaxLateCopies = 4;

std::uint32_t NamedOffset(const QByteArray& answer) { return qFromLittleEndian<std::uint32_t>(answer.constData() + 3); }

}  // namespace

Steps ChunkAnswers::ClearBeforeChunk(bool* ok) {
  QByteArray dropped;
  bool quiet = false;
  for (Steps clear = ClearStaleInput(port_, &dropped, &quiet); clear.Resume();) co_yield clear.Pause();
  *ok = quiet && !HoldsMissedRefusal(dropped, last_);
}

bool ChunkAnswers::NamesItsChunk(const QByteArray& answer, std::uint32_t offset) const {
  // Offset 0 is what a printer that names nothing puts there too. A value that
  // stays from one answer to the next (the chunk's length, the pack size)
  // names nothing, even where it happens to equal the offset.
  return offset != 0 && NamedOffset(answer) == offset && last_.size() == kChunkAckSize &&
         NamedOffset(last_) != offset;
}

bool ChunkAnswers::IsLateCopy(const QByteArray& answer, std::uint32_t offset) const {
  return numbered_ && NamedOffset(answer) < offset;
}

Steps ChunkAnswers::ReadOwnAnswer(std::uint32_t offset, ReadOne readOne, std::uint8_t* ack, bool* got) {
  *got = false;
  for (int copies = 0; copies <= kMaxLateCopies; ++copies) {
    bool whole = false;
    for (Steps read = readOne(ack, &whole); read.Resume();) co_yield read.Pause();
    if (!whole) co_return;
    const QByteArray answer(reinterpret_cast<const char*>(ack), kChunkAckSize);
    if (IsLateCopy(answer, offset)) {
      if (HoldsMissedRefusal(answer, last_)) co_return;
      continue;
    }
    if (NamesItsChunk(answer, offset)) numbered_ = true;
    last_ = answer;
    *got = true;
    co_return;
  }
}

Steps ChunkAnswers::CheckTrail(bool* clean) {
  co_yield kTrailLookMs;
  for (Steps clear = ClearBeforeChunk(clean); clear.Resume();) co_yield clear.Pause();
}

}  // namespace downloads
