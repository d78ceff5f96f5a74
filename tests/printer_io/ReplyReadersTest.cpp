// The poll schedules, stop rules and NUL handling of the reply readers, on
// virtual time: every read's tick is recorded by the fake printer.
#include <functional>
#include <vector>

#include "PrinterIoFixture.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

using ReplyChunks = QList<testenv::FakeDevice::Chunk>;

// Checks when the reply readers poll a fake printer, what they collect and what ends them. The Run
// functions bring readers with different signatures to one shape, so a single parameterised test
// can run them from a table. A case queues reply chunks by delay, runs its reader, then compares
// the recorded read times, text and count. Similar tables drive the timed reads and the waits
// before a reply, and separate tests cover failed writes and reads, reopening, draining and
// closing. Replies must be queued before the reader runs, because the reader returns only once its
// polling is over.
struct ReaderOutcome {
  QString text;
  int count = -1;  // -1: the reader has no count
};

using Reader = std::function<ReaderOutcome()>;

ReaderOutcome RunGetVal() {
  ReaderOutcome r;
  GetVal(CmdName_speed, r.count, r.text);
  return r;
}
ReaderOutcome RunGetVal2() {
  ReaderOutcome r;
  GetVal2(CmdName_speed, r.count, r.text);
  return r;
}
ReaderOutcome RunGetValText() {
  ReaderOutcome r;
  GetValText(CmdName_speed, r.text);
  return r;
}
ReaderOutcome RunGetValTextAnsi() {
  ReaderOutcome r;
  GetValTextAnsi(CmdName_labels, r.text);
  return r;
}
ReaderOutcome RunReadReplyText() {
  // The text starts as ">" to show that the reader appends: a reply "abcd" must give ">abcd", and
  // silence must leave ">" untouched.
  ReaderOutcome r{QStringLiteral(">")};
  ReadReplyText(r.text);
  return r;
}
ReaderOutcome RunReadReplyTextExist() {
  ReaderOutcome r{QStringLiteral(">")};
  ReadReplyTextExist(r.text);
  return r;
}
ReaderOutcome RunSendRawReadText() {
  ReaderOutcome r;
  SendRawReadText(QStringLiteral("~!F"), r.text);
  return r;
}
ReaderOutcome RunSendBytesReadReply() {
  QByteArray reply;
  SendBytesReadReply(Hex("A1A2"), reply);
  // The reply is compared as hex so that NUL and control bytes stay visible: the bytes 01 00 02
  // become "010002".
  return {QString::fromLatin1(reply.toHex())};
}
ReaderOutcome RunGetValText3Reads() {
  ReaderOutcome r;
  GetValText3Reads(CmdName_version, r.text);
  return r;
}

