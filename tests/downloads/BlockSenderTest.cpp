// The block download sender on virtual time against a fake printer: the
// packets it writes, the waits of each tick, the progress, success and each
// failure rule.
#include <gtest/gtest.h>

#include <QtEndian>

#include "core/ui/NoticeBoxes.h"
#include "downloads/BlockSender.h"
#include "printer_io/PortAccess.h"
#include "printer_io/TextCommands.h"
#include "printer_io/Session.h"
#include "DownloadsFixture.h"

namespace {

using namespace downloads;
using testenv::FakeDevice;

// The printer's acknowledgement, written here without the program's builder.
QByteArray PrinterAck(const QByteArray& packet) {
  // The answer is twelve bytes: the packet's first eight, with the block index at offset 4, then
  // two zero filler bytes, then the sum of those ten. A packet and an answer start with the same
  // eight bytes, so an answer can be passed in again to get a fresh sum.
  QByteArray ack = packet.left(8) + QByteArray(2, '\0');
  int sum = 0;
  // The cast matters where char is signed: a byte of 0xFF would otherwise take 1 from the sum
  // instead of adding 255. The sum goes out low byte first.
  for (char c : ack) sum += static_cast<unsigned char>(c);
  ack += static_cast<char>(sum & 0xFF);
  ack += static_cast<char>((sum >> 8) & 0xFF);
  return ack;
}

// Drives one sender over a port that is already open. Each test scripts the device's answers,
// calls Send, then checks the writes, the read times, the progress and the box.
class BlockSenderTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    ASSERT_TRUE(printer::OpenCurrentPort());
    // Cleared after the open, so that the records start with the sender's own traffic. The open
    // wiped here is kept as the count of one on the next line.
    device.ClearRecords();
    openBeforeRecords = 1;
  }

  // Every packet answered after `delayMs`, through `shape`.
  void AnswerPackets(int delayMs, std::function<QList<FakeDevice::Chunk>(const QByteArray& ack)> shape = {}) {
    // With a shape given, the shape alone sets the chunks and their delays, and delayMs is not
    // used.
    device.RespondWith([delayMs, shape](const QByteArray& written) -> QList<FakeDevice::Chunk> {
      const QByteArray ack = PrinterAck(written);
      return shape ? shape(ack) : QList<FakeDevice::Chunk>{{delayMs, ack}};
    });
  }

  // The whole transfer runs inside this call on virtual time. The port must be open beforehand; a
  // successful run closes it, so a second Send in one test needs a new open.
  BlockSender::Outcome Send(const QByteArray& file, BlockSenderOptions options = {}) {
    transferState.DownloadBuffer = file;
    BlockSenderHost host{[this](int position, const QString& text) { progress << qMakePair(position, text); },
                         [this] { refreshed = clock.ElapsedMs(); }, [this] { idled = true; }};
    BlockSender sender(link, transferState, options, host, kTestTexts);
    sender.Prepare();
    RunSteps(sender.Run());
    // The box its owner shows when the sender has ended.
    if (sender.EndNotice()) core::PresentNotice(*sender.EndNotice(), kTestTexts);
    return sender.Result();
  }

  std::vector<platform::MessageRequest> Boxes() const { return dialogs.Messages(); }

  CurrentPortLink link{false};
  QList<QPair<int, QString>> progress;
  // Virtual milliseconds at the refresh callback; it stays 0 if the callback does not come.
  std::uint64_t refreshed = 0;
  bool idled = false;
};

