/*
 * Plays the printer's end of a DFU download, from raw bytes to answer bytes. RecognizeLine and
 * RecognizeExpected cut the stream into line, head and body pieces, and leave in the shared
 * TransferState what comes next. OnLine, OnHead and OnBody then fill one file and build the
 * replies. The head must be recognized before OnHead runs, since envBlock_, bodyCrc_ and the raw
 * size are set there.
 */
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

// Needs the full 76 bytes. The first four are the block's CRC and may hold anything, so only the
// length, the type and the 67 zero bytes from 9 on decide.
bool IsEnvHead(const QByteArray& head) {
  return qFromLittleEndian<std::uint32_t>(head.constData() + 4) == kEnvBlockSize && head[8] == kEnvBlockType &&
         head.mid(9).count('\0') == kDfuHeadSize - 9;
}

}  // namespace

QList<QByteArray> EnvVariables(const QByteArray& block) {
  // Chopping the zero fill also removes the last variable's own NUL, so split leaves no empty
  // entry at the end: "a=1", NUL, "b=2", NUL, NUL gives two entries.
  QByteArray text = block.mid(4);
  while (text.endsWith('\0')) text.chop(1);
  return text.split('\0');
}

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
  // Tested before the mark, because an environment head starts with a CRC in place of "FWHD".
  envBlock_ = IsEnvHead(head);
  if (envBlock_) {
    bodyCrc_ = qFromLittleEndian<std::uint32_t>(head.constData());
    state_.ExpectRaw(kEnvBlockSize, TransferState::Expect::DfuBody);
    return Match::Yes;
  }
  // An unmarked head is still claimed, so that OnHead can record the error, but no body is awaited
  // after it.
  if (!head.startsWith(kDfuMagic)) {
    state_.expect = TransferState::Expect::Nothing;
    return Match::Yes;
  }
  bodyCrc_ = qFromLittleEndian<std::uint32_t>(head.constData() + 8);
  state_.ExpectRaw(qFromLittleEndian<std::uint32_t>(head.constData() + 4), TransferState::Expect::DfuBody);
  return Match::Yes;
}

void DfuTransfer::OnLine() {
  envBlock_ = false;
  state_.Current("dfu", true);
}

QList<QByteArray> DfuTransfer::OnHead(const SimFrame& frame) {
  ReceivedFile& file = state_.Current("dfu", false);
  file.method = Method();
  bodyRegister_ = kCrcStart;
  if (envBlock_)
    return state_.faults.dfuHeadAnswered ? QList<QByteArray>{QByteArray(1, kHeadAnswer)} : QList<QByteArray>{};
  file.name = frame.bytes.left(4);
  const bool marked = frame.bytes.startsWith(kDfuMagic);
  if (!marked) state_.Error(QStringLiteral("DFU head without its mark"));
  QList<QByteArray> replies;
  if (state_.faults.dfuHeadAnswered) replies << QByteArray(1, kHeadAnswer);
  // With an announced length of 0 the file is complete at the head, and the result byte follows at
  // once.
  if (marked && state_.rawSize == 0) {
    file.complete = true;
    replies << QByteArray(1, static_cast<char>(state_.faults.dfuResult >= 0 ? state_.faults.dfuResult : 0));
  }
  return replies;
}

QList<QByteArray> DfuTransfer::OnBody(const SimFrame& frame) {
  // OnHead wrote Method() into the file, so an environment block is looked up as "env_vars" here,
  // not as "dfu".
  ReceivedFile& file = state_.Current(Method(), false);
  // The body's room is taken with its first piece, not with the head: the
  // boot loader answers the head within a tenth of a second, and large room
  // can cost more than that where the system backs memory slowly.
  if (file.data.isEmpty()) TransferState::Reserve(file, state_.rawSize);
  TransferState::Append(file, frame.bytes);
  bodyRegister_ = SimCrcRegister(bodyRegister_, frame.bytes);
  if (file.data.size() < state_.rawSize) return {};
  TransferState::Finish(file);
  // The register runs on from piece to piece and is inverted only here, which turns it into the
  // final CRC.
  bool sound = ~bodyRegister_ == bodyCrc_;
  // An environment block must pass twice: the head's CRC over the whole block, and its own first
  // four bytes over the rest.
  if (envBlock_ && qFromLittleEndian<std::uint32_t>(file.data.constData()) != SimStandardCrc(file.data.mid(4)))
    sound = false;
  if (!sound) state_.Error(QStringLiteral("DFU body: wrong CRC"));
  if (!state_.faults.dfuBodyAnswered) return {};
  // A dfuResult of 0 or more replaces the real outcome; a negative one lets the CRC decide.
  const int result = state_.faults.dfuResult >= 0 ? state_.faults.dfuResult : (sound ? 0 : 1);
  return {QByteArray(1, static_cast<char>(result))};
}

}  // namespace sim
