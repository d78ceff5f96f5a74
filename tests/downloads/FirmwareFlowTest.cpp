// The firmware button on virtual time against a fake printer: the method
// choice, the chunk-size question, the update_firmware handshake and its
// refusals, the framed chunks and their acknowledgements, the version
// question, and the developer-only repeated download.
#include <functional>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <memory>

#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "WorkerRecorder.h"
#include "catalog/SelectedModel.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"

namespace {

using namespace downloads;
using namespace catalog;
using testenv::FakeDevice;

// Shows every notice as a box and counts those shown from a thread other
// than the GUI thread.
class ThreadNotingPrompts : public core::DialogPrompts {
 public:
  using core::DialogPrompts::DialogPrompts;
  void Show(const core::Notice& notice) override {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++offGuiThread;
    core::DialogPrompts::Show(notice);
  }
  std::atomic<int> offGuiThread{0};
};

DownloadEnv WithPrompts(DownloadEnv env, std::shared_ptr<core::Prompts> prompts) {
  env.prompts = std::move(prompts);
  return env;
}

const QByteArray kPackQuery = Hex("1B1C2620563120") + "getval \"pack_length\"\r\n";
const QByteArray kEnd = "^END";

class FirmwareFlowTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
  }

  // Answers pack_length, the update_firmware header and every framed chunk.
  void Printer(QByteArray packLength, QByteArray headerAnswer = "OK\r\n",
               QByteArray ack = Hex("1B1C2600000000 00")) {
    device.RespondWith([=](const QByteArray& written) -> QList<FakeDevice::Chunk> {
      if (written == kPackQuery)
        return packLength.isEmpty() ? QList<FakeDevice::Chunk>{} : QList<FakeDevice::Chunk>{{5, packLength}};
      if (written.contains("\"update_firmware\""))
        return headerAnswer.isEmpty() ? QList<FakeDevice::Chunk>{} : QList<FakeDevice::Chunk>{{300, headerAnswer}};
      if (written.size() > 17 && written.mid(10, 5) == "\"ota\"") return {{2, ack}};
      return {};
    });
  }

  void Click(const QByteArray& file) {
    view.file = WriteFile("fw_V2.0.1.bin", file);
    flow.btnDownloadClick();
    ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  }

  QList<QByteArray> Chunks() const {
    QList<QByteArray> chunks;
    for (const QByteArray& w : device.Writes())
      if (w.size() > 17 && w.mid(10, 5) == "\"ota\"") chunks << w;
    return chunks;
  }

  QStringList BoxTexts() const { return testenv::MessageTexts(dialogs); }

  // The flow's own pauses pass in virtual time; while the sender thread runs
  // it alone moves the clock (the progress steps then take a real
  // millisecond), so the two threads do not race each other's deadlines.
  ScopedPauseHook warp{core::Context().Get<downloads::StepPauseHook>(), [this](int ms) {
    if (flow.SenderRunning()) return 1;
    clock.Advance(ms);
    return 0;
  }};
  RecordingView view;
  std::shared_ptr<ThreadNotingPrompts> prompts = std::make_shared<ThreadNotingPrompts>(kTestTexts);
  FirmwareUpdateFlow flow{view, WithPrompts(ContextEnv(), prompts)};
};

struct FramedCase {
  qsizetype size;
  QList<int> lengths;
};

class FramedFirmware : public FirmwareFlowTest, public ::testing::WithParamInterface<FramedCase> {};

TEST_P(FramedFirmware, ChunksOfThePrinterSizeThenTheEndMarker) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("00200000"));
  const QByteArray file = PatternBytes(GetParam().size);
  Click(file);
  const QList<QByteArray> chunks = Chunks();
  ASSERT_EQ(chunks.size(), GetParam().lengths.size());
  qsizetype offset = 0;
  for (int i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[i].constData() + 17), static_cast<std::uint32_t>(offset));
    EXPECT_EQ(chunks[i].mid(29), file.mid(offset, GetParam().lengths[i]));
    offset += GetParam().lengths[i];
  }
  EXPECT_EQ(device.Writes().first(), kPackQuery);
  EXPECT_EQ(device.Writes().last(), kEnd);
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUS>\r\n<msgSRP>"});
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_FALSE(view.barVisible);
  EXPECT_EQ(view.maximum, static_cast<int>(GetParam().lengths.size()) * 8);
  EXPECT_EQ(view.label, "" + QString::number(view.maximum) + "/" + QString::number(view.maximum));
  EXPECT_EQ(view.locks, 1);
  EXPECT_EQ(view.unlocks, 1);
  EXPECT_TRUE(PortClosed());
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramedFirmware,
                         ::testing::Values(FramedCase{16384, {8192, 8192}}, FramedCase{16385, {8192, 8192, 1}}));

