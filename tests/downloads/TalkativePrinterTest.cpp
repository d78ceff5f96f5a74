// The transfers against a printer that says more than its answers, on virtual
// time: stray bytes in the silences the transfer keeps itself (the OTA's wait
// for the last chunk's answer, the DFU's pause before the head), a filler that
// never ends after an answer (a trickle or a flood), and every chunk
// acknowledgement twice. Each ends in the whole file or its failure, a sound
// transfer in the whole file. Over a real line a busy machine can make the
// program silent anywhere, even between a drain and the packet after it, and
// pause a trickle until it looks like an end, so these run here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "SimServer.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/FontLibTransfer.h"
#include "downloads/OtaTransfer.h"
#include "downloads/TransferPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/SimDevice.h"
#include "support/VirtualTimeTest.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "TalkativeFaults.h"
#include "WorkerRecorder.h"

namespace {

using namespace downloads;
using sim::TransferFaults;

using namespace testenv::talkative;

struct TalkCase {
  const char* name;
  FaultSetter set;
  bool succeeds;
};

class TalkativePrinter : public testenv::VirtualTimeTest, public ::testing::WithParamInterface<TalkCase> {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("PlainModel-P1"));
    printer::CurrentSession().SetProtocolMode(2);
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    core::Language().errOpenPort = QStringLiteral("<_Err_OpenPort>");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetPortDescriptor(QStringLiteral("USB"));
    sim::Faults faults;
    TransferFaults transfer;
    GetParam().set(faults, transfer);
    simulator.Printer().SetFaults(faults);
    Received().SetFaults(transfer);
  }

  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    catalog::LoadModelCatalog(QString());
  }

  sim::TransferReceiver& Received() { return simulator.Printer().Transfers(); }
  QString File(const QString& name, const QByteArray& bytes) const {
    return testenv::TestEnv::WriteFile(env.Root() + name, bytes);
  }
  bool Succeeds() const { return GetParam().succeeds; }

  testenv::SimDevice simulator{sim::Personality{}};
  platform::device::ScopedTransportFactory factory{simulator.Factory()};
  printer::PrinterDevice printer;
  TransferState& transferState = core::Context().Get<TransferState>();
  WorkerRecorder recorder;
  DevicePortLink link{printer, false};
};

using OtaTalk = TalkativePrinter;

