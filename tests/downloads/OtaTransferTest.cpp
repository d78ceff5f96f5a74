// The OTA firmware transfer on virtual time: chunk framing, the
// acknowledgement reads and resends, the pack-length question, the mode-2
// hand-over with its reopen attempts, stops, and every failure's end.
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "downloads/OtaTransfer.h"
#include "downloads/TransferPort.h"
#include "printer_io/PrinterIoTexts.h"
#include "DownloadsFixture.h"
#include "WorkerRecorder.h"

namespace {

using namespace downloads;
using testenv::FakeDevice;

const QByteArray kOtaLine = Hex("1B1C2620563120") + "do \"ota\"\r\n";
const QByteArray kPackQuery = Hex("1B1C2620563120") + "getval \"pack_length\"\r\n";

class OtaTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    device.RespondWith(printerScript->Responder(printerScript));
  }

  bool Run(const QString& file, int mode, int delayMs = 6000) {
    OtaTransfer transfer(link, transferState, OtaOptions{file, mode, delayMs}, recorder.Events(),
                         TDownFirmwareOtaOpInfo{}, [this] { return stop; }, kTestTexts);
    RunSteps(transfer.Execute());
    chunkSize = transfer.ChunkSize();
    return recorder.texts.value(recorder.texts.size() - 1) ==
           "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>";
  }

  QList<QByteArray> ChunkWrites() const {
    QList<QByteArray> chunks;
    for (const QByteArray& w : device.Writes())
      if (ChunkPrinter::IsChunk(w)) chunks << w;
    return chunks;
  }

  QString FailureText(const QString& detail = {}) const {
    QString text = "<Lang_Word_Download><Lang_Word_fail><Lang_Word_Exclamation><Lang_Word_Space><msgRP>";
    if (!detail.isEmpty()) text += "<Lang_Word_Space>" + detail;
    return text;
  }

  std::shared_ptr<ChunkPrinter> printerScript = std::make_shared<ChunkPrinter>();
  DevicePortLink link{printer, false};
  WorkerRecorder recorder;
  bool stop = false;
  int chunkSize = 0;
};

