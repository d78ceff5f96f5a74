#pragma once
// What the simulated printer's transfers do wrong on purpose.
#include <QByteArray>
#include <optional>

namespace sim {

struct TransferFaults {
  enum class Ack { Good, Missing, WrongEcho, NonZeroFiller, WrongSum, Short };
  Ack blockAck = Ack::Good;      // the acknowledgement of block packets ...
  int faultyBlock = -1;          // ... of this block index (-1: of every block)
  int rejectEachBlock = 0;       // block packets: the first k sends of each block are refused (filler 1)
  int fontLibraryRefusals = 0;   // the first k "font_download_quick" lines are answered "NO" and start nothing
  int fontLibraryOddAnswers = 0;  // the next k are answered "NG", yet each starts the library
  bool fontLibrarySilent = false;  // "font_download_quick" is never answered and starts nothing
  int rejectEachChunk = 0;       // framed chunks: the first k sends of each chunk are rejected
  bool chunkAckMissing = false;  // framed chunks get no acknowledgement
  bool duplicateChunkAcks = false;  // every chunk acknowledgement goes out twice
  bool refuseShortChunk = false;    // a chunk shorter than the stated chunk size (a file's last) is
                                    // refused every time it comes
  QByteArray updateFirmwareAnswer = QByteArrayLiteral("OK");  // empty: the header is not answered
  bool dfuHeadAnswered = true;
  bool dfuBodyAnswered = true;  // false: the body (firmware or environment block) gets no result byte
  int dfuResult = -1;         // -1: 0 when the image checks out, else 1; otherwise this byte
  int handOverRefuseMs = 0;   // > 0: the lone "ota" line restarts the printer into its update mode,
                              // refusing connections this long; -1: it never comes back
  std::optional<QByteArray> packLengthAnswer;  // replaces the 4-byte chunk-size answer
};

}  // namespace sim
