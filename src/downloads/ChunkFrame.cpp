#include "downloads/ChunkFrame.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

#include "core/Checksums.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

QByteArray BuildChunkLine(const QByteArray& key) { return printer::BuildCommandLine(printer::CmdVerbDo, key); }

QByteArray PackLengthQuery() { return printer::BuildGetValCmd(printer::CmdName_pack_length); }

QByteArray BuildFramedChunk(const QByteArray& line, std::uint32_t offset, QByteArrayView data) {
  return BuildFramedChunk(line, offset, data.size(), [data](char* into) {
    if (!data.isEmpty()) std::memcpy(into, data.data(), static_cast<std::size_t>(data.size()));
    return true;
  });
}

QByteArray BuildFramedChunk(const QByteArray& line, std::uint32_t offset, qsizetype length,
                            const std::function<bool(char* into)>& fill) {
  const qsizetype head = line.size() + kChunkFieldsSize;
  QByteArray packet(head + length, Qt::Uninitialized);
  char* const data = packet.data() + head;
  if (!fill(data)) return {};
  std::memcpy(packet.data(), line.constData(), static_cast<std::size_t>(line.size()));
  char* const fields = packet.data() + line.size();
  qToLittleEndian<std::uint32_t>(offset, fields);
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(length), fields + 4);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  qToLittleEndian<std::uint32_t>(core::Crc32Buf(bytes, 0, static_cast<std::size_t>(length)), fields + 8);
  return packet;
}

std::uint32_t OtaPacketCrc(const QByteArray& bytes, qsizetype start, qsizetype count) {
  return core::Crc32Buf(bytes, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

bool ChunkAckAccepted(const std::uint8_t* ack) {
  return ack[0] == 0x1B && ack[1] == 0x1C && ack[2] == 0x26 && ack[7] == 0x00;
}

bool HoldsMissedRefusal(const QByteArray& dropped, const QByteArray& lastAck) {
  static constexpr char kAckStart[] = {'\x1B', '\x1C', '\x26'};
  const QByteArrayView start(kAckStart, sizeof kAckStart);
  for (qsizetype at = dropped.indexOf(start); at >= 0; at = dropped.indexOf(start, at + 1)) {
    const QByteArray ack = dropped.mid(at, kChunkAckSize);
    if (ack.size() < kChunkAckSize) return true;
    if (ack != lastAck && !ChunkAckAccepted(reinterpret_cast<const std::uint8_t*>(ack.constData()))) return true;
  }
  return false;
}

namespace {

// The size a whole 4-byte answer states, when it is one a transfer honours.
std::optional<std::uint32_t> HonouredChunkSize(const std::uint8_t* reply, int got) {
  if (got != 4) return std::nullopt;
  const std::uint32_t stated = qFromLittleEndian<std::uint32_t>(reply);
  if (stated < static_cast<std::uint32_t>(kMinChunkSize)) return std::nullopt;
  return stated;
}

}  // namespace

int OtaChunkSizeFromReply(const std::uint8_t* reply, int got) {
  std::uint8_t bytes[4] = {};
  std::copy_n(reply, std::clamp(got, 0, 4), bytes);
  const std::uint32_t value = std::min<std::uint32_t>(qFromLittleEndian<std::uint32_t>(bytes), kMaxChunkSize);
  const int size = static_cast<int>(value / 1024 * 1024);
  return size == 0 ? kOtaDefaultChunkSize : size;
}

int FirmwareChunkSizeFromReply(const std::uint8_t* reply, int got, int fallback) {
  const std::optional<std::uint32_t> stated = HonouredChunkSize(reply, got);
  return stated && *stated <= static_cast<std::uint32_t>(kMaxChunkSize) ? static_cast<int>(*stated) : fallback;
}

int StatedChunkSizeFromReply(const std::uint8_t* reply, int got, int fallback) {
  const std::optional<std::uint32_t> stated = HonouredChunkSize(reply, got);
  return stated ? static_cast<int>(std::min<std::uint32_t>(*stated, kMaxChunkSize)) : fallback;
}

}  // namespace downloads