// Builds count times beginning with from itself, so Steps(20, 20, 3) gives 20, 40, 60.
std::vector<int> Steps(int from, int step, int count) {
  std::vector<int> v;
  for (int i = 1; i <= count; ++i) v.push_back(from + step * (i - 1));
  return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row per reader and reply. The delays in reply and the times in readOffsets are virtual
// milliseconds.
struct ScheduleCase {
  const char* name;
  Reader run;
  bool writes;  // the reader writes a line first; the reply answers it
  ReplyChunks reply;
  std::vector<int> readOffsets;
  QString text;
  // A negative value skips the count check, for readers that report no count.
  int count;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScheduleCase; failures then show the case name instead of raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

// Eleven polls 20 ms apart reach 220 ms, then four polls 100 ms apart end at 620 ms, fifteen reads
// in all.
const std::vector<int> kGetValSilent = Join(Steps(20, 20, 11), Steps(320, 100, 4));

// A pause ends early when the reply is complete, so "203" with its NUL at 5 ms is read at 5.
// Without a NUL the pause runs out: "20" at 5 ms is read at 20, then polls follow 1 ms apart, 21
// bringing "3" and 22 finding nothing, which ends the reply. GetVal's count includes the NUL,
// hence 4 for "203", and stays 0 when an empty poll ended the reply.
const ScheduleCase kScheduleCases[] = {
    {"GetValSilentEndsAfter620ms", RunGetVal, true, {}, kGetValSilent, {}, 0},
    {"GetValNulInOnePoll", RunGetVal, true, {{5, QByteArray("203\0", 4)}}, {5}, QStringLiteral("203"), 4},
    {"GetValSplitEndsAtNextEmptyPoll", RunGetVal, true, {{5, "20"}, {21, "3"}}, {20, 21, 22}, QStringLiteral("203"), 0},
    {"GetValKeepsBytesAfterNul",
     RunGetVal,
     true,
     {{5, QByteArray("1\0"
                     "2",
                     3)}},
     {5},
     QStringLiteral("12"),
     3},
    {"GetValSlowPollsFromTheTwelfth",
     RunGetVal,
     true,
     {{225, QByteArray("7\0", 2)}},
     Join(Steps(20, 20, 11), {225}),
     QStringLiteral("7"),
     2},
    {"GetValDataWithoutNulAtPollTwelve",
     RunGetVal,
     true,
     {{225, "9"}},
     Join(Steps(20, 20, 11), {320, 321}),
     QStringLiteral("9"),
     0},
    {"GetVal2SilentWaits15Times20ms", RunGetVal2, true, {}, Steps(20, 20, 15), {}, 0},
    {"GetValTextDropsNulAndGoesOn",
     RunGetValText,
     true,
     {{5, QByteArray("ab\0cd", 5)}},
     {20, 21},
     QStringLiteral("abcd"),
     -1},
    {"GetValTextThroughCodePage", RunGetValText, true, {{5, "\xE9\x80"}}, {20, 21}, QStringLiteral("\u00e9?"), -1},
    {"GetValTextAnsiWaits30ms", RunGetValTextAnsi, true, {}, Steps(30, 30, 15), {}, -1},
    {"GetValTextAnsiKeepsNul",
     RunGetValTextAnsi,
     true,
     {{5, QByteArray("a\0\xE9", 3)}},
     {30, 31},
     QString::fromUtf16(u"a\0\u00e9", 3),
     -1},
    {"ReadReplyTextSilent",
     RunReadReplyText,
     false,
     {},
     Join(Steps(1, 1, 11), Steps(111, 100, 4)),
     QStringLiteral(">"),
     -1},
    {"ReadReplyTextNulEndsThePoll",
     RunReadReplyText,
     false,
     {{3, QByteArray("ab\0zz", 5)}, {4, "cd"}},
     {1, 2, 3, 4, 5},
     QStringLiteral(">abcd"),
     -1},
    {"ReadReplyTextExistAppendsEachPollOnce",
     RunReadReplyTextExist,
     false,
     {{5, "ab"}, {21, "cd"}},
     {20, 21, 22},
     QStringLiteral(">abcd"),
     -1},
    {"ReadReplyTextExistSilent", RunReadReplyTextExist, false, {}, kGetValSilent, QStringLiteral(">"), -1},
    {"SendBytesReadReplyKeepsEveryByte",
     RunSendBytesReadReply,
     true,
     {{5, QByteArray("\x01\0\x02", 3)}},
     {20, 21},
     QStringLiteral("010002"),
     -1},
    {"SendRawReadTextSilentWaitsStay20ms", RunSendRawReadText, true, {}, Steps(20, 20, 15), {}, -1},
    {"SendRawReadTextDecodes", RunSendRawReadText, true, {{5, "F1\r\n"}}, {20, 21}, QStringLiteral("F1\r\n"), -1},
    {"GetValText3ReadsWithoutPauses", RunGetValText3Reads, true, {}, {0, 0, 0}, {}, -1},
    {"GetValText3ReadsEndsAtNul",
     RunGetValText3Reads,
     true,
     {{0, QByteArray("V1\0x", 4)}},
     {0},
     QStringLiteral("V1"),
     -1},
};

class ReaderSchedule : public PrinterIoTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ReaderSchedule, PollsAtTheseTimesAndCollects) {
  const ScheduleCase& c = GetParam();
  if (c.writes) {
    // The reply is tied to the write the reader is about to make, so it has to be armed before the
    // reader runs. Readers that send nothing get their bytes delivered directly.
    device.ReplyToNextWrite(c.reply);
  } else {
    for (const auto& chunk : c.reply) device.Deliver(chunk.delayMs, chunk.bytes);
  }
  const ReaderOutcome out = c.run();
  EXPECT_EQ(device.ReadOffsets(start), c.readOffsets);
  EXPECT_EQ(out.text, c.text);
  if (c.count >= 0) {
    EXPECT_EQ(out.count, c.count);
  }
  // Checks both directions: a reader that asks must have written, and one that just listens must
  // not have.
  EXPECT_EQ(device.Writes().isEmpty(), !c.writes);
}

// The case name becomes part of the test name, so names must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Readers, ReaderSchedule, ::testing::ValuesIn(kScheduleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first read brings "ab" and the second fails. The part already collected must not pass for a
// whole reply, so the text comes back empty and the session keeps the error.
TEST_F(PrinterIoTest, GetValTextEmptiesTheTextWhenTheLastPollFailed) {
  device.ReplyToNextWrite({{5, "ab"}});
  device.FailReadsAfter(1, platform::device::kErrReadFailed);
  QString text;
  GetValText(CmdName_speed, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(CurrentSession().LastStatus(), platform::device::kErrReadFailed);
}

TEST_F(PrinterIoTest, GetValRetriesTheWriteAfterReopening) {
  device.SetWriteStatus(platform::device::kErrDisconnected);
  int count = 0;
  QString text;
  GetVal(CmdName_speed, count, text);
  EXPECT_EQ(device.Writes().size(), 2) << "written, reopened, written again";
  EXPECT_EQ(device.Opens(), 1) << "the broken connection was opened afresh";
  EXPECT_TRUE(dialogs.Messages().empty()) << "the reopen worked, so no box";
}

// A reopen that failed has said so: the questions after it on the lost port
// fail at once, without another open and another box, until the work closes
// the port; the next work's question tries the port again.
TEST_F(PrinterIoTest, QuestionsAfterAFailedReopenTryNoOtherOpen) {
  device.SetWriteStatus(platform::device::kErrDisconnected);
  device.SetOpenStatus(platform::device::kErrNoDevice);
  int count = 0;
  QString text;
  // Three questions on the lost port must cost one open and one box in total; the counts checked
  // below would be 3 if each question tried the port again.
  for (int i = 0; i < 3; ++i) GetVal(CmdName_speed, count, text);
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  CloseCurrentPort();
  GetVal(CmdName_speed, count, text);
  EXPECT_EQ(device.Opens(), 2) << "after the close, a question opens the port again";
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

// Twelve bytes are asked for and eight arrive. The read at 20 ms takes them, the one at 40 ms
// finds nothing and ends the wait. The result is still true, so a caller must compare the read
// count with what it asked for.
TEST_F(PrinterIoTest, ReadExactCollectsWhatCameAndStopsAtTheFirstSilence) {
  device.Deliver(5, "12345678");
  std::uint8_t buf[12] = {};
  int read = -1;
  EXPECT_TRUE(ReadExact(buf, 12, &read));
  EXPECT_EQ(read, 8);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 8), QByteArray("12345678"));
  EXPECT_EQ(device.ReadOffsets(start), (std::vector<int>{20, 40}));
}

// The second part must land behind the first: "def" goes to offset 3, or it would overwrite "abc".
TEST_F(PrinterIoTest, ReadExactFillsTheMissingBytesAtTheirOffset) {
  device.Deliver(5, "abc");
  device.Deliver(25, "def");
  std::uint8_t buf[6] = {};
  int read = 0;
  EXPECT_TRUE(ReadExact(buf, 6, &read));
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), read), QByteArray("abcdef"));
  // Half the bytes leave the first pause whole; the rest end the second at their arrival.
  EXPECT_EQ(device.ReadOffsets(start), (std::vector<int>{20, 25}));
}

