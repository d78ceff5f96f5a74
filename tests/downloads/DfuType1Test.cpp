// The DFU type-1 transfer on virtual time: the dfu line, the 76-byte head and
// its answer, the body chunks, the result poll and "reset_printer"; every end
// leaves the port closed.
#include <gtest/gtest.h>

#include "downloads/DfuType1Transfer.h"
#include "DownloadsFixture.h"
#include "WorkerRecorder.h"

namespace {

using namespace downloads;
using testenv::FakeDevice;

const QByteArray kDfuLine = Hex("1B1C2620563120") + "do \"dfu\"\r\n";
const QByteArray kResetLine = Hex("1B1C2620563120") + "do \"reset_printer\"\r\n";

// The boot loader: answers the head with one byte and the whole body with the
// result byte.
struct BootLoader {
  qsizetype bodySize = 0;
  bool answersHead = true;
  QByteArray headAnswer = QByteArray(1, '\x06');
  char result = 0;
  int resultDelayMs = 0;
  qsizetype bodyReceived = 0;
  bool headSeen = false;
  qsizetype strayAfter = -1;  // a stray 00 once this much of the body is in

  FakeDevice::Responder Responder(std::shared_ptr<BootLoader> self) {
    return [self](const QByteArray& written) -> QList<FakeDevice::Chunk> {
      if (written.endsWith("\"dfu\"\r\n") || written.endsWith("\"reset_printer\"\r\n")) return {};
      if (!self->headSeen) {
        self->headSeen = true;
        if (!self->answersHead) return {};
        QList<FakeDevice::Chunk> answer{{5, self->headAnswer}};
        if (self->bodySize == 0) answer << FakeDevice::Chunk{self->resultDelayMs + 150, QByteArray(1, self->result)};
        return answer;
      }
      const qsizetype before = self->bodyReceived;
      self->bodyReceived += written.size();
      if (self->bodyReceived == self->bodySize) return {{self->resultDelayMs, QByteArray(1, self->result)}};
      if (before <= self->strayAfter && self->strayAfter < self->bodyReceived) return {{0, QByteArray(1, '\0')}};
      return {};
    };
  }
};

class DfuTest : public DownloadTest {
 protected:
  DfuType1Transfer::Outcome Run(const QByteArray& file) {
    loader->bodySize = std::max<qsizetype>(0, file.size() - kDfuHeadSize);
    device.RespondWith(loader->Responder(loader));
    DfuType1Transfer transfer(link, transferState, WriteFile("dfu.bin", file), recorder.Events(), TDFUType1OpInfo{},
                              [this] { return stop; }, kTestTexts);
    RunSteps(transfer.Execute());
    return transfer.Result();
  }

  QString Sizes(qint64 total, qint64 sent) const {
    return QStringLiteral("[%1.%2.%3/%4.%5.%6]")
        .arg(total / 1048576).arg(total % 1048576 / 1024).arg(total % 1024)
        .arg(sent / 1048576).arg(sent % 1048576 / 1024).arg(sent % 1024);
  }