TEST_F(OtaTest, ModeOneSendsFramedChunksAndSucceedsWhenEveryOneIsAccepted) {
  const QByteArray file = PatternBytes(2 * 4096 + 1);
  ASSERT_TRUE(Run(WriteFile("fw.bin", file), 1));
  const QList<QByteArray> chunks = ChunkWrites();
  ASSERT_EQ(chunks.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QByteArray data = file.mid(i * 4096, 4096);
    EXPECT_EQ(chunks[i].left(17), kOtaLine);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[i].constData() + 17), static_cast<std::uint32_t>(i * 4096));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[i].constData() + 21), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[i].constData() + 25), BitwiseChunkCrc(data));
    EXPECT_EQ(chunks[i].mid(29), data);
  }
  EXPECT_EQ(device.Writes().first(), kPackQuery);
  EXPECT_EQ(recorder.maxima, QList<int>{3});
  EXPECT_EQ(recorder.positions, (QList<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(recorder.states.last(), "proDFU.Visible=0");
  EXPECT_EQ(recorder.running, QList<bool>{true});
  EXPECT_TRUE(recorder.texts.contains("fw.bin|8|8")) << recorder.texts.join('\n').toStdString();
  EXPECT_TRUE(PortClosed());
}

TEST_F(OtaTest, ProgressTextKeepsPlaceholdersInTheFileName) {
  ASSERT_TRUE(Run(WriteFile("fw%s.bin", PatternBytes(2048)), 1));
  EXPECT_TRUE(recorder.texts.contains("fw%s.bin|2|2")) << recorder.texts.join('\n').toStdString();
}

struct OtaCountCase {
  qsizetype size;
  int chunks;
  int lastLength;
};

class OtaCount : public OtaTest, public ::testing::WithParamInterface<OtaCountCase> {};

TEST_P(OtaCount, ExactMultiplesEndWithAFullChunk) {
  ASSERT_TRUE(Run(WriteFile("fw.bin", PatternBytes(GetParam().size)), 1));
  const QList<QByteArray> chunks = ChunkWrites();
  ASSERT_EQ(chunks.size(), GetParam().chunks);
  EXPECT_EQ(chunks.last().size(), 29 + GetParam().lastLength);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OtaCount,
                         ::testing::Values(OtaCountCase{3 * 4096, 3, 4096}, OtaCountCase{3 * 4096 + 1, 4, 1},
                                           OtaCountCase{1, 1, 1}));

// The chunks name their offset in 32 bits: past 4 GiB it would wrap and the
// printer write the image's end over its start. Such a file is refused before
// the port opens, whatever the printer would answer (here it refuses every
// chunk, so the run that used to start ends soon).
TEST_F(OtaTest, FileBeyondTheOffsetRangeIsRefusedWithoutTouchingThePort) {
  printerScript->ack = [](int, const QByteArray&) {
    return QList<FakeDevice::Chunk>{{0, QByteArray::fromHex("1B1C2600000000 03")}};
  };
  const QString path = WriteFile("huge.bin", {});
  QFile sparse(path);
  ASSERT_TRUE(sparse.open(QIODevice::ReadWrite) && sparse.resize((qint64{1} << 32) + 1));
  sparse.close();
  EXPECT_FALSE(Run(path, 1));
  EXPECT_EQ(recorder.texts, QStringList{"<msgFirmwareTooLarge>"});
  EXPECT_EQ(device.Opens(), 0);
  QFile::remove(path);
}

TEST_F(OtaTest, EmptyFileIsRefusedWithoutTouchingThePort) {
  EXPECT_FALSE(Run(WriteFile("empty.bin", {}), 1));
  EXPECT_EQ(recorder.texts, QStringList{"<msgFileEmpty>"});
  EXPECT_EQ(recorder.states, (QStringList{"proDFU.Visible=1", "lblProgressInfo.Visible=1"}));
  EXPECT_EQ(device.Opens(), 0);
}

TEST_F(OtaTest, MissingFileShowsItsTextWithoutTouchingThePort) {
  EXPECT_FALSE(Run(env.Root() + "absent.bin", 1));
  EXPECT_EQ(recorder.texts, QStringList{"<_Err_FileNotExist>"});
  EXPECT_EQ(recorder.states, (QStringList{"proDFU.Visible=1", "lblProgressInfo.Visible=1"}));
  EXPECT_EQ(device.Opens(), 0);
}

TEST_F(OtaTest, RejectedChunkIsSentAgainAndCountedOnce) {
  printerScript->ack = [](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    return {{0, Hex(write < 2 ? "1B1C2600000000 03" : "1B1C2600000000 00")}};
  };
  ASSERT_TRUE(Run(WriteFile("fw.bin", PatternBytes(3000)), 1));
  const QList<QByteArray> chunks = ChunkWrites();
  ASSERT_EQ(chunks.size(), 3);
  EXPECT_EQ(chunks[0], chunks[1]);
  EXPECT_EQ(chunks[1], chunks[2]);
  QStringList progress = recorder.texts.filter("fw.bin|");
  progress.removeDuplicates();
  EXPECT_EQ(progress, QStringList{"fw.bin|2|2"}) << "the resent bytes are not counted again";
}

TEST_F(OtaTest, FourthRejectionFailsTheTransfer) {
  printerScript->ack = [](int, const QByteArray&) -> QList<FakeDevice::Chunk> {
    return {{0, Hex("1B1C2600000000 03")}};
  };
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(5000)), 1));
  EXPECT_EQ(ChunkWrites().size(), 4);
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_TRUE(PortClosed());
}

// Chunk 1 acknowledged twice, chunk 2 once, chunk 3 refused every time: each
// answer belongs to its own chunk, so the refusal fails the transfer.
TEST_F(OtaTest, DuplicatedAcknowledgementNeverAnswersTheNextChunk) {
  printerScript->packLength = Hex("00040000");
  printerScript->ack = [](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    const QByteArray accepted = Hex("1B1C2600000000 00");
    if (write == 0) return {{0, accepted}, {0, accepted}};
    if (write == 1) return {{0, accepted}};
    return {{0, Hex("1B1C2600000000 01")}};
  };
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(3 * 1024)), 1));
  EXPECT_EQ(ChunkWrites().size(), 2 + 4) << "the refused chunk went again three times";
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_EQ(device.Discarded(), Hex("1B1C2600000000 00"));
  EXPECT_TRUE(PortClosed());
}