TEST_F(PrinterIoTest, ReadExactGivesUpAfter15EmptyPolls) {
  std::uint8_t buf[4] = {};
  int read = -1;
  EXPECT_FALSE(ReadExact(buf, 4, &read));
  EXPECT_EQ(read, 0);
  // Five polls 20 ms apart reach 100 ms, six 100 ms apart reach 700, and four 200 ms apart reach
  // 1500. Each pause comes before its read, so the elapsed time equals the last read's time.
  EXPECT_EQ(device.ReadOffsets(start), Join(Join(Steps(20, 20, 5), Steps(200, 100, 6)), Steps(900, 200, 4)));
  EXPECT_EQ(Elapsed(), 1500);
}

TEST_F(PrinterIoTest, ReadExactRefusesMissingArguments) {
  std::uint8_t buf[4];
  // The nonzero start value shows that a refused call still clears the count, so a caller never
  // sees a stale one.
  int read = 7;
  EXPECT_FALSE(ReadExact(nullptr, 4, &read));
  EXPECT_EQ(read, 0);
  read = 7;
  EXPECT_FALSE(ReadExact(buf, 0, &read));
  EXPECT_EQ(read, 0);
  EXPECT_FALSE(ReadExact(buf, 4, nullptr));
  EXPECT_TRUE(device.Reads().isEmpty());
}

