/*
 * Collects the pieces of a transfer into files and tracks which bytes of the stream a method has
 * claimed. ExpectRaw sets a claim, TakeRaw cuts data frames until its count is used up, and Append
 * adds their bytes to the file Current picks. AppendLater only queues a piece, so Settle must run
 * before that file is read or finished.
 */
#include "transfers/TransferState.h"

#include <algorithm>
#include <utility>

#include "ByteRoom.h"
#include "transfers/TransferFrames.h"

namespace sim {

ReceivedFile& TransferState::Current(const QByteArray& method, bool fresh) {
  // The test for a negative current comes first because it guards the indexing after it. The
  // returned reference holds only until the list grows again.
  if (fresh || current < 0 || files[current].method != method || files[current].complete) {
    ReceivedFile file;
    file.method = method;
    file.data = std::exchange(spareRoom, {});
    files << file;
    current = static_cast<int>(files.size() - 1);
  }
  return files[current];
}

void TransferState::Reserve(ReceivedFile& file, std::int64_t size) {
  constexpr std::int64_t kLargestReserved = 256 << 20;
  if (size > 0 && size <= kLargestReserved) ReserveRoom(file.data, static_cast<qsizetype>(size));
}

void TransferState::Append(ReceivedFile& file, QByteArrayView piece) { AppendWithRoom(file.data, piece); }

void TransferState::Finish(ReceivedFile& file) {
  file.complete = true;
  file.data.squeeze();
}

void TransferState::AppendLater(const QByteArray& frame, qsizetype from, qsizetype size) {
  later << LaterPiece{current, frame, from, size};
}

void TransferState::Settle() {
  for (const LaterPiece& piece : std::exchange(later, {}))
    Append(files[piece.file], QByteArrayView(piece.frame).sliced(piece.from, piece.size));
}

bool TransferState::EndMarkerFileOpen() const {
  return current >= 0 && !files[current].complete && files[current].method != "block" &&
         files[current].method != "dfu" && files[current].method != "env_vars";
}

void TransferState::Error(const QString& text) { errors << text; }

void TransferState::ExpectRaw(std::int64_t size, Expect next) {
  rawSize = rawLeft = size;
  expect = rawLeft > 0 ? next : Expect::Nothing;
}

Match TransferState::TakeRaw(const QByteArray& verb, const QByteArray& buffer, SimFrame& frame,
                             qsizetype& consumed) {
  // With 10 bytes due and 4 in the buffer, the frame takes 4 and the claim stays with 6; a next
  // buffer of 8 gives 6, ends the claim and leaves 2 unclaimed.
  const qsizetype take = std::min<qsizetype>(buffer.size(), rawLeft);
  frame = TransferFrame(verb, buffer.left(take));
  consumed = take;
  rawLeft -= take;
  if (rawLeft == 0) expect = Expect::Nothing;
  return Match::Yes;
}

void TransferState::DropRawClaim() {
  if (expect == Expect::Nothing || expect == Expect::Blocks) return;
  expect = Expect::Nothing;
  rawLeft = 0;
  current = -1;  // its end marker is not awaited either
}

void TransferState::Clear() {
  // The largest file no one else holds lends its memory to the next one.
  for (ReceivedFile& file : files) {
    if (file.data.isDetached() && file.data.capacity() > spareRoom.capacity()) spareRoom = std::move(file.data);
  }
  // resize(0) keeps the allocation, where clear() would free it. The queued pieces go together
  // with the files, since their indexes point into that list.
  spareRoom.resize(0);
  later.clear();
  files.clear();
  errors.clear();
  current = -1;
  expect = Expect::Nothing;
}

}  // namespace sim