TEST_F(BlockSenderTest, SendsEveryBlockAndReportsSuccessAfterTheLastAcknowledgement) {
  AnswerPackets(5);
  // 2148 bytes make blocks of 1024, 1024 and 100.
  const QByteArray file = PatternBytes(2 * 1024 + 100);
  ASSERT_EQ(Send(file), BlockSender::Outcome::Succeeded);

  const QList<QByteArray> writes = device.Writes();
  ASSERT_EQ(writes.size(), 3);
  for (int i = 0; i < 3; ++i) {
    // Ten bytes of header, 1024 of data and two after it. The last packet has the same size: its
    // length field says 100 and zeros fill the other 924 bytes.
    ASSERT_EQ(writes[i].size(), 1036);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(writes[i].constData() + 4), static_cast<std::uint32_t>(i));
    const int n = i < 2 ? 1024 : 100;
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(writes[i].constData() + 8), n);
    EXPECT_EQ(writes[i].mid(10, n), file.mid(i * 1024, n));
    EXPECT_EQ(writes[i].mid(10 + n, 1024 - n), QByteArray(1024 - n, '\0'));
  }
  EXPECT_EQ(progress, (QList<QPair<int, QString>>{{1, "1/3"}, {2, "2/3"}, {3, "3/3"}}));
  EXPECT_TRUE(idled);
  EXPECT_TRUE(PortClosed());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "<_DownloadSuccess>");
  EXPECT_EQ(Boxes()[0].title, "<_MSG_Title_Message>");
  EXPECT_EQ(Boxes()[0].icon, platform::MsgIcon::Information);
  // Per block: the 20 ms pre-read wait, over when the acknowledgement came at
  // 5 ms; then one second after the last.
  EXPECT_EQ(refreshed, 3u * 5 + 1000);
}

// One file size, the packets it must take, and the length field of the last one. 2049 bytes fill
// two blocks and leave a third with length 1.
struct CountCase {
  qsizetype size;
  int packets;
  int lastLength;
};

class BlockCount : public BlockSenderTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BlockCount, ExactMultiplesSendNoEmptyPacketButAnEmptyFileSendsOne) {
  AnswerPackets(1);
  ASSERT_EQ(Send(PatternBytes(GetParam().size)), BlockSender::Outcome::Succeeded);
  const QList<QByteArray> writes = device.Writes();
  ASSERT_EQ(writes.size(), GetParam().packets);
  EXPECT_EQ(qFromLittleEndian<std::uint16_t>(writes.last().constData() + 8), GetParam().lastLength);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockCount,
                         ::testing::Values(CountCase{2048, 2, 1024}, CountCase{2049, 3, 1}, CountCase{1, 1, 1},
                                           CountCase{0, 1, 0}));

// The printer answers block 0 twice: the second copy is no answer to block 1.
TEST_F(BlockSenderTest, DuplicatedAcknowledgementIsNotTheNextBlocksAnswer) {
  // Counts the packets across calls. It is shared because a std::function may be copied, and each
  // copy must see the same count.
  auto blocks = std::make_shared<int>(0);
  AnswerPackets(5, [blocks](const QByteArray& ack) -> QList<FakeDevice::Chunk> {
    if ((*blocks)++ == 0) return {{5, ack}, {5, ack}};
    return {{5, ack}};
  });
  EXPECT_EQ(Send(PatternBytes(3 * 1024 + 7)), BlockSender::Outcome::Succeeded);
  // Four blocks, four writes: the spare answer neither caused a resend nor ended the transfer.
  EXPECT_EQ(device.Writes().size(), 4);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(BlockSenderTest, ProgressCountsInKilobytesOfTheBlockSize) {
  AnswerPackets(1);
  BlockSenderOptions options;
  // Each block is 4 KB, so the third report stands at 12 of 40. The file fills its ten blocks
  // exactly, so no check here depends on the pad byte.
  options.blockSize = 4096;
  options.padByte = '\xFF';
  ASSERT_EQ(Send(PatternBytes(10 * 4096), options), BlockSender::Outcome::Succeeded);
  ASSERT_EQ(progress.size(), 10);
  EXPECT_EQ(progress[2], qMakePair(12, QStringLiteral("12/40")));
  EXPECT_EQ(device.Writes()[0].size(), 4108);
}

TEST_F(BlockSenderTest, AcknowledgementInTwoPiecesWithinTheReadWindowIsJoined) {
  // The read at 20 ms finds only five of the twelve bytes. They must be kept until a later read
  // brings the other seven, for both blocks of this file.
  AnswerPackets(0, [](const QByteArray& ack) {
    return QList<FakeDevice::Chunk>{{10, ack.left(5)}, {200, ack.mid(5)}};
  });
  EXPECT_EQ(Send(PatternBytes(1500)), BlockSender::Outcome::Succeeded);
  EXPECT_EQ(dialogs.Messages().back().text, "<_DownloadSuccess>");
}

TEST_F(BlockSenderTest, NetworkPortWaitsLongerBeforeReading) {
  // The descriptor is changed while the port is closed, so the next open uses the network one.
  ASSERT_EQ(printer::PrtLibClosePort(), 0);
  printer::CurrentSession().SetPortDescriptor(QStringLiteral("NET,192.0.2.7,9100"));
  ASSERT_TRUE(printer::OpenCurrentPort());
  device.ClearRecords();
  AnswerPackets(240);
  ASSERT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Succeeded);
  EXPECT_EQ(refreshed, 240u + 1000) << "an answer within the 250 ms is read at its arrival";
  // The clock runs on from the first transfer, so the second one's reads are measured from here.
  const std::uint32_t begin = clock.TickCount();
  device.RespondWith({});
  printer::OpenCurrentPort();
  EXPECT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Failed);
  EXPECT_EQ(device.ReadOffsets(begin).front(), 250) << "silence is first read after the whole 250 ms";
}

