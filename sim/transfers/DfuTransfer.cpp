#include "transfers/DfuTransfer.h"

#include <QtEndian>
#include <cstring>

#include "transfers/TransferChecksums.h"
#include "transfers/TransferFrames.h"

namespace sim {

namespace {

const QByteArray kDfuMagic = QByteArrayLiteral("FWHD");
constexpr int kDfuHeadSize = 76;
constexpr char kHeadAnswer = 0x06;

}  // namespace

QByteArray MakeDfuImage(const QByteArray& body) {
  QByteArray head(kDfuHeadSize, '\0');
  std::memcpy(head.data(), kDfuMagic.constData(), 4);
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(body.size()), head.data() + 4);
  qToLittleEndian<std::uint32_t>(SimStandardCrc(body), head.data() + 8);
  return head + body;
}

Match DfuTransfer::RecognizeLine(const QByteArray& buffer, qsizetype lineEnd, SimFrame& frame, qsizetype& consumed) {
  frame = TextFrame(buffer.left(lineEnd), {"dfu"});
  consumed = lineEnd;
  state_.expect = TransferState::Expect::DfuHead;
  return Match::Yes;
}

Match DfuTransfer::RecognizeExpected(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (state_.expect == TransferState::Expect::DfuBody) return state_.TakeRaw("dfu_body", buffer, frame, consumed);
  if (buffer.size() < kDfuHeadSize) return Match::NeedMore;
  const QByteArray head = buffer.left(kDfuHeadSize);
  frame = TransferFrame("dfu_head", head);
  consumed = kDfuHeadSize;
  if (!head.startsWith(kDfuMagic)) {
    state_.expect = TransferState::Expect::Nothing;
    return Match::Yes;
  }
  bodyCrc_ = qFromLittleEndian<std::uint32_t>(head.constData() + 8);
  state_.ExpectRaw(qFromLittleEndian<std::uint32_t>(head.constData() + 4), TransferState::Expect::DfuBody);
  return Match::Yes;
}

void DfuTransfer::OnLine() { state_.Current("dfu", true); }

QList<QByteArray> DfuTransfer::OnHead(const SimFrame& frame) {
  ReceivedFile& file = state_.Current("dfu", false);
  file.name = frame.bytes.left(4);
  const bool marked = frame.bytes.startsWith(kDfuMagic);
  if (!marked) state_.Error(QStringLiteral("DFU head without its mark"));
  QList<QByteArray> replies;
  if (state_.faults.dfuHeadAnswered) replies << QByteArray(1, kHeadAnswer);
  if (marked && state_.rawSize == 0) {
    file.complete = true;
    replies << QByteArray(1, static_cast<char>(state_.faults.dfuResult >= 0 ? state_.faults.dfuResult : 0));
  }
  return replies;
}

QList<QByteArray> DfuTransfer::OnBody(const SimFrame& frame) {
  ReceivedFile& file = state_.Current("dfu", false);
  file.data += frame.bytes;
  if (file.data.size() < state_.rawSize) return {};
  file.complete = true;
  const bool sound = SimStandardCrc(file.data) == bodyCrc_;
  if (!sound) state_.Error(QStringLiteral("DFU body: wrong CRC"));
  const int result = state_.faults.dfuResult >= 0 ? state_.faults.dfuResult : (sound ? 0 : 1);
  return {QByteArray(1, static_cast<char>(result))};
}

}  // namespace sim
