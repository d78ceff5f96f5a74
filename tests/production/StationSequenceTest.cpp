// The station's sequence on its own: the 32 steps in order, every judgement
// kind at its edges, Retry and NG on each kind of step, the machine code's
// checks, and the limits read when a step starts.
#include "StationWorld.h"

namespace {

using namespace stationtest;

class Sequence : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const LimitKey& k : MesLimitKeys()) limits.Set(QLatin1String(k.key), QLatin1String(k.fallback));
    limits.Set(kMesDeviceIdKey, QStringLiteral("NV-0001"));
  }

  Outcome Run(const std::function<QByteArray(const QByteArray&)>& printer = GoodAnswer) {
    StationSequence sequence(ShortTexts(), limits);
    return Drive(sequence, op, printer);
  }

  // The printer answers `answer` to one command and well to the rest.
  static std::function<QByteArray(const QByteArray&)> Answering(std::uint16_t command, QByteArray answer) {
    return [command, answer](const QByteArray& request) {
      return CommandOf(request) == command ? answer : GoodAnswer(request);
    };
  }

  StationLimits limits;
  ScriptedOperator op;
};

TEST_F(Sequence, AHealthyPrinterPassesEveryStepInOrder) {
  const Outcome out = Run();
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(Commands(out.sent), AllCommands());
  EXPECT_EQ(out.sent.front(), QByteArray::fromHex("12B9574554504D5443ED00") + "NV-0001\n");
  EXPECT_EQ(op.judged, (QStringList{"NOW Msg_Mes_Buzzer_Test", "NOW Msg_Mes_Led_Test", "NOW Msg_Mes_Print_Test"}));
  EXPECT_EQ(op.log.mid(0, 6), (QStringList{"PASS Msg_Mes_Machine_Code_Write", "STR NV-0001", "",
                                           "PASS Msg_Mes_Sram_Test", "INT 1", ""}));
  EXPECT_EQ(op.log.mid(op.log.indexOf("PASS Msg_Mes_Usb_Host_Test"), 2),
            (QStringList{"PASS Msg_Mes_Usb_Host_Test", ""}));
  EXPECT_EQ(op.log.last(2), (QStringList{"PASS Msg_Mes_Print_Test", ""}));
}