// The duplicate of chunk 1's answer comes after the next chunk went out and is
// read as chunk 2's; chunk 2's own answer, a refusal, is then stale input.
TEST_F(OtaTest, LateDuplicateNeverHidesARefusal) {
  printerScript->packLength = Hex("00040000");
  printerScript->ack = [](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    const QByteArray accepted = Hex("1B1C2600000000 00");
    if (write == 0) return {{0, accepted}, {5, accepted}};
    if (write == 1) return {{10, Hex("1B1C2600040000 01")}};
    return {{0, accepted}};
  };
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(3 * 1024)), 1));
  EXPECT_EQ(recorder.texts.last(), FailureText());
}

// The last chunk's refusal comes right after a late duplicate was read as its answer.
TEST_F(OtaTest, RefusalLeftAfterTheLastChunkFailsTheTransfer) {
  printerScript->packLength = Hex("00040000");
  printerScript->ack = [](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    const QByteArray accepted = Hex("1B1C2600000000 00");
    if (write == 0) return {{0, accepted}, {600, accepted}};
    return {{650, Hex("1B1C2600040000 01")}};
  };
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(2 * 1024)), 1));
  EXPECT_EQ(recorder.texts.last(), FailureText());
}

// A printer that names each chunk in its answers: the copy of the middle
// chunk's answer is the first thing read for the last chunk, and the last
// chunk's refusals come well after the look for a trailing one. The refusals
// are read as the last chunk's answers, so it goes again and then fails.
TEST_F(OtaTest, LateCopyOfANamedAnswerIsNeverTheLastChunksAnswer) {
  printerScript->packLength = Hex("00040000");
  printerScript->ack = [](int write, const QByteArray& chunk) -> QList<FakeDevice::Chunk> {
    const QByteArray accepted = ChunkPrinter::AnswerNaming(chunk, 0);
    if (write == 0) return {{0, accepted}};
    if (write == 1) return {{0, accepted}, {600, accepted}};
    return {{1200, ChunkPrinter::AnswerNaming(chunk, 3)}};
  };
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(3 * 1024)), 1));
  EXPECT_EQ(ChunkWrites().size(), 2 + 4) << "the refused last chunk went again three times";
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_TRUE(PortClosed());
}

// The chunk never left, so an answer that turns up is not its answer.
TEST_F(OtaTest, ChunkThatCouldNotBeWrittenFailsTheTransfer) {
  // The port breaks while the pack_length answer is awaited, before the chunk.
  printerScript->packDelayMs = 10;
  bool broken = false;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (broken) return;
    broken = true;
    device.SetWriteStatus(platform::device::kErrWriteFailed);
    device.Deliver(800, Hex("1B1C2600000000 00"));
  });
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(1000)), 1));
  EXPECT_EQ(ChunkWrites().size(), 1) << "a broken port takes no resend";
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_TRUE(PortClosed());
}

TEST_F(OtaTest, AcknowledgementInPiecesIsJoined) {
  printerScript->ack = [](int, const QByteArray&) -> QList<FakeDevice::Chunk> {
    return {{0, Hex("1B1C26")}, {40, Hex("0000")}, {100, Hex("000000")}};
  };
  EXPECT_TRUE(Run(WriteFile("fw.bin", PatternBytes(9000)), 1));
}

TEST_F(OtaTest, MissingAcknowledgementIsAskedFiveTimesWithGrowingPauses) {
  printerScript->ack = [](int, const QByteArray&) -> QList<FakeDevice::Chunk> { return {}; };
  const QString file = WriteFile("fw.bin", PatternBytes(5000));
  std::uint32_t written = 0;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (written == 0 && !ChunkWrites().isEmpty()) written = clock.TickCount();
  });
  EXPECT_FALSE(Run(file, 1));
  EXPECT_EQ(ChunkWrites().size(), 1);
  const std::vector<int> reads = device.ReadOffsets(written - 30);
  ASSERT_GE(reads.size(), 5u);
  EXPECT_EQ(std::vector<int>(reads.end() - 5, reads.end()), (std::vector<int>{0, 30, 90, 180, 300}));
  EXPECT_EQ(recorder.texts.last(), FailureText());
}

