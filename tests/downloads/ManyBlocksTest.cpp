// A firmware of 64 MiB in blocks of 1 KiB (65,536 blocks) to the simulated
// printer on virtual time over a network port, as the firmware benchmark sends
// it over loopback: the whole file arrives and the sender reports success
// however long within its window each answer takes and whether it comes in two
// pieces; one answer after its window ends the transfer in the failure box.
// On virtual time the printer's answer times are the seed's, never a busy
// machine's.
#include <gtest/gtest.h>

#include "core/ui/NoticeBoxes.h"
#include "downloads/BlockSender.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "support/Sanitizers.h"
#include "support/SimDevice.h"
#include "support/VirtualTimeTest.h"
#include "DownloadsFixture.h"

namespace {

using namespace downloads;

// The sanitizer build sends 8 MiB: the whole file costs it too long.
constexpr qsizetype kFileSize = (testenv::kUnderSanitizers ? 8 : 64) * 1024 * 1024;
constexpr int kBlockSize = 1024;
// A short block more: its index is 65,536 past 64 MiB, and it is padded.
constexpr qsizetype kShortBlock = 700;
// On a network port an answer is awaited 250 ms, then read five times 150 ms
// apart (the port's read waits take no virtual time): the last read is 850 ms
// after the printer took the block.
constexpr int kAnswerWindowMs = 850;

struct AnswerCase {
  const char* name;
  qsizetype size;
  int jitterMs;       // each answer up to this long after its block (0: at once) ...
  int splitOneIn;     // ... and about one in this many in two pieces
  std::uint32_t seed;
  int lateBlock;      // >= 0: the answer of this block comes after its window
};

class ManyBlocks : public testenv::VirtualTimeTest, public ::testing::WithParamInterface<AnswerCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetPortDescriptor(QStringLiteral("NET,127.0.0.1,9100"));
  }
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
  }

  // The start command answered, then the answers timed as the case says.
  void StartDownload() {
    ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0);
    printer::SendDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin");
    std::uint8_t ok[2] = {};
    int got = 0;
    ASSERT_TRUE(printer::ReadExact(ok, 2, &got));
    ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(ok), got), "OK");
    sim::Faults faults;
    faults.replyJitterMs = GetParam().jitterMs;
    faults.jitterSplitOneIn = GetParam().splitOneIn;
    faults.jitterSeed = GetParam().seed;
    if (GetParam().lateBlock >= 0) {
      faults.lateReplyOnly = GetParam().lateBlock;  // the replies are counted from here: block k's is the k-th
      faults.lateReplyMs = kAnswerWindowMs + 100;
    }
    simulator.Printer().SetFaults(faults);
  }

  BlockSender::Outcome Send(const QByteArray& file) {
    TransferState state;
    state.DownloadBuffer = file;
    CurrentPortLink link(false);
    BlockSenderOptions options;
    options.blockSize = kBlockSize;
    BlockSender sender(link, state, options, {}, kTestTexts);
    sender.Prepare();
    RunSteps(sender.Run());
    if (sender.EndNotice()) core::PresentNotice(*sender.EndNotice(), kTestTexts);
    return sender.Result();
  }

  sim::TransferReceiver& Received() { return simulator.Printer().Transfers(); }

  testenv::SimDevice simulator{sim::Personality{}};
  platform::device::ScopedTransportFactory factory{simulator.Factory()};
};

TEST_P(ManyBlocks, EveryAnswerInItsWindowKeepsTheFileWholeAndALateOneFailsCleanly) {
  const QByteArray file = PatternBytes(GetParam().size, GetParam().seed);
  ASSERT_NO_FATAL_FAILURE(StartDownload());
  const BlockSender::Outcome outcome = Send(file);

  EXPECT_EQ(simulator.OpenConnections(), 0) << "the port is closed after either end";
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join(u'\n').toStdString();
  const std::optional<sim::ReceivedFile> received = Received().Last("block");
  ASSERT_TRUE(received.has_value());
  const int late = GetParam().lateBlock;
  // Virtual time shows the answers took their drawn times: half the jitter on average.
  EXPECT_GE(clock.ElapsedMs(), static_cast<std::uint64_t>(received->packets) * GetParam().jitterMs / 4);
  if (late < 0) {
    EXPECT_EQ(outcome, BlockSender::Outcome::Succeeded);
    EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>"});
    EXPECT_EQ(received->packets, (file.size() + kBlockSize - 1) / kBlockSize);
    EXPECT_TRUE(received->data == file) << "the printer stored " << received->data.size() << " bytes";
  } else {
    EXPECT_EQ(outcome, BlockSender::Outcome::Failed);
    EXPECT_EQ(BoxTexts(), QStringList{"<FormDownloadFont_ErrIO>"});
    EXPECT_EQ(received->packets, late + 1) << "nothing follows the block whose answer did not come";
    EXPECT_TRUE(received->data == file.left(qsizetype{late + 1} * kBlockSize));
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnswerTimes, ManyBlocks,
    ::testing::Values(AnswerCase{"AtOnce", kFileSize, 0, 0, 1, -1},
                      AnswerCase{"Seed1", kFileSize, kAnswerWindowMs - 50, 8, 1, -1},
                      AnswerCase{"Seed2", kFileSize, kAnswerWindowMs - 50, 8, 2, -1},
                      AnswerCase{"Seed3", kFileSize, kAnswerWindowMs - 50, 3, 3, -1},
                      AnswerCase{"Seed4AndAShortBlock", kFileSize + kShortBlock, kAnswerWindowMs - 50, 8, 4, -1},
                      AnswerCase{"OneAnswerAfterItsWindow", kFileSize, kAnswerWindowMs - 50, 8, 5, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
