#include "transfers/UpdateFirmwareTransfer.h"

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

// A header tail this long without name and size is given up.
constexpr int kMaxHeaderTail = 4096;

// The size between the last two commas when the tail ends with one; `before`
// and `last` are the indexes of those commas.
QByteArray SizeDigits(const QByteArray& tail, qsizetype* before, qsizetype* last) {
  *last = tail.endsWith(',') ? tail.size() - 1 : -1;
  *before = *last > 0 ? tail.lastIndexOf(',', *last - 1) : -1;
  const QByteArray digits = *before >= 0 ? tail.mid(*before + 1, *last - *before - 1) : QByteArray();
  bool numeric = !digits.isEmpty();
  for (const char c : digits) numeric = numeric && c >= '0' && c <= '9';
  return numeric ? digits : QByteArray();
}

}  // namespace

Match UpdateFirmwareTransfer::RecognizeHeader(const QByteArray& buffer, qsizetype lineEnd, SimFrame& frame,
                                              qsizetype& consumed) {
  // The printer answers before any data comes, so the header is the end of the buffer.
  const QByteArray tail = buffer.mid(lineEnd);
  qsizetype before = -1;
  qsizetype last = -1;
  const QByteArray digits = SizeDigits(tail, &before, &last);
  if (digits.isEmpty()) {
    if (tail.size() < kMaxHeaderTail) return Match::NeedMore;
    state_.Error(QStringLiteral("update_firmware header without name and size"));
    frame = TextFrame(buffer.left(lineEnd), {"update_firmware"});
    consumed = lineEnd;
    return Match::Yes;
  }
  frame = TextFrame(buffer.left(lineEnd + last + 1), {"update_firmware", tail.left(before), digits});
  consumed = lineEnd + last + 1;
  if (state_.faults.updateFirmwareAnswer.startsWith("OK"))
    state_.ExpectRaw(digits.toLongLong(), TransferState::Expect::RawFirmware);
  return Match::Yes;
}

Match UpdateFirmwareTransfer::RecognizeData(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  return state_.TakeRaw("data", buffer, frame, consumed);
}

QList<QByteArray> UpdateFirmwareTransfer::OnHeader(const SimFrame& frame) {
  ReceivedFile& file = state_.Current("update_firmware", true);
  file.name = frame.words.value(1);
  TransferState::Reserve(file, frame.words.value(2).toLongLong());
  if (state_.faults.updateFirmwareAnswer.isEmpty()) return {};
  return {state_.faults.updateFirmwareAnswer};
}

void UpdateFirmwareTransfer::OnData(const SimFrame& frame) {
  ReceivedFile& file = state_.Current("update_firmware", false);
  TransferState::Append(file, frame.bytes);
}

void UpdateFirmwareTransfer::CheckLength(const ReceivedFile& file) {
  if (file.data.size() != state_.rawSize)
    state_.Error(QStringLiteral("end marker after %1 of %2 bytes").arg(file.data.size()).arg(state_.rawSize));
}

}  // namespace sim