// A poll that returns 128 bytes means more may follow; one that returns fewer ends the reply. Here
// 128 bytes are read at 50 ms and the 40 that end it at 100 ms.
TEST_F(PrinterIoTest, BadDotReaderJoinsFullPollsUntilAShortOne) {
  device.ReplyToNextWrite({{10, QByteArray(128, 'x')}, {60, QByteArray(40, 'y')}});
  int count = 0;
  QString text;
  GetBadDotsVal(CmdName_bad_dots, count, text);
  EXPECT_EQ(text, QString(128, u'x') + QString(40, u'y'));
  EXPECT_EQ(device.ReadOffsets(start), (std::vector<int>{50, 100}));
}

// A lone full block of 128 bytes is never followed by a short one, and silence does not count as
// an end, so the reader polls until 180000 ms, three minutes, and then drops what it had.
TEST_F(PrinterIoTest, BadDotReaderReturnsEmptyAtTheDeadline) {
  device.ReplyToNextWrite({{10, QByteArray(128, 'x')}});
  int count = 0;
  QString text = QStringLiteral("old");
  GetBadDotsVal(CmdName_bad_dots, count, text);
  EXPECT_TRUE(text.isEmpty()) << "bytes without an end are not a reply";
  EXPECT_EQ(Elapsed(), 180000);
}

TEST_F(PrinterIoTest, BadDotReaderEndsWhenTheLineFails) {
  // Two reads succeed without data at 50 and 100 ms, and the third, at 150 ms, fails.
  device.FailReadsAfter(2, platform::device::kErrDisconnected);
  int count = 0;
  QString text = QStringLiteral("old");
  GetBadDotsVal(CmdName_bad_dots, count, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(Elapsed(), 150) << "the wait ends with the read that failed, not at the deadline";
}

TEST_F(PrinterIoTest, BadDotReaderWaitsForNoReplyToAQuestionThatDidNotGoOut) {
  device.SetWriteStatus(platform::device::kErrWriteFailed);
  int count = 0;
  QString text = QStringLiteral("old");
  GetBadDotsVal(CmdName_bad_dots, count, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(device.Writes().size(), 2) << "the question and its retry";
  EXPECT_LT(Elapsed(), 1000) << "no three-minute wait for a question the printer never got";
}

// The return value is the number of bytes read, or -1 when the read fails, so callers can tell an
// error from a short answer.
TEST_F(PrinterIoTest, SingleShotReaderWaitsThenReadsOnce) {
  device.ReplyToNextWrite({{10, Hex("0102030405")}});
  std::uint8_t buf[5] = {};
  EXPECT_EQ(GetValReply(CmdName_printer_status, buf, 5), 5);
  EXPECT_EQ(device.ReadOffsets(start), (std::vector<int>{10})) << "the 50 ms pause ends with the fifth byte";
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 5), Hex("0102030405"));
  device.FailReadsAfter(0, platform::device::kErrReadFailed);
  EXPECT_EQ(GetValReply(CmdName_printer_status, buf, 5), -1);
}

TEST_F(PrinterIoTest, SetWithReplyReadsOnceAfterTheWait) {
  device.ReplyToNextWrite({{10, "OK"}});
  std::uint8_t buf[4] = {};
  // Two bytes come back although the buffer holds four: a short reply is a valid result, while a
  // failed write gives -1.
  EXPECT_EQ(SendSetValBytesReply(CmdName_time_zone, QStringLiteral("+8"), buf, 4), 2);
  EXPECT_EQ(device.Written(), Hex("1B1C2620563120") + "setval \"time_zone\" \"+8\"\r\n");
  device.SetWriteStatus(platform::device::kErrWriteFailed);
  EXPECT_EQ(SendSetValLowerReply(CmdName_time_zone, "X", buf, 4), -1);
}

// Describes one timed read: up to tries rounds, interval milliseconds apart, until count bytes are
// stored.
struct TimedCase {
  const char* name;
  ReplyChunks arrivals;
  int count;
  int tries;
  int interval;
  std::vector<int> readOffsets;
  QByteArray stored;
  int elapsed;
};

void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

// A silent port is also paused for after the last try: five reads from 0 to 600 ms end at 750.
// Reaching count ends the call at once, so the joined parts finish at 100 ms, when the missing
// four bytes arrive, and not at 150.
const TimedCase kTimedCases[] = {
    {"AllAtOnceOneReadNoPause", {{0, "12345678"}}, 8, 5, 150, {0}, "12345678", 0},
    {"SilentGivesUpAfterFiveTries", {}, 12, 5, 150, {0, 150, 300, 450, 600}, "", 750},
    {"PartsJoined", {{0, "abcd"}, {100, "efgh"}}, 8, 5, 150, {0, 100}, "abcdefgh", 100},
    {"NeverMoreThanCount", {{0, "0123456789ABCDEF"}}, 6, 2, 100, {0}, "012345", 0},
    {"TwoTriesHundredApart", {}, 2, 2, 100, {0, 100}, "", 200},
};

