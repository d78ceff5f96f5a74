#pragma once
// The block download sender: after the printer has accepted a start command,
// each tick sends the next block of the file held in the transfer state, reads
// and checks its acknowledgement and shows the progress; after the last block
// it lets the host refresh its lists and reports success. Every failure shows
// its error box and closes the port; there is no resend. While it runs it
// holds the transfer slot: a second transfer meanwhile fails at once.
//
// The waits inside a tick (the pause before the acknowledgement, the reads 150
// ms apart, the second after the last block) are pauses of the Steps, so a GUI
// host drives it with a StepTimer and never blocks its event loop. The pauses
// for the acknowledgement end as soon as its 12 bytes have come.
#include <QString>
#include <functional>

#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

struct BlockSenderOptions {
  int blockSize = 1024;  // B, at most 65535
  char padByte = 0;      // 00, or FF for the font-library variant
  int tickIntervalMs = 0;  // the host's timer interval before each tick (0: its next turn)
  int finishWaitMs = 1000;  // after the last acknowledgement
};

// What the host window does for the sender; every member may be empty.
struct BlockSenderHost {
  // The progress label's text and the bar's position (both made visible).
  std::function<void(int position, const QString& text)> showProgress;
  // After the last block, before the port is closed (file lists, capacity).
  std::function<void()> refresh;
  // On success, before the box: progress hidden, the button's idle caption.
  std::function<void()> finishedIdle;
};

class BlockSender {
 public:
  enum class Outcome { Running, Succeeded, Failed };

  BlockSender(ITransferPort& port, TransferState& vars, BlockSenderOptions options, BlockSenderHost host,
              TextLookup texts = DefaultTexts());

  // The state before the first tick: the block size, its KiB figure, the block
  // count of the file in the transfer state, index and bytes sent 0.
  void Prepare();
  // Tick after tick until the file is sent or a failure ends the transfer.
  Steps Run();

  Outcome Result() const { return outcome_; }
  // The language key of the failure text; empty unless failed.
  QString FailureKey() const { return failureKey_; }

 private:
  void Fail(const QString& key);
  void Succeed();

  ITransferPort& port_;
  TransferState& vars_;
  BlockSenderOptions options_;
  BlockSenderHost host_;
  TextLookup texts_;
  Outcome outcome_ = Outcome::Running;
  QString failureKey_;
};

}  // namespace downloads