  std::shared_ptr<BootLoader> loader = std::make_shared<BootLoader>();
  DevicePortLink link{printer, true};
  WorkerRecorder recorder;
  bool stop = false;
};

struct BodyCase {
  qsizetype body;
  QList<int> chunkSizes;
};

class DfuBody : public DfuTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(DfuBody, HeadThenKilobyteChunksThenResultAndReset) {
  const QByteArray file = PatternBytes(kDfuHeadSize + GetParam().body);
  ASSERT_EQ(Run(file), DfuType1Transfer::Outcome::Succeeded);
  const QList<QByteArray> writes = device.Writes();
  ASSERT_EQ(writes.size(), 2 + GetParam().chunkSizes.size() + 1);
  EXPECT_EQ(writes.first(), kDfuLine);
  EXPECT_EQ(writes[1], file.left(kDfuHeadSize));
  qsizetype offset = kDfuHeadSize;
  for (int i = 0; i < GetParam().chunkSizes.size(); ++i) {
    EXPECT_EQ(writes[2 + i], file.mid(offset, GetParam().chunkSizes[i]));
    offset += GetParam().chunkSizes[i];
  }
  EXPECT_EQ(writes.last(), kResetLine);
  const int chunks = static_cast<int>(GetParam().chunkSizes.size());
  EXPECT_EQ(recorder.maxima, QList<int>{chunks});
  EXPECT_EQ(recorder.positions.value(recorder.positions.size() - 2), chunks);
  EXPECT_EQ(recorder.texts.last(),
            "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation><Lang_Word_Space><msgSRP>" +
                Sizes(file.size(), file.size()));
  EXPECT_EQ(recorder.states.last(), "proDFU.Visible=0");
  EXPECT_TRUE(PortClosed());
}

// The body is read from the file 64 KiB at a time: chunks on both sides of
// those reads keep their kilobyte.
INSTANTIATE_TEST_SUITE_P(Sizes, DfuBody,
                         ::testing::Values(BodyCase{2048, {1024, 1024}}, BodyCase{1025, {1024, 1}},
                                           BodyCase{0, {}}, BodyCase{64 * 1024 + 1, QList<int>(64, 1024) << 1},
                                           BodyCase{2 * 64 * 1024, QList<int>(128, 1024)}));

// A port may keep what it is handed (a queue, a log): each chunk it kept still
// holds its own bytes once the transfer has read further into the file.
TEST_F(DfuTest, ChunksAPortKeepsHoldTheirOwnBytes) {
  struct KeepingLink : DevicePortLink {
    using DevicePortLink::DevicePortLink;
    std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override {
      handed << bytes;
      return DevicePortLink::WriteSome(bytes, from, written);
    }
    QList<QByteArray> handed;
  };
  KeepingLink keeping{printer, true};
  const QByteArray file = PatternBytes(kDfuHeadSize + 3 * 64 * 1024);
  loader->bodySize = file.size() - kDfuHeadSize;
  device.RespondWith(loader->Responder(loader));
  DfuType1Transfer transfer(keeping, transferState, WriteFile("dfu.bin", file), recorder.Events(), TDFUType1OpInfo{},
                            [] { return false; }, kTestTexts);
  RunSteps(transfer.Execute());
  ASSERT_EQ(transfer.Result(), DfuType1Transfer::Outcome::Succeeded);
  QByteArray body;
  for (const QByteArray& chunk : keeping.handed)
    if (chunk.size() == 1024) body += chunk;
  EXPECT_TRUE(body == file.mid(kDfuHeadSize)) << "a kept chunk changed after it was handed over";
}

TEST_F(DfuTest, ResultAfterTheThirdPollIsTaken) {
  loader->resultDelayMs = 2500;
  const std::uint32_t begin = clock.TickCount();
  ASSERT_EQ(Run(PatternBytes(kDfuHeadSize + 10)), DfuType1Transfer::Outcome::Succeeded);
  // dfu, 100 ms, head, the answer (5 ms on: the 100 ms pause ends there), the
  // chunk, then polls at 105, 1105, 2105 and at the result's arrival, 2605.
  EXPECT_EQ(device.ReadOffsets(begin), (std::vector<int>{105, 105, 1105, 2105, 2605}));
  EXPECT_EQ(device.Writes().last(), kResetLine);
}

struct FailCase {
  const char* name;
  std::function<void(BootLoader&)> script;
  qsizetype fileSize;
  bool headWritten;
};

class DfuFailure : public DfuTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DfuFailure, ShowsTheFailureClosesThePortAndSendsNoReset) {
  GetParam().script(*loader);
  ASSERT_EQ(Run(PatternBytes(GetParam().fileSize)), DfuType1Transfer::Outcome::Failed);
  EXPECT_FALSE(device.Writes().contains(kResetLine));
  EXPECT_EQ(device.Writes().size() > 1, GetParam().headWritten);
  EXPECT_TRUE(recorder.texts.last().startsWith(
      "<Lang_Word_Download><Lang_Word_fail><Lang_Word_Exclamation><Lang_Word_Space><msgRP>"));
  EXPECT_TRUE(PortClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DfuFailure,
    ::testing::Values(FailCase{"ResultNotZero", [](BootLoader& b) { b.result = 3; }, 500, true},
                      FailCase{"NoResultAfterFivePolls", [](BootLoader& b) { b.resultDelayMs = 60000; }, 500, true},
                      FailCase{"NoAnswerToTheHead", [](BootLoader& b) { b.answersHead = false; }, 500, true},
                      // The head answered with a byte too many: that byte is no result.
                      FailCase{"ByteLeftAfterTheHeadAnswer",
                               [](BootLoader& b) {
                                 b.headAnswer = Hex("0100");
                                 b.result = 5;
                               },
                               500, true},
                      FailCase{"FileShorterThanItsHead", [](BootLoader&) {}, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte that comes while the body goes (here 00, a success) is no result:
// the result is the byte after the whole body, here a failure.
class DfuStrayByte : public DfuTest, public ::testing::WithParamInterface<qsizetype> {};

TEST_P(DfuStrayByte, IsNeverTakenForTheResult) {
  loader->strayAfter = GetParam();
  loader->result = 3;
  loader->resultDelayMs = 5;
  ASSERT_EQ(Run(PatternBytes(kDfuHeadSize + 200 * 1024 + 10)), DfuType1Transfer::Outcome::Failed);
  EXPECT_FALSE(device.Writes().contains(kResetLine));
}

// After the first chunk, between two looks at the stream's window, and just
// before the last chunk.
INSTANTIATE_TEST_SUITE_P(Body, DfuStrayByte,
                         ::testing::Values(qsizetype{0}, qsizetype{100 * 1024}, qsizetype{200 * 1024 - 1}));

// Every body write fails while a byte the head answer left waits: the printer
// never had the body, so nothing it answers is a success.
// The image went in, but the restart line did not go out: success, without
// saying that the printer restarts by itself.
TEST_F(DfuTest, ARestartThatDidNotGoOutIsNotAnnounced) {
  const QByteArray file = PatternBytes(kDfuHeadSize + 1024);
  // Once the whole body is in, the line takes nothing more (the result comes
  // a moment later, so the transfer waits for it first).
  loader->resultDelayMs = 200;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (loader->bodyReceived == 1024) device.SetWriteStatus(platform::device::kErrWriteFailed);
  });
  ASSERT_EQ(Run(file), DfuType1Transfer::Outcome::Succeeded);
  EXPECT_EQ(recorder.texts.last(),
            "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>" + Sizes(file.size(), file.size()));
  EXPECT_TRUE(PortClosed());
}

TEST_F(DfuTest, BodyThatCouldNotBeWrittenFailsTheTransfer) {
  loader->headAnswer = Hex("0100");
  int pauses = 0;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (++pauses == 2) device.SetWriteStatus(platform::device::kErrWriteFailed);
  });
  ASSERT_EQ(Run(PatternBytes(kDfuHeadSize + 3000)), DfuType1Transfer::Outcome::Failed);
  EXPECT_FALSE(device.Writes().contains(kResetLine));
  EXPECT_TRUE(recorder.texts.last().startsWith("<Lang_Word_Download><Lang_Word_fail>"));
  EXPECT_TRUE(PortClosed());
}

