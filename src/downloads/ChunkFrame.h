#pragma once
// The command-framed chunk: a do line of the text command protocol ("ota",
// "file" or "font_download"), then the chunk's offset in the file, its length
// and the CRC-32 of its data (u32 little-endian each), then the data, all in one
// write. The printer answers each chunk with 8 bytes; 1B 1C 26 in bytes 0 to 2
// and 00 in byte 7 accept it, anything else rejects it.
//
// The printer states its chunk size in its "pack_length" answer (4 bytes,
// little-endian). The answer is bounded here: a printer that answers 0, a few
// bytes or gigabytes cannot make a transfer divide by zero or allocate the
// impossible.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <functional>

namespace downloads {

inline constexpr int kChunkFieldsSize = 12;  // offset, length, CRC
inline constexpr int kChunkAckSize = 8;
// The largest chunk a transfer builds, whatever the printer answers.
inline constexpr int kMaxChunkSize = 1 << 20;
// The smallest stated size a transfer honours. Below it a chunk would be
// mostly its own framing and acknowledgement (a firmware file of a few
// megabytes would take hours): such an answer states no usable size, as 0
// does.
inline constexpr int kMinChunkSize = 64;
inline constexpr int kOtaDefaultChunkSize = 1024;
inline constexpr int kFirmwareDefaultChunkSize = 8192;
inline constexpr int kFixedFirmwareChunkSize = 65536;

// Prefix, "do ", the quoted key, CR LF (17 bytes for "ota").
QByteArray BuildChunkLine(const QByteArray& key);
// The getval line that asks the printer for its chunk size.
QByteArray PackLengthQuery();
// Line, offset, length, CRC of the data, the data.
QByteArray BuildFramedChunk(const QByteArray& line, std::uint32_t offset, QByteArrayView data);
// The same with `length` bytes of data that `fill` writes into their place in
// the packet (read from a file straight into it); empty when fill fails.
QByteArray BuildFramedChunk(const QByteArray& line, std::uint32_t offset, qsizetype length,
                            const std::function<bool(char* into)>& fill);
// The CRC of the chunks: reflected polynomial EDB88320, register from 0,
// result inverted ("abc" gives 0x359A672F).
std::uint32_t OtaPacketCrc(const QByteArray& bytes, qsizetype start, qsizetype count);

// Bytes 0 to 2 are 1B 1C 26 and byte 7 is 0; bytes 3 to 6 are not examined.
bool ChunkAckAccepted(const std::uint8_t* ack);

// Stale bytes dropped between chunks: true when they hold an acknowledgement
// that refuses and is not a copy of `lastAck` (the last one read), or one cut
// short. A refusal there was meant for a chunk whose read took another chunk's
// answer (a duplicate that came late), so that chunk was never accepted.
// Acceptances and bytes that are no acknowledgement say nothing against it.
bool HoldsMissedRefusal(const QByteArray& dropped, const QByteArray& lastAck);

// The OTA worker's chunk size from the bytes of its pack_length answer (missing
// bytes count as 0): cut to a multiple of 1024, 0 becomes 1024, at most
// kMaxChunkSize.
int OtaChunkSizeFromReply(const std::uint8_t* reply, int got);
// The firmware button's chunk size: an answer of exactly 4 bytes is taken as
// it is, from kMinChunkSize to kMaxChunkSize; a smaller or larger size and an
// incomplete answer give the fallback.
int FirmwareChunkSizeFromReply(const std::uint8_t* reply, int got, int fallback = kFirmwareDefaultChunkSize);
// The file and inner-font transfers' chunk size: an answer of exactly 4 bytes
// is taken as it is from kMinChunkSize on (a chunk never exceeds what the
// printer asked for); a smaller size or another length gives the fallback,
// and more than kMaxChunkSize is capped.
int StatedChunkSizeFromReply(const std::uint8_t* reply, int got, int fallback);

}  // namespace downloads
