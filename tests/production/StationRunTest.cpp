// Whole station runs at the simulated printer: in-process on virtual time for
// every reply fault, and over loopback TCP and a pseudo-terminal on real time
// for a run that passes, one retried and one marked NG. The port is closed and
// the finish line logged after every run that opened it.
#include <QThread>

#include "SimServer.h"
#include "StationWorld.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/SimDevice.h"

namespace {

using namespace stationtest;
using sim::StationFault;

// Limits that the simulated printer's healthy readings pass.
void SetLimitsForTheSimulator(StationLimits& limits) {
  for (const LimitKey& k : MesLimitKeys()) limits.Set(QLatin1String(k.key), QLatin1String(k.fallback));
  limits.Set(kMesDeviceIdKey, QStringLiteral("NV-0001"));
  limits.Set(QStringLiteral("Mes_firmware_crc"), QString::number(0xC0FFEE12u));
  limits.Set(QStringLiteral("Mes_bootloader_crc"), QString::number(0x8BADF00Du));
  limits.Set(QStringLiteral("Mes_Font_Crc"), QString::number(0x1234ABCDu));
  limits.Set(QStringLiteral("Mes_Font_Start_Addr"), QStringLiteral("65536"));
  limits.Set(QStringLiteral("Mes_Font_Length"), QStringLiteral("2048"));
}

class StationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetPortDescriptor(QStringLiteral("USB"));
    SetLimitsForTheSimulator(limits);
  }
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
  }

  bool Run() {
    StationSequence sequence(ShortTexts(), limits);
    core::DialogPrompts prompts(core::NoticeTexts(core::Language()));
    return RunStation(sequence, op, prompts);
  }
  sim::StationResponder& Station() { return device.Printer().Station(); }

  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  testenv::SimDevice device{sim::Personality{}};
  platform::device::ScopedTransportFactory factory{device.Factory()};
  StationLimits limits;
  ScriptedOperator op;
};

TEST_F(StationRun, AHealthyPrinterPassesAndThePortIsClosed) {
  EXPECT_TRUE(Run());
  EXPECT_EQ(Station().Commands(), AllCommands());
  EXPECT_EQ(Station().MachineCode(), QByteArray("NV-0001"));
  EXPECT_EQ(Station().FontRange(), std::make_pair(65536u, 2048u));
  EXPECT_TRUE(op.log.contains(QStringLiteral("INT %1").arg(0xC0FFEE12u))) << "logged unsigned";
  EXPECT_EQ(op.log.last(), QStringLiteral("NEXT"));
  EXPECT_TRUE(op.asked.isEmpty());
  EXPECT_EQ(device.OpenConnections(), 0);
}

struct FaultCase {
  const char* name;
  StationFault fault;
  const char* asked;  // what the failed-step dialog says first; nullptr: not asked
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

StationFault OnVoltage(StationFault::Kind kind, int toTry) {
  StationFault f;
  f.kind = kind;
  f.command = 5;
  f.toTry = toTry;
  f.value = 20000;
  return f;
}

class FaultTest : public StationRun, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, AFaultyFirstAnswerIsRetriedAndALastingOneEndsInNg) {
  const FaultCase& c = GetParam();
  Station().SetFaults({c.fault});
  op.choices = {OperatorChoice::Retry};
  EXPECT_TRUE(Run()) << "the second try is answered well";
  EXPECT_EQ(op.asked, c.asked ? QStringList{QLatin1String(c.asked)} : QStringList());
  EXPECT_EQ(Station().Requests(5), c.asked ? 2 : 1);