struct JudgeCase {
  const char* name;
  std::uint16_t command;
  const char* minKey;
  const char* min;
  const char* maxKey;
  const char* max;
  std::uint32_t value;
  bool passes;
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class JudgeTest : public Sequence, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTest, OneNumberStepPassesOrEndsTheRun) {
  const JudgeCase& c = GetParam();
  if (c.minKey) limits.Set(QLatin1String(c.minKey), QLatin1String(c.min));
  if (c.maxKey) limits.Set(QLatin1String(c.maxKey), QLatin1String(c.max));
  const Outcome out = Run(Answering(c.command, IntReply(c.value)));
  EXPECT_EQ(out.passed, c.passes);
  const QString read = QStringLiteral("INT %1").arg(c.value);
  if (c.passes) {
    EXPECT_TRUE(op.log.contains(read));
    return;
  }
  EXPECT_EQ(Commands(out.sent).last(), c.command) << "nothing after the failing step";
  ASSERT_EQ(op.asked.size(), 1);
  EXPECT_TRUE(op.asked[0].contains(read + "\r\nRETRY?"));
  EXPECT_EQ(op.log.last(3).mid(1), (QStringList{read, ""}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeTest,
    ::testing::Values(
        JudgeCase{"VoltageAtMin", 5, "Mes_Vol_Min", "2000", "Mes_Vol_Max", "2500", 2000, true},
        JudgeCase{"VoltageAtMax", 5, "Mes_Vol_Min", "2000", "Mes_Vol_Max", "2500", 2500, true},
        JudgeCase{"VoltageBelow", 5, "Mes_Vol_Min", "2000", "Mes_Vol_Max", "2500", 1999, false},
        JudgeCase{"VoltageAbove", 5, "Mes_Vol_Min", "2000", "Mes_Vol_Max", "2500", 2501, false},
        JudgeCase{"MinAboveMaxFailsAll", 4, "Mes_Temp_Min", "50", "Mes_Temp_Max", "10", 30, false},
        JudgeCase{"RangeIsUnsigned", 257, "Mes_REG2_Diff_Min", "0", "Mes_REG2_Diff_Max", "4294967295", 0xFFFFFFF0u,
                  true},
        JudgeCase{"SramZeroFails", 3, nullptr, nullptr, nullptr, nullptr, 0, false},
        JudgeCase{"SramAnyOtherPasses", 3, nullptr, nullptr, nullptr, nullptr, 0x80000000u, true},
        JudgeCase{"CrcAtTheTopOfTheRange", 204, "Mes_firmware_crc", "4294967295", nullptr, nullptr, 0xFFFFFFFFu, true},
        JudgeCase{"CrcDiffers", 503, "Mes_bootloader_crc", "3735928559", nullptr, nullptr, 0xDEADBEEEu, false},
        JudgeCase{"BadLimitTextIsZero", 24, "Mes_LEDH_Min", "1e3", "Mes_LEDH_Max", "12a", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JudgeInt, KindsAboveAndBelowAndUnknown) {
  EXPECT_TRUE(JudgeInt(1, 6, 5, 0));
  EXPECT_FALSE(JudgeInt(1, 5, 5, 0));
  EXPECT_TRUE(JudgeInt(2, 4, 5, 0));
  EXPECT_FALSE(JudgeInt(2, 5, 5, 0));
  EXPECT_FALSE(JudgeInt(7, 5, 5, 5));
}

TEST_F(Sequence, AMissingNumberIsAskedAboutAndRetrySendsTheRequestAgain) {
  int tries = 0;
  op.choices = {OperatorChoice::Retry};
  const Outcome out = Run([&tries](const QByteArray& request) {
    if (CommandOf(request) == 5 && ++tries == 1) return QByteArray();
    return GoodAnswer(request);
  });
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(op.asked, QStringList{"READERR\r\nRETRY?"});
  EXPECT_EQ(Commands(out.sent).count(5), 2);
}

TEST_F(Sequence, NgAfterAMissingNumberLogsTheReadError) {
  const Outcome out = Run(Answering(4, {}));
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(op.log.last(3), (QStringList{"NG Msg_Mes_Temperature_Test", "READERR", ""}));
}

TEST_F(Sequence, ClosingTheDialogCountsAsRetry) {
  op.choices = {OperatorChoice::Retry, OperatorChoice::Retry, OperatorChoice::Ng};
  const Outcome out = Run(Answering(202, BoolReply(false)));
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(Commands(out.sent).count(202), 3);
  EXPECT_EQ(op.asked, QStringList(3, "NG Msg_Mes_Usb_Host_Test\r\nRETRY?"));
  EXPECT_EQ(op.log.last(2), (QStringList{"NG Msg_Mes_Usb_Host_Test", ""}));
  EXPECT_FALSE(Commands(out.sent).contains(561));
}

TEST_F(Sequence, ABooleanOfAnotherTypeOrValueIsNoPass) {
  for (const QByteArray& answer : {IntReply(1), Reply(1, QByteArray(1, 2)), QByteArray()}) {
    op = ScriptedOperator();
    EXPECT_FALSE(Run(Answering(36, answer)).passed) << answer.toHex().data();
  }
}

TEST_F(Sequence, OperatorJudgedStepsIgnoreTheReplyAndFollowTheOperator) {
  op.choices = {OperatorChoice::Pass, OperatorChoice::Retry, OperatorChoice::Ng};
  const Outcome out = Run(Answering(9, {}));
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(Commands(out.sent).mid(29), (QList<std::uint16_t>{43, 9, 9}));
  EXPECT_EQ(op.log.last(2), (QStringList{"NG Msg_Mes_Led_Test", ""}));
}

TEST_F(Sequence, AFailureInTheSensorsSendsNothingLater) {
  limits.Set(QStringLiteral("Mes_REGH1_Max"), QStringLiteral("10"));
  const Outcome out = Run();
  EXPECT_FALSE(out.passed);
  for (std::uint16_t later : {204, 503, 242, 31, 43}) EXPECT_FALSE(Commands(out.sent).contains(later)) << later;
}

TEST_F(Sequence, FontCrcSendsStartAndLengthReadOnceBeforeTheFirstTry) {
  limits.Set(QStringLiteral("Mes_Font_Start_Addr"), QStringLiteral("4096"));
  limits.Set(QStringLiteral("Mes_Font_Length"), QStringLiteral("131072"));
  limits.Set(QStringLiteral("Mes_Font_Crc"), QStringLiteral("305441741"));  // 0x1234ABCD
  op.choices = {OperatorChoice::Retry};
  op.beforeAnswer = [this] { limits.Set(QStringLiteral("Mes_Font_Length"), QStringLiteral("1")); };
  int tries = 0;
  const Outcome out = Run([&tries](const QByteArray& request) {
    if (CommandOf(request) != kMesCmdFontCrc) return GoodAnswer(request);
    return IntReply(++tries == 1 ? 0u : 0x1234ABCDu);
  });
  EXPECT_TRUE(out.passed);
  const QByteArray golden = QByteArray::fromHex("12B9574554504D5443F200 00100000 00000200");
  EXPECT_EQ(out.sent.count(golden), 2);
}

TEST_F(Sequence, LimitsAreReadWhenTheirStepStarts) {
  limits.Set(QStringLiteral("Mes_Vol_Max"), QStringLiteral("10"));
  StationSequence sequence(ShortTexts(), limits);
  StationAction a = sequence.Start();
  limits.Set(QStringLiteral("Mes_Vol_Max"), QStringLiteral("600"));  // edited while step 1 runs
  for (; a.kind == StationAction::Kind::Send && sequence.StepIndex() < 5;) a = sequence.OnReply(GoodAnswer(a.request));
  EXPECT_EQ(sequence.StepIndex(), 5) << "the voltage of 500 passed the new maximum";
}

struct CodeCase {
  const char* name;
  QString code;
  QByteArray echo;  // what the printer answers
  bool passes;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class MachineCodeTest : public Sequence, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(MachineCodeTest, TheEchoMustBeTheSentBytesInAnyLetterCase) {
  const CodeCase& c = GetParam();
  limits.Set(kMesDeviceIdKey, c.code);
  const Outcome out = Run(Answering(kMesCmdMachineCode, TextReply(c.echo)));
  EXPECT_EQ(out.sent.front(), QByteArray::fromHex("12B9574554504D5443ED00") + c.code.toUtf8() + "\n");
  EXPECT_EQ(op.log.at(0), (c.passes ? "PASS " : "NG ") + QStringLiteral("Msg_Mes_Machine_Code_Write"));
  EXPECT_EQ(op.log.at(1), "STR " + QString::fromUtf8(c.echo));
  if (!c.passes) {
    EXPECT_EQ(out.sent.size(), 1);
  }
  EXPECT_TRUE(op.asked.isEmpty()) << "no retry for the machine code";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineCodeTest,
    ::testing::Values(CodeCase{"Same", "NV-0001", "NV-0001", true},
                      CodeCase{"OtherCase", "nv-ab", "NV-AB", true},
                      CodeCase{"SixteenBytes", "ABCDEFGHIJKLMNOP", "abcdefghijklmnop", true},
                      CodeCase{"NonAscii", QString::fromUtf8("Zürich-7"), "Z\xC3\xBCrich-7", true},
                      CodeCase{"NonAsciiOtherBytes", QString::fromUtf8("Zürich-7"), "Z\xFCrich-7", false},
                      CodeCase{"Differs", "NV-0001", "NV-0002", false},
                      CodeCase{"Shorter", "NV-0001", "NV-000", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequence, MachineCodeWithoutAReplyFailsAtOnce) {
  const Outcome out = Run(Answering(kMesCmdMachineCode, IntReply(1)));
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(op.log, (QStringList{"NG Msg_Mes_Machine_Code_Write", "READERR", ""}));
  EXPECT_EQ(out.sent.size(), 1);
}

TEST_F(Sequence, AnEmptyMachineCodeShowsTheBoxAndSendsNothing) {
  limits.Set(kMesDeviceIdKey, {});
  const Outcome out = Run();
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(out.boxes, QStringList{"EMPTY Msg_Mes_Machine_Code_Write"});
  EXPECT_TRUE(out.sent.isEmpty());
  EXPECT_TRUE(op.log.isEmpty());
}

TEST_F(Sequence, AMachineCodeLongerThanTheFrameIsRefusedBeforeTheRun) {
  const StationSequence fits(ShortTexts(), limits);
  EXPECT_EQ(fits.Refusal(), std::nullopt);
  limits.Set(kMesDeviceIdKey, QStringLiteral("ABCDEFGHIJKLMNOPQ"));  // 17 bytes
  StationSequence tooLong(ShortTexts(), limits);
  EXPECT_EQ(tooLong.Refusal(), QStringLiteral("LONG Msg_Mes_Machine_Code_Write"));
  limits.Set(kMesDeviceIdKey, QString::fromUtf8("ÄÖÜÄÖÜÄÖÜ"));  // 9 characters, 18 bytes
  EXPECT_TRUE(StationSequence(ShortTexts(), limits).Refusal().has_value());
  EXPECT_TRUE(Drive(tooLong, op, GoodAnswer).sent.isEmpty());
}

// The code edit stays open during a run: a code that grew past the frame after
// the check before the port opened is still refused aloud when its step starts.
TEST_F(Sequence, AMachineCodeThatGrewAfterTheCheckIsRefusedWhenItsStepStarts) {
  StationSequence sequence(ShortTexts(), limits);
  ASSERT_EQ(sequence.Refusal(), std::nullopt);
  limits.Set(kMesDeviceIdKey, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
  const Outcome out = Drive(sequence, op, GoodAnswer);
  EXPECT_FALSE(out.passed);
  EXPECT_TRUE(out.sent.isEmpty());
  EXPECT_EQ(out.boxes, QStringList{"LONG Msg_Mes_Machine_Code_Write"});
}

}  // namespace