TEST_P(OtaTalk, EndsInTheWholeFileOrItsFailureText) {
  Received().SetPackLength(8192);
  const QByteArray file = PatternBytes(30000);
  OtaTransfer transfer(link, transferState, OtaOptions{File("ota.bin", file), 1, 0}, recorder.Events(),
                       TDownFirmwareOtaOpInfo{}, {}, kTestTexts);
  RunSteps(transfer.Execute());
  const QString success = "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>";
  EXPECT_EQ(recorder.texts.last() == success, Succeeds()) << recorder.texts.last().toStdString();
  if (Succeeds()) {
    EXPECT_EQ(Received().Last("ota")->data, file);
  }
  EXPECT_EQ(simulator.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, OtaTalk,
                         ::testing::Values(TalkCase{"StrayBytesWhileSilent", StrayBytes, true},
                                           TalkCase{"EndlessTrickle", EndlessTrickle, false},
                                           TalkCase{"EndlessFlood", EndlessFlood, false},
                                           TalkCase{"DuplicatedAcks", DuplicatedAcks, true},
                                           TalkCase{"DuplicatedAcksRefusedLastChunk", DuplicatedAcksRefusedLastChunk,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

using FontLibTalk = TalkativePrinter;

TEST_P(FontLibTalk, EndsInTheWholeLibraryOrItsFailureText) {
  const QByteArray file = PatternBytes(10 * 4096 + 321);
  FontLibType1Transfer transfer(link, transferState, FontLibOptions{File("fonts.bin", file)}, recorder.Events(),
                                FontLibOpInfo{}, {}, kTestTexts);
  RunSteps(transfer.Execute());
  const QString result = Succeeds() ? "<Lang_Word_Success>" : "<Lang_Word_fail>";
  EXPECT_EQ(recorder.texts.last(), "<Lang_Word_Download><Lang_Word_Space>" + result +
                                       "<Lang_Word_Exclamation><Lang_Word_Space><msgRP>");
  const auto got = Received().Last("block");
  EXPECT_EQ(got && got->complete, Succeeds()) << "the whole library only with success";
  EXPECT_EQ(simulator.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, FontLibTalk,
                         ::testing::Values(TalkCase{"EndlessTrickle", EndlessTrickle, false},
                                           TalkCase{"EndlessFlood", EndlessFlood, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The firmware button: framed chunks in the binary protocol, update_firmware
// in the text protocol, and the DFU boot loader of a model that has one.
class ButtonTalk : public TalkativePrinter {
 protected:
  // The flow's own pauses pass in virtual time; while its sender thread runs,
  // that thread alone moves the clock.
  ScopedPauseHook warp{core::Context().Get<StepPauseHook>(), [this](int ms) {
    if (flow.SenderRunning()) return 1;
    clock.Advance(ms);
    return 0;
  }};
  RecordingView view;
  FirmwareUpdateFlow flow{view, ContextEnv()};
};

TEST_P(ButtonTalk, FramedChunksEndInTheWholeFileOrTheFailureBox) {
  printer::CurrentSession().SetProtocolMode(1);
  const QByteArray file = PatternBytes(1049576);
  view.file = File("button_V1.0.bin", file);
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  if (Succeeds()) {
    EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{"<msgUS>\r\n<msgSRP>"});
    EXPECT_EQ(Received().Last("ota")->data, file);
  } else {
    EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{"<msgUF>\r\n<msgRP>"});
    EXPECT_FALSE(Received().Last("ota") && Received().Last("ota")->complete) << "no end marker";
  }
  EXPECT_EQ(simulator.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, ButtonTalk,
                         ::testing::Values(TalkCase{"DuplicatedAcks", DuplicatedAcks, true},
                                           TalkCase{"DuplicatedAcksRefusedLastChunk", DuplicatedAcksRefusedLastChunk,
                                                    false},
                                           TalkCase{"EndlessFlood", EndlessFlood, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using StrayButton = ButtonTalk;

// The printer answers "OK" at once and its stray bytes come only after 60 ms
// of silence: the wait ends with the answer, before them, and the file goes.
TEST_P(StrayButton, UpdateFirmwareAnswerEndsItsWaitBeforeTheStrayBytes) {
  const QByteArray file = PatternBytes(300000);
  view.file = File("button_V1.0.bin", file);
  const std::uint64_t before = clock.ElapsedMs();
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{"<msgUS>\r\n<msgARP>"});
  EXPECT_LT(clock.ElapsedMs() - before, 60u) << "no wait outlasted the answer until the stray bytes were due";
  EXPECT_EQ(Received().Last("update_firmware")->data, file);
  EXPECT_TRUE(Received().Last("update_firmware")->complete);
  EXPECT_EQ(simulator.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, StrayButton,
                         ::testing::Values(TalkCase{"StrayBytesWhileSilent", StrayBytes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using DfuTalk = ButtonTalk;

// A boot loader that speaks in its silences still takes the image and is
// reset; one that floods the line after its answer ends in the failure text
// and no reset. (A trickle after the head's answer comes after the result here,
// where the body takes no time; the loopback test has it.)
TEST_P(DfuTalk, EndsInTheImageAndTheResetOrTheFailureText) {
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("DfuFeature-M2"));
  DevicePortLink dfuLink{printer, true};
  flow.SetDfuPort(&dfuLink);
  const QByteArray body = PatternBytes(200000);
  view.file = File("dfu.bin", sim::MakeDfuImage(body));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1; }));
  const QString result = Succeeds() ? "<Lang_Word_Success>" : "<Lang_Word_fail>";
  EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download>" + result)) << view.label.toStdString();
  const QList<sim::SimFrame> frames = simulator.Log().Frames();
  const bool reset = std::any_of(frames.cbegin(), frames.cend(),
                                 [](const sim::SimFrame& frame) { return frame.Key() == "reset_printer"; });
  EXPECT_EQ(reset, Succeeds());
  if (Succeeds()) {
    EXPECT_EQ(Received().Last("dfu")->data, body);
  }
  EXPECT_EQ(simulator.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, DfuTalk,
                         ::testing::Values(TalkCase{"StrayBytesWhileSilent", StrayBytes, true},
                                           TalkCase{"EndlessFlood", EndlessFlood, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