// The answer is read as the open-and-read routine reads it: the pause, then a
// read that waits. A printer asking for 1000-byte chunks gets them, whether
// its answer comes late or in two pieces.
struct LateSizeCase {
  const char* name;
  QList<FakeDevice::Chunk> answer;
};

class ChunkSizeArrival : public FirmwareFlowTest, public ::testing::WithParamInterface<LateSizeCase> {};

TEST_P(ChunkSizeArrival, IsWaitedForAndTakenAsAsked) {
  printer::CurrentSession().SetProtocolMode(1);
  device.SetReadWaitMs(50);
  const QList<FakeDevice::Chunk> answer = GetParam().answer;
  device.RespondWith([answer](const QByteArray& written) -> QList<FakeDevice::Chunk> {
    if (written == kPackQuery) return answer;
    if (written.size() > 17 && written.mid(10, 5) == "\"ota\"") return {{2, Hex("1B1C2600000000 00")}};
    return {};
  });
  Click(PatternBytes(2500));
  const QList<QByteArray> chunks = Chunks();
  ASSERT_EQ(chunks.size(), 3);
  EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[0].constData() + 21), 1000u) << "never 8192";
  EXPECT_EQ(qFromLittleEndian<std::uint32_t>(chunks[2].constData() + 21), 500u);
  // Chunks under a KiB count one each, so the bar and its label move.
  EXPECT_EQ(view.maximum, 3);
  EXPECT_EQ(view.label, "3/3");
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ChunkSizeArrival,
                         ::testing::Values(LateSizeCase{"AtOnce", {{0, Hex("E8030000")}}},
                                           LateSizeCase{"AfterThePause", {{80, Hex("E8030000")}}},
                                           LateSizeCase{"Split", {{10, Hex("E803")}, {70, Hex("0000")}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareFlowTest, ThreeByteChunkSizeAnswerKeepsTheDefault) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("002000"));
  Click(PatternBytes(20000));
  EXPECT_EQ(Chunks().size(), 3) << "8192-byte chunks";
}

TEST_F(FirmwareFlowTest, ZeroChunkSizeAnswerKeepsTheDefault) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("00000000"));
  Click(PatternBytes(20000));
  EXPECT_EQ(Chunks().size(), 3);
}

TEST_F(FirmwareFlowTest, RefusedChunkEndsTheTransferAtOnceWithoutEndMarker) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("00200000"), "OK", Hex("1B1C2600000000 01"));
  Click(PatternBytes(30000));
  EXPECT_EQ(Chunks().size(), 1) << "no resend";
  EXPECT_FALSE(device.Writes().contains(kEnd));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUF>\r\n<msgRP>"});
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_TRUE(PortClosed());
  EXPECT_EQ(view.unlocks, 1);
}

// The sender runs on its worker; the box of its end, success or failure, is
// shown by the GUI thread, before the button's idle caption.
struct EndBoxCase {
  const char* name;
  QByteArray ack;
  const char* box;
  platform::MsgIcon icon;
};

class SenderEndBox : public FirmwareFlowTest, public ::testing::WithParamInterface<EndBoxCase> {};

TEST_P(SenderEndBox, IsShownOnTheGuiThread) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("00200000"), "OK", GetParam().ack);
  Click(PatternBytes(9000));
  EXPECT_EQ(testenv::MessageTexts(dialogs, GetParam().icon), QStringList{QString::fromLatin1(GetParam().box)});
  EXPECT_EQ(prompts->offGuiThread, 0);
  EXPECT_EQ(view.caption, "<msgDFU>");
}