class TimedRead : public PrinterIoTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedRead, ReadsInRounds) {
  const TimedCase& c = GetParam();
  for (const auto& chunk : c.arrivals) device.Deliver(chunk.delayMs, chunk.bytes);
  // The '#' filler reveals a write beyond count; the buffer must stay larger than the largest
  // count in the table, which is 12.
  QByteArray buf(32, '#');
  std::int32_t read = -1;
  // The status is 0 even when nothing arrived, so the read count alone tells silence from data.
  EXPECT_EQ(PrtLibReadDataTimed(buf.data(), c.count, read, c.tries, c.interval), 0);
  EXPECT_EQ(read, c.stored.size());
  EXPECT_EQ(buf.left(read), c.stored);
  EXPECT_EQ(buf.mid(c.count), QByteArray(32 - c.count, '#')) << "nothing stored past Count";
  EXPECT_EQ(device.ReadOffsets(start), c.readOffsets);
  EXPECT_EQ(Elapsed(), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(Rounds, TimedRead, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
  const char* port;
  const char* tag;
  int ms;
};

class ReplyWait : public PrinterIoTest, public ::testing::WithParamInterface<WaitCase> {};

// The wait is both slept and returned, and the two must agree.
TEST_P(ReplyWait, SleepsByPortKindAndTag) {
  CurrentSession().SetPortDescriptor(QString::fromLatin1(GetParam().port));
  EXPECT_EQ(WaitBeforeReply(QString::fromLatin1(GetParam().tag)), GetParam().ms);
  EXPECT_EQ(Elapsed(), GetParam().ms);
}

// Network ports wait 250 ms and LPT ports 300 ms whatever the tag. For USB and COM the tag
// decides: 20 ms with "DL", 50 ms with an empty one.
INSTANTIATE_TEST_SUITE_P(Ports, ReplyWait,
                         ::testing::Values(WaitCase{"NET,10.1.2.3,9100", "", 250}, WaitCase{"NET,10.1.2.3", "DL", 250},
                                           WaitCase{"LPT1", "", 300}, WaitCase{"LPT2", "DL", 300},
                                           WaitCase{"USB", "DL", 20}, WaitCase{"USB", "", 50},
                                           WaitCase{"COM3,115200,n,8,1,c", "", 50}, WaitCase{"COM1,9600", "DL", 20}));

// One empty read is not enough to stop, and no time may pass between the two.
TEST_F(PrinterIoTest, DrainOfASilentPortMakesExactlyTwoReads) {
  DrainPortInput();
  EXPECT_EQ(device.Reads().size(), 2);
  EXPECT_EQ(Elapsed(), 0);
}

TEST_F(PrinterIoTest, DrainDropsWaitingBytesAndIsBoundedForATalkingPrinter) {
  device.Deliver(0, QByteArray(1000, 'z'));
  DrainPortInput();
  EXPECT_EQ(device.Reads().size(), 3) << "512 + 488 bytes, then the empty read";
  device.ClearRecords();
  device.Deliver(0, QByteArray(1 << 20, 'z'));
  DrainPortInput();
  // 64 KiB in reads of 512 bytes is 128 reads, with one more allowed. Without the bound, a printer
  // that keeps sending would hold the drain for ever.
  EXPECT_LE(device.Reads().size(), 129) << "stops after 64 KiB";
}

TEST_F(PrinterIoTest, NetworkCloseWaitsASecond) {
  CurrentSession().SetPortDescriptor(QStringLiteral("NET,10.0.0.9,9100"));
  EXPECT_EQ(CloseCurrentPortEth(), 0);
  EXPECT_EQ(Elapsed(), 1000);
  CurrentSession().SetPortDescriptor(QStringLiteral("USB"));
  EXPECT_EQ(CloseCurrentPortEth(), 0);
  // Elapsed time adds up over the test, so an unchanged 1000 means the USB close waited for
  // nothing.
  EXPECT_EQ(Elapsed(), 1000) << "other ports close at once";
  EXPECT_EQ(device.Closes(), 1) << "the second close had nothing left to close";
}

}  // namespace