struct FailureCase {
  const char* name;
  // Gets the correct answer and returns what the printer sends instead.
  std::function<QByteArray(const QByteArray& ack)> corrupt;  // null result: no answer
  const char* textKey;
};

class BlockFailure : public BlockSenderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BlockFailure, EndsWithItsErrorBoxAndTheClosedPortWithoutResend) {
  const auto corrupt = GetParam().corrupt;
  AnswerPackets(0, [corrupt](const QByteArray& ack) {
    const QByteArray answer = corrupt(ack);
    return answer.isNull() ? QList<FakeDevice::Chunk>{} : QList<FakeDevice::Chunk>{{5, answer}};
  });
  // 3000 bytes would take three packets, so a single write rules out both a resend and a next
  // block.
  ASSERT_EQ(Send(PatternBytes(3000)), BlockSender::Outcome::Failed);
  EXPECT_EQ(device.Writes().size(), 1) << "no resend and no further block";
  EXPECT_TRUE(PortClosed());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, TestText(QString::fromLatin1(GetParam().textKey)));
  EXPECT_EQ(Boxes()[0].title, "<_MSG_Title_Error>");
  EXPECT_FALSE(idled);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BlockFailure,
    ::testing::Values(
        FailureCase{"NoAnswer", [](const QByteArray&) { return QByteArray(); }, "FormDownloadFont_ErrIO"},
        FailureCase{"ElevenBytes", [](const QByteArray& a) { return a.left(11); }, "FormDownloadFont_ErrIO"},
        FailureCase{"OtherIndex",
                    [](const QByteArray& a) {
                      QByteArray b = a;
                      b[4] = 9;
                      // The sum is made anew for the changed index, so the index is the only thing
                      // wrong.
                      return PrinterAck(b);
                    },
                    "FormDownloadFont_ErrIO"},
        FailureCase{"FillerNotZero",
                    [](const QByteArray& a) {
                      QByteArray b = a;
                      // The sum is left as it was and no longer fits either. The expected text is
                      // still the general one, so the filler is judged before the sum.
                      b[9] = 1;
                      return b;
                    },
                    "FormDownloadFont_ErrIO"},
        FailureCase{"WrongSum",
                    [](const QByteArray& a) {
                      QByteArray b = a;
                      // Index and filler are right here, which lets the answer reach the sum check
                      // and its own text.
                      b[10] = static_cast<char>(b[10] + 1);
                      return b;
                    },
                    "_Err_CheckSum"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockSenderTest, MissingAcknowledgementIsReadFiveTimes150MsApart) {
  const std::uint32_t begin = clock.TickCount();
  ASSERT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Failed);
  // First the 20 ms wait, then four steps of 150: 20 + 4 * 150 = 620.
  EXPECT_EQ(device.ReadOffsets(begin), (std::vector<int>{20, 170, 320, 470, 620}));
}