INSTANTIATE_TEST_SUITE_P(Ends, SenderEndBox,
                         ::testing::Values(EndBoxCase{"Installed", Hex("1B1C2600000000 00"), "<msgUS>\r\n<msgSRP>",
                                                      platform::MsgIcon::Information},
                                           EndBoxCase{"Refused", Hex("1B1C2600000000 01"), "<msgUF>\r\n<msgRP>",
                                                      platform::MsgIcon::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// Chunk 1 acknowledged twice, chunk 2 once, chunk 3 refused: the refusal is
// the third chunk's answer, so no end marker follows it.
TEST_F(FirmwareFlowTest, DuplicatedAcknowledgementNeverLetsARefusedChunkEndTheTransfer) {
  printer::CurrentSession().SetProtocolMode(1);
  auto chunks = std::make_shared<int>(0);
  device.RespondWith([chunks](const QByteArray& written) -> QList<FakeDevice::Chunk> {
    if (written == kPackQuery) return {{5, Hex("00200000")}};
    if (written.size() <= 17 || written.mid(10, 5) != "\"ota\"") return {};
    const QByteArray accepted = Hex("1B1C2600000000 00");
    const int n = (*chunks)++;
    if (n == 0) return {{2, accepted}, {2, accepted}};
    if (n == 1) return {{2, accepted}};
    return {{2, Hex("1B1C2600000000 01")}};
  });
  Click(PatternBytes(3 * 8192));
  EXPECT_EQ(Chunks().size(), 3);
  EXPECT_FALSE(device.Writes().contains(kEnd));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUF>\r\n<msgRP>"});
  EXPECT_TRUE(PortClosed());
}

// A printer that names each chunk in its answers and sends every answer twice.
// The copy of the middle chunk's answer comes only after the last chunk went
// out, and the last chunk's own answer comes later still, after the look for
// a trailing refusal would have ended: the answer read for the last chunk is
// its own, however late, never the copy.
struct LateCopyCase {
  const char* name;
  char middleCopyVerdict;  // the late copy of the middle chunk's answer
  char lastVerdict;
  bool succeeds;
};

class LateCopy : public FirmwareFlowTest, public ::testing::WithParamInterface<LateCopyCase> {};

TEST_P(LateCopy, TheLastChunksOwnAnswerDecides) {
  printer::CurrentSession().SetProtocolMode(1);
  auto chunks = std::make_shared<int>(0);
  const LateCopyCase c = GetParam();
  device.RespondWith([chunks, c](const QByteArray& written) -> QList<FakeDevice::Chunk> {
    if (written == kPackQuery) return {{5, Hex("00200000")}};
    if (!ChunkPrinter::IsChunk(written)) return {};
    const int n = (*chunks)++;
    const QByteArray accepted = ChunkPrinter::AnswerNaming(written, 0);
    if (n == 0) return {{2, accepted}, {2, accepted}};
    if (n == 1) return {{2, accepted}, {40, ChunkPrinter::AnswerNaming(written, c.middleCopyVerdict)}};
    const QByteArray last = ChunkPrinter::AnswerNaming(written, c.lastVerdict);
    return {{150, last}, {150, last}};
  });
  const QByteArray file = PatternBytes(2 * 8192 + 100);
  Click(file);
  EXPECT_EQ(Chunks().size(), 3);
  EXPECT_EQ(device.Writes().contains(kEnd), c.succeeds);
  EXPECT_EQ(BoxTexts(), QStringList{c.succeeds ? "<msgUS>\r\n<msgSRP>" : "<msgUF>\r\n<msgRP>"});
  EXPECT_TRUE(PortClosed());
}

INSTANTIATE_TEST_SUITE_P(Cases, LateCopy,
                         ::testing::Values(LateCopyCase{"LastRefused", 0, 3, false},
                                           LateCopyCase{"LastAccepted", 0, 0, true},
                                           LateCopyCase{"CopyRefusesTheAcceptedMiddleChunk", 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareFlowTest, FixedPacketsNeedNoAnswerAndPauseHalfASecond) {
  printer::CurrentSession().SetProtocolMode(1);
  view.fixedPackets = true;
  Printer({});
  const std::uint32_t begin = clock.TickCount();
  Click(PatternBytes(3 * 65536));
  EXPECT_EQ(Chunks().size(), 3);
  EXPECT_FALSE(device.Writes().contains(kPackQuery));
  for (const FakeDevice::ReadCall& read : device.Reads()) EXPECT_GT(read.cap, 8) << "no acknowledgement is read";
  EXPECT_GE(clock.TickCount() - begin, 3u * 500);
}

TEST_F(FirmwareFlowTest, UpdateFirmwareSendsTheHeaderThenThePlainFile) {
  Printer({});
  const QByteArray file = PatternBytes(20000);
  Click(file);
  const QList<QByteArray> writes = device.Writes();
  ASSERT_EQ(writes.size(), 1 + 3 + 1);
  EXPECT_EQ(writes[0], Hex("1B1C2620563120") + "do \"update_firmware\"\r\nfw_V2.0.1.bin,20000,");
  EXPECT_EQ(writes[1] + writes[2] + writes[3], file);
  EXPECT_EQ(writes[3].size(), 20000 - 2 * 8192);
  EXPECT_EQ(writes[4], kEnd);
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUS>\r\n<msgARP>"});
  EXPECT_TRUE(PortClosed());
}

struct AnswerCase {
  const char* name;
  QByteArray answer;
  const char* box;
};

class UpdateFirmwareAnswer : public FirmwareFlowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateFirmwareAnswer, OtherThanOkStopsBeforeAnyData) {
  Printer({}, GetParam().answer);
  Click(PatternBytes(20000));
  EXPECT_EQ(device.Writes().size(), 1) << "the header only";
  EXPECT_EQ(testenv::MessageTexts(dialogs, platform::MsgIcon::None), QStringList{QString::fromLatin1(GetParam().box)})
      << "a plain message box";
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_TRUE(PortClosed());
  EXPECT_FALSE(view.locked);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateFirmwareAnswer,
                         ::testing::Values(AnswerCase{"None", {}, "<msgPNR>(ERRNO:01)"},
                                           AnswerCase{"OneByte", "N", "<msgPNR>(ERRNO:03)"},
                                           AnswerCase{"No", "NO", "<msgPNR>(ERRNO:02)(2)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareFlowTest, AFileNameThatWouldChangeTheHeaderIsRefusedBeforeThePortOpens) {
  Printer({});
  view.file = WriteFile("fw,V2.0.1.bin", PatternBytes(20000));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(device.Opens(), 0);
  EXPECT_EQ(BoxTexts(), QStringList{"<msgFileNameUnsafe>"});
  EXPECT_FALSE(view.locked);
}

// The button's transfers hold the whole file and count it in 32-bit figures: a
// file of 2 GiB or more (a disk image picked by mistake) is refused before the
// port opens, by both methods. It used to be read whole, counted as no chunk
// at all and answered with "^END" and the success box.
class HugeFirmwareFile : public FirmwareFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(HugeFirmwareFile, IsRefusedBeforeThePortOpens) {
  printer::CurrentSession().SetProtocolMode(GetParam());
  Printer(Hex("00200000"));
  view.file = WriteFile("image_V2.0.1.bin", {});
  QFile sparse(view.file);
  ASSERT_TRUE(sparse.open(QIODevice::ReadWrite) && sparse.resize(qint64{1} << 31));
  sparse.close();
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgFirmwareTooLarge>"});
  EXPECT_EQ(device.Opens(), 0);
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(view.locks, 0);
  QFile::remove(view.file);
}

INSTANTIATE_TEST_SUITE_P(FramedAndUpdateFirmware, HugeFirmwareFile, ::testing::Values(1, 2));

TEST_F(FirmwareFlowTest, MissingFileDoesNothing) {
  view.file = env.Root() + "absent.bin";
  flow.btnDownloadClick();
  EXPECT_FALSE(flow.Busy());
  EXPECT_EQ(device.Opens(), 0);
  EXPECT_TRUE(dialogs.Messages().empty());
}

struct VersionCase {
  const char* name;
  const char* printer;
  const char* file;
  const char* question;  // empty: none asked
};

class VersionQuestion : public FirmwareFlowTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionQuestion, OnlyAnOlderOrUnknownFileIsQuestioned) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("CheckedModel-V1"));
  Printer({});
  dialogs.QueueMessageAnswer(platform::MsgResult::No);
  view.version = QString::fromLatin1(GetParam().printer);
  view.file = WriteFile(QString::fromLatin1(GetParam().file), PatternBytes(100));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  EXPECT_EQ(view.versionReads, 1);
  if (QByteArray(GetParam().question).isEmpty()) {
    ASSERT_FALSE(device.Writes().isEmpty());
    EXPECT_EQ(device.Writes().last(), kEnd) << "the download ran";
    return;
  }
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_EQ(dialogs.Messages()[0].text, QString::fromLatin1(GetParam().question));
  EXPECT_EQ(dialogs.Messages()[0].buttons, platform::MsgButtons::YesNo);
  EXPECT_TRUE(device.Writes().isEmpty()) << "No ends it before any transfer";
  EXPECT_EQ(view.caption, "<msgDFU>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionQuestion,
    ::testing::Values(VersionCase{"FileNewer", "FW V1.0.5", "fw_V1.0.12.bin", ""},
                      VersionCase{"PrinterNewer", "FW V1.1.0", "fw_V1.0.9.bin",
                                  "<_Err_Version_Worn>(P=1.1.0 F=1.0.9)"},
                      // The shared comparison pads the shorter version at the end: 1.1 is 1.1.0.
                      VersionCase{"ShorterPaddedAtTheEnd", "FW V1.1", "fw_V1.0.9.bin",
                                  "<_Err_Version_Worn>(P=1.1 F=1.0.9)"},
                      VersionCase{"PrinterUnknown", "", "fw_V1.0.9.bin", "<_Err_Version_Unkonwn>(P= F=1.0.9)"},
                      // The file's own name tells its version, not a folder that happens to
                      // hold a "v" and a digit; a name without one takes the folder's.
                      VersionCase{"FolderNameIgnored", "FW V1.1.0", "dev2/fw_V1.0.9.bin",
                                  "<_Err_Version_Worn>(P=1.1.0 F=1.0.9)"},
                      VersionCase{"FolderVersionForANameWithout", "FW V1.1.0", "V1.0.9/fw.bin",
                                  "<_Err_Version_Worn>(P=1.1.0 F=1.0.9)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A port that does not open for the version check ends the click with the
// open's one box: no version question, no second open, nothing locked.
TEST_F(FirmwareFlowTest, APortThatDoesNotOpenForTheVersionCheckEndsTheClick) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("CheckedModel-V1"));
  Printer({});
  device.SetOpenStatus(platform::device::kErrOpenFailed);
  dialogs.QueueMessageAnswer(platform::MsgResult::Yes);  // a version question would go on
  view.file = WriteFile(QStringLiteral("fw_V1.0.9.bin"), PatternBytes(100));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  ASSERT_EQ(dialogs.Messages().size(), 1u) << BoxTexts().join(u'|').toStdString();
  EXPECT_EQ(dialogs.Messages()[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(view.versionReads, 0);
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_EQ(view.locks, 0);
}

// Answers each question Yes, after running a click made while it was open.
class ClickingPrompts : public core::DialogPrompts {
 public:
  using core::DialogPrompts::DialogPrompts;
  bool Ask(const core::Notice& question) override {
    core::DialogPrompts::Ask(question);
    if (whileOpen) whileOpen();
    return true;
  }
  std::function<void()> whileOpen;
};

// A stop clicked while the version question is open ends the run: answered
// Yes afterwards, it neither locks the window nor keeps the transfer slot.
TEST_F(FirmwareFlowTest, AStopWhileTheVersionQuestionIsOpenLeavesNothingLocked) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("CheckedModel-V1"));
  Printer({});
  auto clicking = std::make_shared<ClickingPrompts>(kTestTexts);
  FirmwareUpdateFlow asking{view, WithPrompts(ContextEnv(), clicking)};
  clicking->whileOpen = [&asking] { asking.btnDownloadClick(); };
  view.version = QStringLiteral("FW V1.1.0");
  view.file = WriteFile(QStringLiteral("fw_V1.0.9.bin"), PatternBytes(100));
  asking.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([&asking] { return !asking.Busy(); }));
  EXPECT_EQ(view.locks, 0);
  EXPECT_TRUE(device.Writes().isEmpty());
  const TransferSlot next(transferState, QStringLiteral("next transfer"));
  EXPECT_TRUE(next.Held()) << "the stopped run gave the port back";
}

TEST_F(FirmwareFlowTest, DfuTypeOneModelsRunTheDfuWorkerUnderTheFixedLock) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("DfuFeature-M2"));
  device.RespondWith([](const QByteArray& written) -> QList<FakeDevice::Chunk> {
    if (written.size() == 76) return {{5, QByteArray(1, '\x06')}};
    if (written.size() == 100) return {{5, QByteArray(1, '\0')}};
    return {};
  });
  printer::PrinterDevice dfuDevice;
  DevicePortLink dfuPort(dfuDevice, true);
  flow.SetDfuPort(&dfuPort);
  view.file = WriteFile("dfu.bin", PatternBytes(176));
  flow.btnDownloadClick();
  EXPECT_EQ(view.locks, 1);
  EXPECT_EQ(view.caption, "<msgCC>");
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1; }));
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download><Lang_Word_Success>")) << view.label.toStdString();
  EXPECT_EQ(device.Writes().last(), Hex("1B1C2620563120") + "do \"reset_printer\"\r\n");
}

