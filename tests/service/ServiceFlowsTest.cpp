// The service tools at the simulated printer on virtual time: the console's
// exchanges, the WLAN keys and the developer window's commands, with what the
// printer receives in which order and the port closed afterwards.
#include "program/LanguageWorld.h"
#include "core/DebugLog.h"
#include "core/StartSwitches.h"
#include "printer_io/CurrentPort.h"
#include "service/ConsoleExchange.h"
#include "service/DeveloperCommands.h"
#include "service/WlanKeys.h"
#include "ServiceTestEnv.h"
#include "support/LineFaults.h"

#include <string_view>

namespace {

using namespace service;

// Goes ahead of a command's text when a test hands RunExchange raw bytes, since that call takes
// the complete bytes. The frame log shows neither the prefix nor the quotes: kPrefix with getval
// "dpi" and CR LF is listed as getval dpi.
const QByteArray kPrefix = QByteArray::fromHex("1B1C2620563120");

class ServiceFlows : public LanguageWorld {
 protected:
  // Built after the LanguageWorld base, because ServiceNoticeTexts reads the current language out
  // of the context, which must hold it by then. As a fixture member it lives through the whole
  // test body, so past FinishLabelDelete.
  core::DialogPrompts prompts{testenv::ServiceNoticeTexts()};
  // Turns a quoted key into the caption that WriteWlanKey and ReadWlanKey are called with, by
  // searching the same list the product builds. The key must carry its quotes, as in "wlan_ssid";
  // a key that is not found fails the expectation here, but the test runs on.
  static QString Caption(const char* key) {
    int found = 0;
    QString caption;
    const valuelists::ValueList list = BuildWlanKeyList();
    valuelists::ValueToCaption(QLatin1String(key), &list, found, 0, caption);
    EXPECT_EQ(found, 1) << key;
    return caption;
  }
};

TEST(WlanKeyList, NineQuotedKeysInTheConsolesOrder) {
  QStringList keys;
  for (const QString& line : BuildWlanKeyList()) keys << valuelists::LineToken(line);
  // The comparison depends on order as well as content, so moving a line in the list fails here
  // even if all nine keys remain.
  EXPECT_EQ(keys, (QStringList{"\"wlan_ssid\"", "\"wlan_key\"", "\"wlan_mod\"", "\"wlan_dhcp\"", "\"wlan_ip\"",
                               "\"wlan_mask\"", "\"wlan_gateway\"", "\"wlan_mac\"", "\"wlan_switch\""}));
  // removeDuplicates returns how many entries it dropped. The WLAN calls are given a caption and
  // not a key, so two equal captions would make the key ambiguous.
  EXPECT_EQ(valuelists::ListCaptions(BuildWlanKeyList()).removeDuplicates(), 0) << "every caption names one key";
}

// One write: what is asked for, the result reported and the complete list of frames the printer
// gets, in order. An empty list means that nothing at all may be sent.
struct WlanWriteCase {
  const char* name;
  const char* key;  // nullptr: a caption the list does not hold
  const char* value;
  WlanWrite result;
  QStringList frames;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const WlanWriteCase& c, std::ostream* os) { *os << c.name; }

class WlanWriteTest : public ServiceFlows, public ::testing::WithParamInterface<WlanWriteCase> {};

TEST_P(WlanWriteTest, WriteReadBackThenRestart) {
  const WlanWriteCase& c = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  // Cleared after Start, so that only the frames of the write itself are compared below.
  sim->Log().Clear();
  const QString caption = c.key ? Caption(c.key) : QStringLiteral("no such key");
  EXPECT_EQ(WriteWlanKey(caption, QLatin1String(c.value)), c.result);
  // Compares the order too: the value is set, then read back, and the restart comes last.
  EXPECT_EQ(TakeFrames(), c.frames);
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WlanWriteTest,
    ::testing::Values(
        WlanWriteCase{"ModeSta", "\"wlan_mod\"", "sta", WlanWrite::Taken,
                      {"setval wlan_mod sta", "getval wlan_mod", "do reset_printer"}},
        WlanWriteCase{"NameKeepsItsCase", "\"wlan_ssid\"", "Shop Floor", WlanWrite::Taken,
                      {"setval wlan_ssid Shop Floor", "getval wlan_ssid", "do reset_printer"}},
        WlanWriteCase{"BadAddressNotTaken", "\"wlan_ip\"", "300.1.1.1", WlanWrite::NotTaken,
                      {"setval wlan_ip 300.1.1.1", "getval wlan_ip", "do reset_printer"}},
        WlanWriteCase{"QuoteRefusedBeforeSending", "\"wlan_key\"", "a\"b", WlanWrite::Refused, {}},
        WlanWriteCase{"LineBreakRefusedBeforeSending", "\"wlan_ssid\"", "a\r\nb", WlanWrite::Refused, {}},
        WlanWriteCase{"UnknownCaptionOnlyRestarts", nullptr, "x", WlanWrite::UnknownKey, {"do reset_printer"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFlows, ARefusedWlanKeyNeverReachesTheDebugLog) {
  // Both switches are set before Start, so debug mode is already decided when the key is written.
  core::Switches().debugModeDecided = true;
  core::Switches().debugModeChoice = true;
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  // The quote after Zq is what gets the value refused. The part searched for below lies behind it
  // and holds no quote, so it would be found however a log line wrote the quote.
  EXPECT_EQ(WriteWlanKey(Caption("\"wlan_key\""), QStringLiteral("Zq\"7secretWLAN")), WlanWrite::Refused);
  EXPECT_EQ(TakeFrames(), QStringList());
  const QByteArray log = testenv::TestEnv::ReadFile(core::DebugLogFile());
  EXPECT_FALSE(log.contains("secretWLAN"));
  // Looks for the same text as a hex dump with spaces, which would begin 73 65 63. toHex gives
  // lower-case digits, so the log is lowered first to catch a dump in capitals.
  EXPECT_FALSE(log.toLower().contains(QByteArray("secretWLAN").toHex(' ')));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceFlows, WlanReadAndAPortThatDoesNotOpen) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Printer().SetText("wlan_dhcp", "OFF");
  sim->Printer().SetText("wlan_key", "");
  // Pairs result and value so that one comparison covers both; an empty value with Answered
  // differs from an empty value with another result.
  const auto read = [](const QString& caption) {
    const WlanReply reply = ReadWlanKey(caption);
    return std::pair(reply.result, reply.value);
  };
  EXPECT_EQ(read(Caption("\"wlan_dhcp\"")), std::pair(WlanRead::Answered, QStringLiteral("OFF")));
  EXPECT_EQ(read(Caption("\"wlan_key\"")), std::pair(WlanRead::Answered, QString())) << "an empty value answers";
  // A read has one result, NotAsked, both for an unknown caption and for a port that does not
  // open. The write below tells the latter apart as NotOpened.
  EXPECT_EQ(read(QStringLiteral("no such key")).first, WlanRead::NotAsked);
  EXPECT_EQ(sim->OpenConnections(), 0);
  sim->RefuseOpens(true);
  sim->Log().Clear();
  EXPECT_EQ(WriteWlanKey(Caption("\"wlan_mod\""), QStringLiteral("ap")), WlanWrite::NotOpened);
  EXPECT_EQ(read(Caption("\"wlan_mod\"")).first, WlanRead::NotAsked);
  EXPECT_EQ(TakeFrames(), QStringList());
  // Fits one box for the refused write and one for the refused read; the unknown caption asked
  // earlier adds none.
  EXPECT_EQ(ErrorBoxes().size(), 2);
}

// The line fails under a WLAN key's read, its write or the write's read-back:
// the failure is said once, and nothing more goes out, not even the restart
// that would follow a write on a line that is up.
struct LostWlanKeyCase {
  const char* name;
  // Chooses the call under test: WriteWlanKey when true, ReadWlanKey when false.
  bool write;
  const char* verb;  // of the line the fault strikes
};

// Read and ReadBack both fail at a getval but differ in the call: in ReadBack the setval has
// already gone out when the line fails.
const LostWlanKeyCase kLostWlanKeyCases[] = {
    {"Read", false, "getval"},
    {"Write", true, "setval"},
    {"ReadBack", true, "getval"},
};

// A setval has no answer to flood after; and a line that drops once it is out
// may have given it to the printer: the read-back, asked again on the
// reopened line, tells.
bool MeetsAWlanKeyLine(const LostWlanKeyCase& c, const testenv::LineFault& fault) {
  // The names are wrapped in string_view because == on two const char pointers would compare
  // addresses. A getval case meets every fault; the setval case loses those that strike after the
  // answer and the one named LineDropped.
  return std::string_view(c.verb) == "getval" ||
         (!fault.afterTheAnswer && std::string_view(fault.name) != "LineDropped");
}

class LostWlanKey : public ServiceFlows,
                    public ::testing::WithParamInterface<std::tuple<LostWlanKeyCase, testenv::LineFault>> {};

TEST_P(LostWlanKey, IsSaidOnceAndSendsNothingMore) {
  const auto& [c, fault] = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  // The fault waits for the verb with the quoted key, for example setval "wlan_mod", although the
  // frame log lists the same command without quotes.
  testenv::ArmAtQuestion(*sim, fault, QByteArray(c.verb) + " \"wlan_mod\"");
  const QString caption = Caption("\"wlan_mod\"");
  if (c.write)
    EXPECT_EQ(WriteWlanKey(caption, QStringLiteral("sta")), WlanWrite::LineFailed);
  else
    EXPECT_EQ(ReadWlanKey(caption).result, WlanRead::LineFailed);
  // Only the restart is ruled out here, not the whole list compared, because what went out before
  // the failure differs: the read-back case has already sent its setval.
  EXPECT_FALSE(TakeFrames().contains(QStringLiteral("do reset_printer")));
  EXPECT_EQ(ErrorBoxes().size(), 1) << ErrorBoxes().join(u'|').toStdString();
  // When the reopening is refused too, the text of the box is left open and only its count of one
  // is held.
  if (!fault.reopenRefused) {
    const bool aWrite = std::string_view(c.verb) == "setval";
    // The text follows the line that failed and not the call: a write whose read-back fails
    // reports the read error.
    EXPECT_EQ(ErrorBoxes(), QStringList{aWrite ? core::Language().errWriteData : core::Language().errReadData});
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostWlanKey,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostWlanKeyCases, MeetsAWlanKeyLine)),
                         testenv::CaseAndFaultName());

// A key the printer leaves unanswered is no empty value: neither read nor,
// when the value written was empty, taken.
TEST_F(ServiceFlows, AWlanKeyThePrinterLeavesUnansweredIsNeitherReadNorTaken) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::Faults silent;
  // The key is still received, as the frames below show, but gets no answer. That differs from a
  // key whose answer is an empty value.
  silent.silentTextKeys = {"wlan_key"};
  sim->Printer().SetFaults(silent);
  sim->Log().Clear();
  EXPECT_EQ(ReadWlanKey(Caption("\"wlan_key\"")).result, WlanRead::NoReply);
  EXPECT_EQ(TakeFrames(), QStringList{"getval wlan_key"});
  // An empty value is written on purpose: if silence were read as an empty value, it would equal
  // what was written and the result would be Taken.
  EXPECT_EQ(WriteWlanKey(Caption("\"wlan_key\""), QString()), WlanWrite::NotTaken);
  const QStringList frames = TakeFrames();
  // TakeFrames empties the log, so the getval checked above is not counted again. The three are
  // the write, its read-back and the restart; the size is asserted before the list is cut.
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames.mid(1), (QStringList{"getval wlan_key", "do reset_printer"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST(TypedKeys, PassTheCheckOfEveryCommand) {
  // Accepted are quoted parts, also with a space inside or between them. Refused are a bare word,
  // a text whose line break would begin a second command, an odd number of quotes and an empty
  // text.
  const std::pair<const char*, bool> keys[] = {{"\"wlan_ssid\"", true},     {"\"get_counter cut\"", true},
                                               {"\"a\" \"b\"", true},       {"wlan_ssid", false},
                                               {"\"a\"\r\nsetval \"b\"", false}, {"\"a\"\"", false},
                                               {"", false}};
  for (const auto& [text, safe] : keys) EXPECT_EQ(TypedCommandKey(QLatin1String(text)).has_value(), safe) << text;
}

TEST_F(ServiceFlows, ThePortProbeClosesThePortWhetherAReplyCameOrNot) {
  Start(QStringLiteral("Arvel A2"), 2);
  EXPECT_TRUE(ProbeFixedPort(*catalog::ProfileOfModel(QStringLiteral("Arvel A2"))));
  EXPECT_EQ(sim->OpenConnections(), 0);
  sim::Faults silent;
  // The probe asks for the version, so silencing that key alone makes it fail on a port that does
  // open.
  silent.silentTextKeys = {"version"};
  sim->Printer().SetFaults(silent);
  sim->Log().Clear();
  EXPECT_FALSE(ProbeFixedPort(*catalog::ProfileOfModel(QStringLiteral("Arvel A2"))));
  EXPECT_EQ(TakeFrames(), QStringList{"getval version"});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceFlows, TheLabelDeleteRemovesTheLabelAndClosesThePortAfterItsReply) {
  // The last argument changes the printer's personality, here to store two labels, so that the
  // delete can be seen to remove one and keep the other.
  Start(QStringLiteral("Arvel A2"), 2, {}, [](sim::Personality& p) { p.stored.insert("labels", {"A.prn", "B.prn"}); });
  sim->Log().Clear();
  auto pending = StartLabelDelete(prompts, QStringLiteral("B.prn"));
  ASSERT_TRUE(pending);
  EXPECT_EQ(sim->OpenConnections(), 1) << "open while the reply is awaited";
  {
    // Other work meanwhile neither talks between the delete and its reply nor closes the port under it.
    const printer::Connection other = printer::ConnectCurrentPort();
    // The connection is refused while the delete holds the port. The block ends its life before
    // the next count, so its destructor is covered as well.
    EXPECT_FALSE(other.IsOpen());
  }
  EXPECT_EQ(sim->OpenConnections(), 1) << "still open for the reply";
  // Finishing consumes the pending delete, which is why it is moved out of its holder; the port is
  // closed once this returns.
  FinishLabelDelete(*std::move(pending));
  EXPECT_EQ(TakeFrames(), QStringList{"do delete labels B.prn"});
  EXPECT_EQ(sim->Printer().StoredFiles("labels"), QList<QByteArray>{"A.prn"});
  EXPECT_EQ(sim->OpenConnections(), 0);
  sim->RefuseOpens(true);
  EXPECT_FALSE(StartLabelDelete(prompts, QStringLiteral("A.prn")));
}

TEST_F(ServiceFlows, TheLabelDeleteRefusesANameThatWouldDeleteOthers) {
  Start(QStringLiteral("Arvel A2"), 2, {}, [](sim::Personality& p) { p.stored.insert("labels", {"A.prn", "B.prn"}); });
  sim->Log().Clear();
  // The pattern matches both stored labels. It is refused before any frame goes out, so the
  // printer never gets to expand it.
  EXPECT_FALSE(StartLabelDelete(prompts, QStringLiteral("*.prn")));
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_EQ(ErrorBoxes(), QStringList{Text("msgFileNameUnsafe")});
  EXPECT_EQ(sim->Printer().StoredFiles("labels"), (QList<QByteArray>{"A.prn", "B.prn"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

struct ExchangeCase {
  const char* name;
  ReplyRead how;
  // The most bytes wanted from the reply; nullopt means that no reply is asked for, though the
  // command is still sent.
  std::optional<int> length;
  QByteArray reply;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class ExchangeTest : public ServiceFlows, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, BytesGoOutAsTheyAreAndTheReplyComesBack) {
  const ExchangeCase& c = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  const ExchangeOutcome outcome =
      RunExchange(kPrefix + "getval \"dpi\"\r\n", {.openAndClose = true, .replyLength = c.length, .replyRead = c.how});
  EXPECT_TRUE(outcome.Written());
  EXPECT_EQ(outcome.reply, c.reply);
  EXPECT_EQ(TakeFrames(), QStringList{"getval dpi"});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The printer's answer is four bytes, 203 and a zero byte, so the expected array needs its
// explicit size: built from the text alone it would stop at three. A limit of 256 returns all
// four, a limit of 2 gives 20.
INSTANTIATE_TEST_SUITE_P(Cases, ExchangeTest,
                         ::testing::Values(ExchangeCase{"Collected", ReplyRead::Collect, 256, QByteArray("203\0", 4)},
                                           ExchangeCase{"CutToTheLength", ReplyRead::Collect, 2, "20"},
                                           ExchangeCase{"ReadOnce", ReplyRead::Once, 256, QByteArray("203\0", 4)},
                                           ExchangeCase{"NoReplyAsked", ReplyRead::Collect, std::nullopt, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExchangeAfterACutReply : public ServiceFlows, public ::testing::WithParamInterface<ReplyRead> {};

// The repeating console keeps the port open and may read less than the printer
// says: the rest is no part of the next send's reply.
TEST_P(ExchangeAfterACutReply, TheNextReplyStartsWithItsOwnBytes) {
  Start(QStringLiteral("Arvel A2"), 2);
  // The test opens the port itself and the options below leave openAndClose out, so both exchanges
  // run on one open port.
  ASSERT_TRUE(printer::OpenCurrentPort());
  const ExchangeOptions options{.replyLength = 2, .replyRead = GetParam()};
  const QByteArray ask = kPrefix + "getval \"dpi\"\r\n";
  EXPECT_EQ(RunExchange(ask, options).reply, "20");
  const ExchangeOutcome second = RunExchange(ask, options);
  EXPECT_TRUE(second.Written());
  // The first reply was cut after two of four bytes, leaving 3 and a zero byte. Had these stayed
  // in the line, the second reply would start with 3 instead of 20.
  EXPECT_EQ(second.reply, "20");
  printer::CloseCurrentPort();
}

INSTANTIATE_TEST_SUITE_P(Reads, ExchangeAfterACutReply, ::testing::Values(ReplyRead::Collect, ReplyRead::Once),
                         [](const auto& info) {
                           return std::string(info.param == ReplyRead::Collect ? "Collect" : "Once");
                         });

TEST_F(ServiceFlows, AnOpenThatFailsWritesNothingAndNamesTheStatusWhenAsked) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->RefuseOpens(true);
  EXPECT_FALSE(RunExchange("X", {.openAndClose = true}).opened);
  EXPECT_FALSE(RunExchange("X", {.openAndClose = true, .openStatusInText = true}).opened);
  // The same failure gives two texts: the plain one, and with openStatusInText the one with the
  // status after a colon.
  EXPECT_EQ(ErrorBoxes(),
            (QStringList{core::Language().errOpenPort, core::Language().errOpenPort + QStringLiteral(":7004")}));
  // nullopt means that the port did not open. With reportOpen off the same failure gives an empty
  // array, which a caller cannot tell from a printer that said nothing.
  EXPECT_EQ(ReadPendingReply(8, {}), std::nullopt);
  EXPECT_EQ(ReadPendingReply(8, {.reportOpen = false}), QByteArray()) << "the dialog's read ignores the open";
}

TEST_F(ServiceFlows, AFailedWriteReadsNoReply) {
  Start(QStringLiteral("Arvel A2"), 2);
  // The open succeeds and only the write fails, so opened and Written() have to differ, and the
  // port must be closed on this path too.
  sim->FailWritesContaining("getval");
  const ExchangeOutcome outcome = RunExchange(kPrefix + "getval \"dpi\"\r\n", {.openAndClose = true, .replyLength = 8});
  EXPECT_TRUE(outcome.opened);
  EXPECT_FALSE(outcome.Written());
  EXPECT_TRUE(outcome.reply.isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
