#pragma once
// The printer's side of the two-stage downloads (screen firmware and
// resources, labeller and RFID firmware, logos, the encryption setup): the
// raw "name,size," header some starts carry, the logo capacity and erase, and
// the install after the finishing command, which the printer reports as
// progress: 4-byte reports after a block transfer (the total, then each count
// done), 12-byte reports after framed chunks (the KiB installed in bytes 4-7,
// the status in byte 8: 1 busy, 0 done, above 1 failed). How the reports
// travel (whole, split, two in one write, late, cut off) is the setup's, and
// so are the hostile printers: reports that are no reports, counts that stick
// or go backwards, a printer busy for good, one byte a minute, a connection
// reset by the finishing command. Called under the receiver's lock.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

#include "FrameDecoder.h"
#include "SimStream.h"
#include "transfers/TransferState.h"

namespace sim {

struct InstallSetup {
  enum class Shape { Whole, Split, Merged };
  int steps = 3;          // text: the total; binary: the reports after the first
  int firstDelayMs = 100;  // after the finishing command (or the last chunk)
  int periodMs = 200;
  Shape shape = Shape::Whole;
  int splitGapMs = 30;     // Split: the second half this much after the first
  int stopAfter = -1;      // only this many reports, then silence (-1: all)
  int failAt = -1;         // binary: the report of this index carries status 2
  // The reports sent as they are, in place of the printer's own count ("OK"
  // texts, a count that goes backwards, ...); steps, stopAfter and failAt then
  // play no part.
  QList<QByteArray> script;
  bool repeatLast = false;     // the last report comes again every periodMs, for as long as the connection lasts
  int bytePeriodMs = 0;        // > 0: the reports leave one byte at a time, this far apart
  bool resetOnFinish = false;  // the finishing command resets the connection: nothing is installed or reported
  // With repeatLast or bytePeriodMs the reports are a stream: its first piece
  // leaves a period after the finishing command (firstDelayMs plays no part).
  std::uint32_t logoCapacity = 320 * 240 * 2 + 32;
  int logoCapacityReplyBytes = 5;  // the 4-byte number and a NUL; fewer cut it short
};

// A file the printer installed and the command that made it do so.
struct Installation {
  QByteArray command;  // the command's words joined by blanks ("lcd_update lcd_firmfile")
  ReceivedFile file;
  qint64 headerSize = -1;  // the size the raw header announced, -1 without one
};

struct DelayedWrite {
  int delayMs = 0;
  QByteArray bytes;
};

class ScreenInstall {
 public:
  explicit ScreenInstall(TransferState& state) : state_(state) {}

  void SetSetup(const InstallSetup& setup) { setup_ = setup; }
  InstallSetup Setup() const { return setup_; }
  QList<Installation> Installations() const { return installations_; }
  QList<QByteArray> ErasedLogos() const { return erased_; }

  // A start line do "download" K "name" whose raw "name,size," header
  // follows: claims both as one frame (the header is written before the
  // printer answers, so it may come in the same read). No for other lines.
  Match RecognizeStart(const QByteArray& buffer, const QByteArray& line, qsizetype lineEnd, SimFrame& frame,
                       qsizetype& consumed);
  // After the block start: the header's size, and the logo start's names.
  void OnBlockStart(const SimFrame& frame);
  // A finishing command: the last file is installed and reported on.
  void OnFinish(const SimFrame& frame);
  // A chunk arrived: an encryption setup installs once complete, without a command.
  void AfterChunk();
  QByteArray LogoCapacityAnswer() const;
  void OnErase(const SimFrame& frame) { erased_ << frame.words.value(1); }
  // The reports planned since the last call.
  QList<DelayedWrite> TakeReports();
  // The stream the reports became, once.
  std::optional<SimStream> TakeStream();
  // Whether the last finishing command reset the connection, once.
  bool TakeReset();

  // Whether the words of a do line make a finishing command.
  static bool IsFinishCommand(const QList<QByteArray>& words);

 private:
  void Install(const QByteArray& command, bool reports);
  QList<QByteArray> Reports(bool binary, qint64 size) const;
  void Plan(const QList<QByteArray>& reports);
  void Stream(const QList<QByteArray>& reports);

  TransferState& state_;
  InstallSetup setup_;
  QByteArray pendingHeader_;  // the header claimed with the start line
  qint64 headerSize_ = -1;
  int installedFile_ = -1;  // the index of the file installed last
  QList<Installation> installations_;
  QList<QByteArray> erased_;
  QList<DelayedWrite> planned_;
  std::optional<SimStream> stream_;
  bool reset_ = false;
};

}  // namespace sim