// The last of the five reads waits the port's read wait for a first byte, so
// an acknowledgement 30 ms after it is still this block's.
TEST_F(BlockSenderTest, AcknowledgementWithinTheLastReadsWaitIsTaken) {
  device.SetReadWaitMs(50);
  // The answer comes at 650 ms, inside the last read's wait from 620 to 670.
  AnswerPackets(20 + 4 * 150 + 30);
  EXPECT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Succeeded);
  EXPECT_EQ(Boxes().back().text, "<_DownloadSuccess>");
}

TEST_F(BlockSenderTest, LateAcknowledgementAfterTheReadWindowFails) {
  // 800 ms lies beyond the last read, which starts at 620.
  AnswerPackets(800);
  EXPECT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Failed);
  EXPECT_EQ(Boxes()[0].text, "<FormDownloadFont_ErrIO>");
}

TEST_F(BlockSenderTest, FailedWriteEndsTheTransfer) {
  device.SetWriteStatus(platform::device::kErrWriteFailed);
  EXPECT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Failed);
  EXPECT_EQ(Boxes()[0].text, "<FormDownloadFont_ErrIO>");
  // Without a written packet there is no answer to wait for, so the sender must not read at all.
  EXPECT_TRUE(device.Reads().isEmpty());
}

}  // namespace

namespace {

TEST_F(BlockSenderTest, SecondTransferWhileOneRunsIsRefusedBeforeAnyByte) {
  AnswerPackets(1);
  // Holds the slot for the rest of the test, so it needs a name: a temporary would give the slot
  // back at once.
  const TransferSlot running(transferState, QStringLiteral("another transfer"));
  EXPECT_EQ(Send(PatternBytes(3000)), BlockSender::Outcome::Failed);
  EXPECT_TRUE(device.Writes().isEmpty());
  // The refused sender must not release a slot it never took.
  EXPECT_EQ(transferState.SlotOwner(), "another transfer");
}

TEST_F(BlockSenderTest, SlotIsFreeAgainAfterATransfer) {
  AnswerPackets(1);
  ASSERT_EQ(Send(PatternBytes(10)), BlockSender::Outcome::Succeeded);
  EXPECT_TRUE(transferState.SlotOwner().isEmpty());
}

}  // namespace

namespace {

TEST_F(BlockSenderTest, TheSlotBelongsToItsTransferState) {
  AnswerPackets(1);
  const TransferSlot running(transferState, QStringLiteral("another transfer"));
  TransferState other;
  other.DownloadBuffer = PatternBytes(10);
  // The host is empty, so the sender must also run without callbacks.
  BlockSender sender(link, other, {}, {}, kTestTexts);
  sender.Prepare();
  RunSteps(sender.Run());
  EXPECT_EQ(sender.Result(), BlockSender::Outcome::Succeeded);
  EXPECT_EQ(device.Writes().size(), 1);
  // The sender still exists here, so the slot is given back when the run ends, not when the sender
  // is destroyed.
  EXPECT_TRUE(other.SlotOwner().isEmpty());
  EXPECT_EQ(transferState.SlotOwner(), "another transfer");
}

// Each run leaves a file and a name behind in its context's transfer state; the
// other run, before or after it in the same process, starts without them.
class TransferStatePerTest : public DownloadTest, public ::testing::WithParamInterface<int> {};

// Checks first, then leaves its own data behind, so the test works in either order.
TEST_P(TransferStatePerTest, StartsWithoutWhatAnotherTestLeft) {
  EXPECT_TRUE(transferState.DownloadBuffer.isEmpty());
  EXPECT_EQ(transferState.DownloadSize, 0);
  EXPECT_TRUE(transferState.DownloadFileName.isEmpty());
  transferState.DownloadBuffer = PatternBytes(100, static_cast<std::uint32_t>(GetParam()));
  transferState.DownloadSize = 100;
  transferState.DownloadFileName = QStringLiteral("left%1.bin").arg(GetParam());
}

// Two values are needed: a single run would have nothing before it and would pass even with shared
// state.
INSTANTIATE_TEST_SUITE_P(TwoRuns, TransferStatePerTest, ::testing::Values(1, 2));

}  // namespace
