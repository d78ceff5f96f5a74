// The transfers' packets and the checks of their acknowledgements, against a
// printer that answers anything. A block acknowledgement passes exactly when it
// is the one the packet calls for; a chunk acknowledgement exactly when its
// marks and last byte say so; the stale bytes dropped between chunks hide a
// refusal only where one is; a chunk-size answer gives the size it states
// when that is one to honour, else the fallback; a packet carries exactly the
// data it was given.
//
// Input fields (FuzzInput.h): the data of a packet, the answer bytes, the
// bytes dropped between chunks; byte 0 of the data sets the block size and
// the offset.
#include <QtEndian>
#include <algorithm>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "downloads/BlockPacket.h"
#include "downloads/ChunkFrame.h"
#include "printer_io/CommandNames.h"

namespace {

using namespace downloads;

const std::uint8_t* Bytes(const QByteArray& b) { return reinterpret_cast<const std::uint8_t*>(b.constData()); }

void CheckBlock(const QByteArray& data, int blockSize, const QByteArray& answer) {
  const QByteArray packet = BuildBlockPacket(7, data, blockSize, '\0');
  const int n = std::min<int>(static_cast<int>(data.size()), blockSize);
  FUZZ_CHECK(packet.size() == kBlockHeaderSize + blockSize + 2);
  FUZZ_CHECK(qFromLittleEndian<std::uint16_t>(packet.constData() + 8) == n);
  FUZZ_CHECK(packet.mid(kBlockHeaderSize, n) == data.left(n));
  const QByteArray expected = BuildBlockAck(packet);
  FUZZ_CHECK(CheckBlockAck(Bytes(expected), kBlockAckSize, packet) == BlockAckVerdict::Accepted);
  const QByteArray ack = answer.left(kBlockAckSize);
  const BlockAckVerdict verdict = CheckBlockAck(Bytes(ack), static_cast<int>(ack.size()), packet);
  FUZZ_CHECK((verdict == BlockAckVerdict::Accepted) == (ack == expected));
}

void CheckChunk(const QByteArray& data, std::uint32_t offset, const QByteArray& answer) {
  const QByteArray line = BuildChunkLine(printer::CmdName_ota);
  const QByteArray packet = BuildFramedChunk(line, offset, data);
  FUZZ_CHECK(packet.startsWith(line));
  FUZZ_CHECK(qFromLittleEndian<std::uint32_t>(packet.constData() + line.size()) == offset);
  FUZZ_CHECK(qFromLittleEndian<std::uint32_t>(packet.constData() + line.size() + 4) == data.size());
  FUZZ_CHECK(packet.mid(line.size() + kChunkFieldsSize) == data);
  if (answer.size() < kChunkAckSize) return;
  const QByteArray ack = answer.left(kChunkAckSize);
  const bool marked = ack.startsWith("\x1B\x1C\x26") && ack[7] == '\0';
  FUZZ_CHECK(ChunkAckAccepted(Bytes(ack)) == marked);
}

void CheckDropped(const QByteArray& dropped, const QByteArray& lastAck) {
  const bool missed = HoldsMissedRefusal(dropped, lastAck);
  if (!dropped.contains('\x1B')) FUZZ_CHECK(!missed);  // nothing that starts an answer
  // Bytes that start no answer change nothing in front of the dropped ones,
  // and a refusal of another chunk after them is always seen.
  FUZZ_CHECK(HoldsMissedRefusal(QByteArray("~~~") + dropped, lastAck) == missed);
  const QByteArray refusal = QByteArray::fromHex("1B1C26 00000000 05");
  if (lastAck != refusal) FUZZ_CHECK(HoldsMissedRefusal(dropped + refusal, lastAck));
  // Copies of the answer just read and acceptances say nothing against a chunk.
  const QByteArray accepted = QByteArray::fromHex("1B1C26 01020304 00");
  FUZZ_CHECK(!HoldsMissedRefusal(accepted + accepted, accepted));
}

// The OTA size is a whole number of KiB; the stated sizes are what a whole
// answer asks for from kMinChunkSize on (never more, the file transfers cap
// it, the firmware button falls back above the cap), and the fallback for
// every other answer.
void CheckChunkSizes(const QByteArray& answer) {
  const int got = static_cast<int>(std::min<qsizetype>(answer.size(), 4));
  std::uint8_t reply[4] = {};
  std::copy_n(answer.constData(), got, reply);
  const int ota = OtaChunkSizeFromReply(reply, got);
  FUZZ_CHECK(ota >= 1024 && ota <= kMaxChunkSize && ota % 1024 == 0);
  const std::uint32_t stated = qFromLittleEndian<std::uint32_t>(reply);
  const bool honoured = got == 4 && stated >= static_cast<std::uint32_t>(kMinChunkSize);
  const int firmware = FirmwareChunkSizeFromReply(reply, got);
  const bool fits = honoured && stated <= static_cast<std::uint32_t>(kMaxChunkSize);
  FUZZ_CHECK(firmware == (fits ? static_cast<int>(stated) : kFirmwareDefaultChunkSize));
  constexpr int kFallback = 1024;
  const int file = StatedChunkSizeFromReply(reply, got, kFallback);
  FUZZ_CHECK(file == (honoured ? static_cast<int>(std::min<std::uint32_t>(stated, kMaxChunkSize)) : kFallback));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> fields = fuzz::Fields(data, size, 3);
  const QByteArray& payload = fields[0];
  const std::uint8_t shape = payload.isEmpty() ? 0 : static_cast<std::uint8_t>(payload[0]);
  const int blockSize = 1 + shape * 97 % 4096;
  CheckBlock(payload, blockSize, fields[1]);
  CheckChunk(payload, static_cast<std::uint32_t>(shape) * 1024u, fields[1]);
  CheckDropped(fields[2], fields[1].left(kChunkAckSize));
  CheckChunkSizes(fields[1]);
  return 0;
}