TEST_F(OtaTest, LastChunkWaitsAtLeastOneSecondForItsAnswer) {
  printerScript->ack = [](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    return {{write == 1 ? 14000 : 0, Hex("1B1C2600000000 00")}};
  };
  EXPECT_TRUE(Run(WriteFile("fw.bin", PatternBytes(5000)), 1)) << "an answer within 15.5 s is taken";
}

TEST_F(OtaTest, PackLengthWithoutAnswerGivesKilobyteChunksAfterTwelveTries) {
  printerScript->packLength = QByteArray();
  ASSERT_TRUE(Run(WriteFile("fw.bin", PatternBytes(2500)), 1));
  EXPECT_EQ(chunkSize, 1024);
  EXPECT_EQ(ChunkWrites().size(), 3);
  EXPECT_EQ(device.ReadOffsets(clock.TickCount() - clock.ElapsedMs()).at(11), 12 * 500);
}

TEST_F(OtaTest, ModeTwoHandsOverThenReopensAndAsksAgain) {
  bool restarted = false;
  int opensAtRestart = 0;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (!restarted && printerScript->loneLineTick != 0) {
      restarted = true;
      opensAtRestart = device.Opens();
      device.FailNextOpens(3, platform::device::kErrOpenFailed);
    }
  });
  ASSERT_TRUE(Run(WriteFile("fw.bin", PatternBytes(4096)), 2, 2000));
  const QList<QByteArray> writes = device.Writes();
  ASSERT_GE(writes.size(), 5);
  EXPECT_EQ(writes.mid(0, 4), (QList<QByteArray>{kPackQuery, kOtaLine, kPackQuery, kOtaLine}));
  EXPECT_TRUE(ChunkPrinter::IsChunk(writes[4]));
  EXPECT_EQ(device.Opens() - opensAtRestart, 4) << "three refused attempts, then the port opens";
  EXPECT_TRUE(recorder.texts.contains("<Lang_All_00210215_13>"));
  EXPECT_TRUE(recorder.texts.contains("<Lang_All_00210215_14>"));
  EXPECT_TRUE(recorder.texts.contains("wait 0"));
  EXPECT_TRUE(recorder.texts.contains("wait 1"));
  EXPECT_FALSE(recorder.texts.contains("wait 2"));
  // Twice the delay, three refusals 500 ms apart, the second pack_length
  // question (500 ms) and 500 ms after the second line.
  const std::uint32_t firstChunk = printerScript->loneLineTick + 2 * 2000 + 3 * 500 + 500 + 500;
  EXPECT_EQ(device.ReadOffsets(firstChunk).size(), 1u) << "only the first chunk's acknowledgement read follows";
  EXPECT_EQ(device.Closes(), device.Opens() - 3) << "every port that opened was closed";
}

TEST_F(OtaTest, ModeTwoWithAPrinterThatNeverReturnsFailsWithThePortError) {
  bool restarted = false;
  int opensAtRestart = 0;
  clock.SetOnAdvance([&](std::uint32_t) {
    if (!restarted && printerScript->loneLineTick != 0) {
      restarted = true;
      opensAtRestart = device.Opens();
      device.SetOpenStatus(platform::device::kErrOpenFailed);
    }
  });
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(4096)), 2, 1000));
  EXPECT_EQ(device.Opens() - opensAtRestart, 11);
  EXPECT_EQ(recorder.texts.last(), FailureText("<_Err_OpenPort>"));
  EXPECT_TRUE(ChunkWrites().isEmpty());
  EXPECT_EQ(clock.TickCount() - printerScript->loneLineTick, 2u * 1000 + 10 * 500);
}