TEST_F(DfuTest, UnwrittenDfuLineShowsItsOwnTextAndClosesThePort) {
  device.SetWriteStatus(platform::device::kErrWriteFailed);
  ASSERT_EQ(Run(PatternBytes(500)), DfuType1Transfer::Outcome::Failed);
  EXPECT_EQ(recorder.texts.last(), "<Lang_All_00210082_11><Lang_All_00210082_20>");
  EXPECT_EQ(device.Writes().size(), 1);
  EXPECT_TRUE(PortClosed());
}

TEST_F(DfuTest, StopDuringTheBodySendsNoResetAndClosesThePort) {
  int chunks = 0;
  device.RespondWith([&, base = loader->Responder(loader)](const QByteArray& written) {
    if (written.size() == 1024 && ++chunks == 2) stop = true;
    return base(written);
  });
  DfuType1Transfer transfer(link, transferState, WriteFile("dfu.bin", PatternBytes(kDfuHeadSize + 5000)),
                            recorder.Events(), TDFUType1OpInfo{}, [this] { return stop; }, kTestTexts);
  RunSteps(transfer.Execute());
  EXPECT_EQ(transfer.Result(), DfuType1Transfer::Outcome::Stopped);
  EXPECT_EQ(chunks, 2);
  EXPECT_FALSE(device.Writes().contains(kResetLine));
  EXPECT_TRUE(PortClosed());
}

TEST_F(DfuTest, PortThatCannotOpenShowsTheErrorBoxAndLeavesTheLabelEmpty) {
  device.SetOpenStatus(platform::device::kErrOpenFailed);
  ASSERT_EQ(Run(PatternBytes(500)), DfuType1Transfer::Outcome::Failed);
  EXPECT_EQ(recorder.texts, QStringList{QString()});
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].icon, platform::MsgIcon::Error);
}

}  // namespace
