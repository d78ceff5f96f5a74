#pragma once
// The simulated printer's side of the file and firmware transfers: block
// packets and their 12-byte acknowledgements, "ota"/"file"/"font_download"
// chunks with their CRC and 8-byte acknowledgements, the update_firmware header
// and its raw bytes up to "^END", the DFU boot loader (dfu line, 76-byte head,
// body, result byte), the OTA hand-over and the chunk-size answer. It
// reassembles every file it receives and checks every sum, CRC and length with
// its own code (it shares none with the program).
//
// One printer receives one file at a time; the state is the printer's, shared
// by its connections. Thread-safe: tests read results and switch faults while
// the server thread feeds it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "FrameDecoder.h"
#include "SimFrame.h"

namespace sim {

// What the transfers do wrong on purpose.
struct TransferFaults {
  enum class Ack { Good, Missing, WrongEcho, NonZeroFiller, WrongSum, Short };
  Ack blockAck = Ack::Good;      // the acknowledgement of block packets ...
  int faultyBlock = -1;          // ... of this block index (-1: of every block)
  int rejectEachChunk = 0;       // framed chunks: the first k sends of each chunk are rejected
  bool chunkAckMissing = false;  // framed chunks get no acknowledgement
  bool duplicateChunkAcks = false;  // every chunk acknowledgement goes out twice
  bool refuseShortChunk = false;    // a chunk shorter than the stated chunk size (a file's last) is
                                    // refused every time it comes
  QByteArray updateFirmwareAnswer = QByteArrayLiteral("OK");  // empty: the header is not answered
  bool dfuHeadAnswered = true;
  int dfuResult = -1;         // -1: 0 when the image checks out, else 1; otherwise this byte
  int handOverRefuseMs = 0;   // > 0: the lone "ota" line restarts the printer into its update mode,
                              // refusing connections this long; -1: it never comes back
  std::optional<QByteArray> packLengthAnswer;  // replaces the 4-byte chunk-size answer
};

// One file as the printer assembled it.
struct ReceivedFile {
  QByteArray method;  // "block", "ota", "file", "font_download", "update_firmware", "dfu"
  QByteArray name;    // the name the start command gave, if any
  QByteArray data;
  bool complete = false;  // its end was seen (end marker, short block, DFU body)
  int packets = 0;        // packets or chunks accepted
  int resends = 0;        // chunks received again at the same offset
};

class TransferReceiver {
 public:
  TransferReceiver();

  void SetFaults(const TransferFaults& faults);
  TransferFaults Faults() const;
  // The chunk size the printer states when asked "pack_length" (default 64 KiB).
  void SetPackLength(std::uint32_t bytes);
  // Block size of the starts that do not name one (default 1024).
  void SetDefaultBlockSize(int bytes);

  // Files received so far, oldest first; the last of a method; errors seen.
  QList<ReceivedFile> Files() const;
  std::optional<ReceivedFile> Last(const QByteArray& method) const;
  QStringList Errors() const;
  bool InUpdateMode() const;
  // Waits (bounded) until a complete file of the method was received.
  bool WaitForComplete(const QByteArray& method, int timeoutMs) const;
  void Clear();

  // --- used by the frame recognizer and the handlers ---
  // Claims the transfer frames at the start of the buffer (FrameRecognizer contract).
  Match Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  // The answers to a frame the recognizer claimed or to a start command;
  // `restartMs` is set when the printer restarts (drops the connection).
  QList<QByteArray> Handle(const SimFrame& frame, int* restartMs);
  QByteArray PackLengthAnswer() const;
  void ConnectionClosed();

 private:
  enum class Expect { Nothing, Blocks, RawFirmware, DfuHead, DfuBody };

  Match RecognizeExpected(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  Match RecognizeLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  Match RecognizeChunk(const QByteArray& buffer, qsizetype lineEnd, const QByteArray& key, SimFrame& frame,
                       qsizetype& consumed);
  bool FileOpen() const;
  QList<QByteArray> OnBlock(const SimFrame& frame);
  QList<QByteArray> OnChunk(const SimFrame& frame);
  QByteArray ChunkAnswer(const SimFrame& frame);
  QList<QByteArray> OnDfuHead(const SimFrame& frame);
  QList<QByteArray> OnDfuBody(const SimFrame& frame);
  QList<QByteArray> OnStart(const SimFrame& frame);
  void OnRaw(const SimFrame& frame);
  void OnEnd();
  ReceivedFile& Current(const QByteArray& method, bool fresh);
  void Error(const QString& text);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  TransferFaults faults_;
  std::uint32_t packLength_ = 65536;
  int defaultBlockSize_ = 1024;

  Expect expect_ = Expect::Nothing;
  int blockSize_ = 1024;
  char blockPad_ = 0;
  std::int64_t rawLeft_ = 0;          // update_firmware bytes still due, or the DFU body's
  std::int64_t rawSize_ = 0;          // the size the header or head announced
  std::uint32_t dfuBodyCrc_ = 0;
  std::uint32_t lastChunkOffset_ = 0xFFFFFFFF;   // the last chunk received
  std::uint32_t lastStoredOffset_ = 0xFFFFFFFF;  // the last chunk kept
  int chunkSends_ = 0;                // sends of the current chunk, for rejections
  bool updateMode_ = false;
  bool chunksInUpdateMode_ = false;
  bool restartPending_ = false;
  QList<ReceivedFile> files_;
  int current_ = -1;                  // index of the file being received
  QStringList errors_;
};

// The simulated boot loader's image: a 76-byte head ("FWHD", the body's length
// and its standard CRC-32, little-endian, zeros after) and the body.
QByteArray MakeDfuImage(const QByteArray& body);

// The CRC of the framed chunks (register from 0, result inverted) and the
// standard CRC-32, as the simulated printer computes them.
std::uint32_t SimChunkCrc(const QByteArray& data);
std::uint32_t SimStandardCrc(const QByteArray& data);

}  // namespace sim
