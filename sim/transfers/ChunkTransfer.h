#pragma once
// Framed chunks: a "do" line of "ota", "file" or "font_download", then the
// chunk's offset, length and CRC (little-endian) and its bytes, each answered
// by an 8-byte acknowledgement; the end marker ends the file. Also the
// chunk-size answer to "pack_length" and the OTA hand-over, where the lone
// "ota" line restarts the printer into its update mode. Called under the
// receiver's lock.
#include <QByteArray>
#include <QList>
#include <cstdint>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

class ChunkTransfer {
 public:
  // The "do" keys whose lines carry chunks.
  static constexpr const char* kKeys[] = {"ota", "file", "font_download"};

  explicit ChunkTransfer(TransferState& state) : state_(state) {}

  // The chunk size the printer states when asked "pack_length" (default 64 KiB).
  void SetPackLength(std::uint32_t bytes) { packLength_ = bytes; }
  QByteArray PackLengthAnswer() const;

  // Claims the line of key (it ends at lineEnd) with the chunk after it, or
  // the line alone when a command follows it or it starts the hand-over.
  Match Recognize(const QByteArray& buffer, qsizetype lineEnd, const QByteArray& key, SimFrame& frame,
                  qsizetype& consumed);
  QList<QByteArray> OnChunk(const SimFrame& frame);
  // The lone "ota" line: when it started the hand-over, restartMs is set.
  void OnOtaLine(int* restartMs);

  bool InUpdateMode() const { return updateMode_; }
  void LeaveUpdateMode();
  // The file ended or the connection closed: the next chunk is a new send.
  void ForgetOffsets();
  void ConnectionClosed();

 private:
  static constexpr std::uint32_t kNoOffset = 0xFFFFFFFF;

  // Takes the chunk (or not) and answers its acknowledgement; empty: no answer.
  QByteArray ChunkAnswer(const SimFrame& frame);

  TransferState& state_;
  std::uint32_t packLength_ = 65536;
  std::uint32_t lastChunkOffset_ = kNoOffset;   // the last chunk received
  std::uint32_t lastStoredOffset_ = kNoOffset;  // the last chunk kept
  int chunkSends_ = 0;                           // sends of the current chunk, for rejections
  bool updateMode_ = false;
  bool chunksInUpdateMode_ = false;
  bool restartPending_ = false;
};

}  // namespace sim