TEST_F(FirmwareFlowTest, ClickWhileAnotherTransferOwnsThePortIsRefusedAndSaysWhy) {
  printer::CurrentSession().SetProtocolMode(1);
  Printer(Hex("00200000"));
  {
    const TransferSlot running(transferState, QStringLiteral("another transfer"));
    Click(PatternBytes(20000));
  }
  EXPECT_EQ(view.locks, 0);
  EXPECT_EQ(device.Opens(), 0);
  EXPECT_EQ(view.caption, "<msgDFU>");
  EXPECT_EQ(BoxTexts(), QStringList{"<msgTransferRunning>"});
}

struct RetryCase {
  const char* selected;
  const char* handed;  // the model the window hands the flow; the selected one when null
  bool succeeds;
};

class AckRetry : public FirmwareFlowTest, public ::testing::WithParamInterface<RetryCase> {};

// An answer that comes a second after its chunk misses one timed read; the
// models of the retry list read up to five times.
TEST_P(AckRetry, LateAnswerNeedsTheRetryList) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(GetParam().selected));
  if (GetParam().handed != nullptr) view.model = catalog::ProfileOfModel(QString::fromLatin1(GetParam().handed));
  printer::CurrentSession().SetProtocolMode(1);
  device.RespondWith([](const QByteArray& written) -> QList<FakeDevice::Chunk> {
    if (written == kPackQuery) return {{5, Hex("00200000")}};
    if (written.size() > 17 && written.mid(10, 5) == "\"ota\"") return {{1000, Hex("1B1C2600000000 00")}};
    return {};
  });
  Click(PatternBytes(10000));
  EXPECT_EQ(device.Writes().last() == kEnd, GetParam().succeeds);
  EXPECT_EQ(BoxTexts(), QStringList{GetParam().succeeds ? "<msgUS>\r\n<msgSRP>" : "<msgUF>\r\n<msgRP>"});
}

INSTANTIATE_TEST_SUITE_P(Models, AckRetry,
                         ::testing::Values(RetryCase{"RetryModel-R1", nullptr, true},
                                           RetryCase{"PlainModel-P1", nullptr, false},
                                           RetryCase{"PlainModel-P1", "RetryModel-R1", true}));

TEST_F(FirmwareFlowTest, RepeatedDownloadRunsOnlyInDebugMode) {
  EXPECT_FALSE(flow.StartAutoTest());
  EXPECT_FALSE(flow.AutoTestRunning());
  core::Switches().debugModeChoice = true;
  EXPECT_TRUE(flow.StartAutoTest());
  EXPECT_TRUE(flow.AutoTestRunning());
  flow.StopAutoTest();
  EXPECT_FALSE(flow.AutoTestRunning());
}

}  // namespace
