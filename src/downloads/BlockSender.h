#pragma once
// The block download sender: after the printer has accepted a start command,
// each tick sends the next piece of the file held in the transfer state, reads
// and checks its acknowledgement and shows the progress; after the last piece
// it lets the host finish (a finishing command, a second stage), refresh its
// lists, and reports success. Every failure ends with its error notice, and a
// success with the success notice when asked for, for the host to show as soon
// as Run has ended; there is no resend. While it runs it holds the transfer
// slot: a second transfer
// meanwhile fails at once.
//
// What its users do differently is configuration: the packet form with its
// acknowledgement reader (block packets answered by 12 bytes, or command-framed
// chunks answered by 8), whether a failure closes the port, what follows the
// last piece, and whether an empty file still sends its one empty piece.
//
// The waits inside a tick (the pause before the acknowledgement, the reads 150
// ms apart, the second after the last block) are pauses of the Steps, so a GUI
// host drives it with a StepTimer and never blocks its event loop. The pauses
// for the acknowledgement end as soon as its bytes have come.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "core/Notice.h"
#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"
#include "downloads/TransferTrace.h"

namespace downloads {

// How each piece travels and which acknowledgement reader checks it.
enum class PacketForm {
  Block,        // block packet padded to B, 12-byte echo answer, pre-read wait "DL"
  FramedChunk,  // do line of chunkKey + offset, length, CRC + data; 8-byte answer, untagged pre-read wait
};

enum class FailurePort { Close, LeaveOpen };

enum class EmptyFile {
  SendOnePiece,  // block 0 (or a chunk) of length 0, then the end
  SendNothing,   // straight to the end
};

// The "{1}" of the progress text.
enum class ProgressTotal { BlockCountKb, SizeKb };

struct BlockSenderOptions {
  int blockSize = 1024;      // B: at most 65535 for blocks, kMaxChunkSize for chunks
  char padByte = 0;          // 00, or FF for the font-library variant
  int tickIntervalMs = 0;    // the host's timer interval before each tick (0: its next turn)
  int finishWaitMs = 1000;  // after the last acknowledgement
  int preReadWaitMs = -1;   // before each acknowledgement is read; -1: by the port kind and the form
  int ackReadTries = 5;     // reads of the acknowledgement ...
  int ackReadIntervalMs = 150;  // ... this far apart
  PacketForm form = PacketForm::Block;
  QByteArray chunkKey = "\"file\"";  // with its quotes, as the command names
  FailurePort onFailure = FailurePort::Close;
  EmptyFile emptyFile = EmptyFile::SendOnePiece;
  ProgressTotal progressTotal = ProgressTotal::BlockCountKb;
  bool successBox = true;  // the "_DownloadSuccess" box at the end
  // After the finishing wait and before the host's refresh: a finishing
  // command or a second stage. Ok false ends the transfer as failed without a
  // box of the sender's own (the stage showed its own).
  std::function<Steps(bool* ok)> afterLastBlock;
};

// What the host window does for the sender; every member may be empty.
struct BlockSenderHost {
  // The progress label's text and the bar's position (both made visible).
  std::function<void(int position, const QString& text)> showProgress;
  // After the last block, before the port is closed (file lists, capacity).
  std::function<void()> refresh;
  // On success, before the box: progress hidden, the button's idle caption.
  std::function<void()> finishedIdle;
  // Each tick, and each piece with the answer read for it.
  TransferTrace trace{};
};

class BlockSender {
 public:
  enum class Outcome { Running, Succeeded, Failed };

  BlockSender(ITransferPort& port, TransferState& vars, BlockSenderOptions options, BlockSenderHost host,
              TextLookup texts);

  // The state before the first tick: the block size, its KiB figure, the block
  // count of the file in the transfer state, index and bytes sent 0.
  void Prepare();
  // Tick after tick until the file is sent or a failure ends the transfer.
  Steps Run();

  Outcome Result() const { return outcome_; }
  // The language key of the failure text; empty unless failed (or failed in a
  // host stage).
  QString FailureKey() const { return failureKey_; }
  // What the user is to be told of the end: the failure's error, or the
  // success box when the options ask for one.
  const std::optional<core::Notice>& EndNotice() const { return endNotice_; }

 private:
  // Where a piece starts: its block index and its offset in the file.
  struct PiecePlace {
    std::int32_t index = 0;
    std::int32_t offset = 0;
    bool operator==(const PiecePlace&) const = default;
  };
  // A piece built before its tick, while the printer worked on the one before.
  struct BuiltPiece {
    PiecePlace place;
    QByteArray packet;
  };
  // The current tick's place, by the transfer state.
  PiecePlace CurrentPlace() const;
  // The piece at a place in the configured form.
  QByteArray BuildPiece(PiecePlace place) const;
  // Reads and checks the answer to Piece; the failure key, or empty, and the
  // bytes that came.
  Steps CheckAnswer(const QByteArray& piece, QString* failure, QByteArray* answer);
  void Fail(const QString& key);
  void EndFailed();
  void Succeed();

  ITransferPort& port_;
  TransferState& vars_;
  BlockSenderOptions options_;
  BlockSenderHost host_;
  TextLookup texts_;
  Outcome outcome_ = Outcome::Running;
  QString failureKey_;
  std::optional<core::Notice> endNotice_;
};

}  // namespace downloads