struct StopCase {
  const char* name;
  int stopAfterMs;  // after the "ota" line alone went out
  int endsBeforeMs;
};

class OtaStop : public OtaTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(OtaStop, DuringTheHandOver) {
  clock.SetOnAdvance([&](std::uint32_t tick) {
    const std::uint32_t lone = printerScript->loneLineTick;
    if (lone != 0 && !stop && tick - lone >= static_cast<std::uint32_t>(GetParam().stopAfterMs)) stop = true;
  });
  EXPECT_FALSE(Run(WriteFile("fw.bin", PatternBytes(4096)), 2, 6000));
  ASSERT_TRUE(stop);
  EXPECT_LE(clock.TickCount() - printerScript->loneLineTick, static_cast<std::uint32_t>(GetParam().endsBeforeMs));
  EXPECT_TRUE(ChunkWrites().isEmpty());
  EXPECT_TRUE(PortClosed());
  EXPECT_EQ(recorder.texts.last(), FailureText());
}

INSTANTIATE_TEST_SUITE_P(Halves, OtaStop,
                         ::testing::Values(StopCase{"SecondHalfWithin50Ms", 8000, 8050},
                                           StopCase{"FirstHalfWhenItHasPassed", 1000, 6050}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file loses its end once the first chunk is out: the second chunk cannot
// be read, and the transfer fails after the first chunk's answer, before any
// other chunk goes. (Chunks of 64 KiB are read past the file's own buffer.)
TEST_F(OtaTest, FileCutShortDuringTheTransferFailsBeforeTheChunkItLacks) {
  constexpr int kChunk = 65536;
  printerScript->packLength = Hex("00000100");
  const QString path = WriteFile("fw.bin", PatternBytes(3 * kChunk));
  printerScript->ack = [path](int write, const QByteArray&) -> QList<FakeDevice::Chunk> {
    if (write == 0) QFile::resize(path, kChunk + 100);
    return {{0, Hex("1B1C2600000000 00")}};
  };
  EXPECT_FALSE(Run(path, 1));
  EXPECT_EQ(ChunkWrites().size(), 1);
  EXPECT_EQ(recorder.positions.value(1), 1) << "the first chunk was accepted";
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_TRUE(PortClosed());
}

TEST_F(OtaTest, UnreadableFileReportsTheFailureAndClosesThePort) {
  const QString folder = env.Root() + "firmware-folder";
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_FALSE(Run(folder, 1));
  EXPECT_EQ(recorder.texts.last(), FailureText());
  EXPECT_TRUE(PortClosed());
}

// Bytes 3 to 6 of an answer may hold anything a printer likes: zeros, the
// chunk's offset, its length or one constant. None of these may make a valid
// answer look like a late copy of an earlier one.
struct AnswerFieldCase {
  const char* name;
  QByteArray (*field)(const QByteArray& chunk);
};

void PrintTo(const AnswerFieldCase& c, std::ostream* os) { *os << c.name; }

class OtaAnswerField : public OtaTest, public ::testing::WithParamInterface<AnswerFieldCase> {};

TEST_P(OtaAnswerField, EveryAnswerIsTakenForItsOwnChunk) {
  printerScript->packLength = Hex("00040000");
  const auto field = GetParam().field;
  printerScript->ack = [field](int, const QByteArray& chunk) -> QList<FakeDevice::Chunk> {
    return {{0, Hex("1B1C26") + field(chunk) + Hex("00")}};
  };
  EXPECT_TRUE(Run(WriteFile("fw.bin", PatternBytes(3 * 1024 + 100)), 1)) << recorder.texts.join('|').toStdString();
  EXPECT_EQ(ChunkWrites().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OtaAnswerField,
    ::testing::Values(AnswerFieldCase{"Zeros", [](const QByteArray&) { return Hex("00000000"); }},
                      AnswerFieldCase{"Offset", [](const QByteArray& chunk) { return chunk.mid(17, 4); }},
                      AnswerFieldCase{"Length", [](const QByteArray& chunk) { return chunk.mid(21, 4); }},
                      AnswerFieldCase{"PackLength", [](const QByteArray&) { return Hex("00040000"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