  StationFault lasting = c.fault;
  lasting.toTry = INT_MAX;
  Station().SetFaults({lasting});
  op = ScriptedOperator();
  if (c.asked) op.choices = {OperatorChoice::Retry, OperatorChoice::Retry, OperatorChoice::Ng};
  const qsizetype before = Station().Commands().size();
  EXPECT_EQ(Run(), c.asked == nullptr) << op.log.join(u'|').toStdString();
  if (c.asked) {
    EXPECT_EQ(op.asked.size(), 3);
    EXPECT_EQ(op.log.last(2), (QStringList{"", "NEXT"}));
    EXPECT_EQ(Station().Commands().mid(before).last(), 5) << "the run ended with the voltage";
  }
  EXPECT_EQ(device.OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultTest,
    ::testing::Values(FaultCase{"Silence", OnVoltage(StationFault::Kind::Silent, 1), "READERR\r\nRETRY?"},
                      FaultCase{"WrongTag", OnVoltage(StationFault::Kind::WrongTag, 1), "READERR\r\nRETRY?"},
                      FaultCase{"ShortPayload", OnVoltage(StationFault::Kind::ShortPayload, 1), "READERR\r\nRETRY?"},
                      FaultCase{"WrongType", OnVoltage(StationFault::Kind::WrongType, 1), "READERR\r\nRETRY?"},
                      FaultCase{"OutOfRange", OnVoltage(StationFault::Kind::Failing, 1),
                                "NG Msg_Mes_Voltage_Test\r\nINT 20000\r\nRETRY?"},
                      FaultCase{"TrailingBytes", OnVoltage(StationFault::Kind::TrailingBytes, 1), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationRun, ARepliesSplitWithAGapIsWaitedForWhole) {
  sim::Faults split;
  split.splitAfterBytes = 6;
  split.splitGapMs = 150;
  device.Printer().SetFaults(split);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(op.asked.isEmpty());
}

TEST_F(StationRun, ALateReplyIsNeverTakenForTheNextRequest) {
  StationFault late = OnVoltage(StationFault::Kind::Late, 1);
  late.lateMs = 1000;
  StationFault failing = OnVoltage(StationFault::Kind::Failing, 2);
  failing.fromTry = 2;
  Station().SetFaults({late, failing});
  op.beforeAnswer = [this] { clock.Sleep(1500); };  // the late reply arrives while the operator reads
  op.choices = {OperatorChoice::Retry, OperatorChoice::Ng};
  EXPECT_FALSE(Run());
  ASSERT_EQ(op.asked.size(), 2);
  EXPECT_EQ(op.asked[1], "NG Msg_Mes_Voltage_Test\r\nINT 20000\r\nRETRY?") << "the retry judged its own reply";
}

TEST_F(StationRun, APortThatDoesNotOpenEndsTheRunWithoutALine) {
  device.RefuseOpens(true);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(op.log.isEmpty());
  EXPECT_TRUE(Station().Commands().isEmpty());
}

TEST_F(StationRun, AnEmptyMachineCodeShowsItsBoxAndLogsOnlyTheFinish) {
  limits.Set(kMesDeviceIdKey, {});
  EXPECT_FALSE(Run());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("EMPTY Msg_Mes_Machine_Code_Write"));
  EXPECT_EQ(op.log, QStringList{"NEXT"});
  EXPECT_TRUE(Station().Commands().isEmpty());
  EXPECT_EQ(device.OpenConnections(), 0);
}

TEST_F(StationRun, ATooLongMachineCodeIsRefusedBeforeThePortOpens) {
  limits.Set(kMesDeviceIdKey, QStringLiteral("0123456789ABCDEFGHIJ"));
  EXPECT_FALSE(Run());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("LONG Msg_Mes_Machine_Code_Write"));
  EXPECT_TRUE(op.log.isEmpty());
  EXPECT_TRUE(device.Log().Events().isEmpty()) << "no connection";
}

// --- over real endpoints ---

class StationOverTheWire : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    const bool pty = GetParam();
    ASSERT_TRUE(pty ? simulator.StartPty() : simulator.StartTcp()) << simulator.Server().LastError().toStdString();
    printer::CurrentSession().SetPortDescriptor(pty ? simulator.PtyDescriptor(115200) : simulator.NetDescriptor());
    SetLimitsForTheSimulator(limits);
  }
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
  }

  bool Run(ScriptedOperator& op) {
    StationSequence sequence(ShortTexts(), limits);
    core::DialogPrompts prompts(core::NoticeTexts(core::Language()));
    return RunStation(sequence, op, prompts);
  }

  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  sim::SimulatedPrinter simulator{sim::Personality{}};
  StationLimits limits;
};

TEST_P(StationOverTheWire, PassRetryAndNg) {
  sim::StationResponder& station = simulator.Printer().Station();
  ScriptedOperator pass;
  EXPECT_TRUE(Run(pass));
  EXPECT_EQ(station.Commands(), AllCommands());
  EXPECT_EQ(pass.log.last(), QStringLiteral("NEXT"));

  StationFault pausedOnce;
  pausedOnce.kind = StationFault::Kind::Failing;
  pausedOnce.command = 218;
  pausedOnce.fromTry = 2;  // the first run's request was try 1
  pausedOnce.toTry = 2;
  station.SetFaults({pausedOnce});
  ScriptedOperator retry;
  retry.choices = {OperatorChoice::Retry};
  EXPECT_TRUE(Run(retry));
  EXPECT_EQ(retry.asked, QStringList{"NG Msg_Mes_Pause_Button_Press\r\nRETRY?"});

  ScriptedOperator ng;
  ng.choices = {OperatorChoice::Pass, OperatorChoice::Ng};
  EXPECT_FALSE(Run(ng));
  EXPECT_EQ(ng.log.last(3), (QStringList{"NG Msg_Mes_Led_Test", "", "NEXT"}));
  EXPECT_TRUE(simulator.Log().WaitFor(
      [](const QList<sim::SimEvent>& events) {
        int open = 0;
        for (const sim::SimEvent& e : events) open += e.type == sim::SimEvent::Type::Connected ? 1 : 0;
        for (const sim::SimEvent& e : events) open -= e.type == sim::SimEvent::Type::Disconnected ? 1 : 0;
        return open == 0;
      },
      3000))
      << "every run closed its port";
}

INSTANTIATE_TEST_SUITE_P(Endpoints, StationOverTheWire, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Pty") : std::string("Tcp"); });

}  // namespace
