// A reply belongs to its question: bytes left in the input by an earlier reply
// or sent while the program was silent, a reply longer than asked and a reply
// that never ends give the right value or a failed read, never another
// question's bytes as a success. On virtual time against the fake printer.
#include <functional>

#include "PrinterIoFixture.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/StaleInput.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

using Chunks = QList<testenv::FakeDevice::Chunk>;

// How a reader knows where its answer ends.
enum class Ending {
  Quiet,        // an unframed text: it ends when the printer stops (or at a NUL)
  Size,         // a reply of known size: what comes after it belongs to no question
  DeviceQuiet,  // as Quiet, by the device object, which keeps the session's status
};

// One way to ask the printer something, and what it made of the answer.
struct Question {
  const char* name;
  QByteArray reply;  // the printer's whole answer to this question
  std::function<QString()> ask;
  QString value;  // what the answer gives when nothing else is in the input
  Ending ending;
  int replyDelayMs = 5;
};

void PrintTo(const Question& q, std::ostream* os) { *os << q.name; }

QString Bytes(const std::uint8_t* buf, int count) {
  return count < 0 ? QStringLiteral("<failed>")
                   : QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(buf), count));
}

QString Text(const std::function<void(QString&)>& read) {
  QString text;
  read(text);
  return text;
}

QString Failed() { return QStringLiteral("<failed>"); }

const Question kQuestions[] = {
    {"GetVal", QByteArray("10\0", 3),
     [] {
       return Text([](QString& t) {
         int count = 0;
         GetVal(CmdName_density, count, t);
       });
     },
     QStringLiteral("10"), Ending::Quiet},
    {"GetVal2", QByteArray("10\0", 3),
     [] {
       return Text([](QString& t) {
         int count = 0;
         GetVal2(CmdName_density, count, t);
       });
     },
     QStringLiteral("10"), Ending::Quiet},
    {"GetValText", "on", [] { return Text([](QString& t) { GetValText(CmdName_sw_ribbon, t); }); },
     QStringLiteral("on"), Ending::Quiet},
    {"GetValTextAnsi", "a.lbl", [] { return Text([](QString& t) { GetValTextAnsi(CmdName_labels, t); }); },
     QStringLiteral("a.lbl"), Ending::Quiet},
    {"GetValText3Reads", QByteArray("V2\0", 3),
     [] { return Text([](QString& t) { GetValText3Reads(CmdName_version, t); }); }, QStringLiteral("V2"), Ending::Quiet,
     0},
    {"GetBadDotsVal", QByteArray("0,0\0", 4),
     [] {
       return Text([](QString& t) {
         int count = 0;
         GetBadDotsVal(CmdName_bad_dots, count, t);
       });
     },
     QStringLiteral("0,0"), Ending::Quiet},
    {"SendBytesReadReply", "\xA5\x5A",
     [] {
       QByteArray reply;
       SendBytesReadReply(Hex("A1A2"), reply);
       return QString::fromLatin1(reply);
     },
     QStringLiteral("\xA5\x5A"), Ending::Quiet},
    {"SendRawReadText", "F1.LBL\r\n",
     [] { return Text([](QString& t) { SendRawReadText(QStringLiteral("~!F"), t); }); }, QStringLiteral("F1.LBL\r\n"),
     Ending::Quiet},
    {"GetValReply", "\x01\x02\x03\x04\x05",
     [] {
       std::uint8_t buf[5] = {};
       return Bytes(buf, GetValReply(CmdName_printer_status, buf, 5));
     },
     QStringLiteral("\x01\x02\x03\x04\x05"), Ending::Size},
    {"OpenGetValReply", QByteArray("\x34\x12\x00\x00", 4),
     [] {
       std::uint8_t buf[4] = {};
       return Bytes(buf, OpenGetValReply(CmdName_pack_length, buf, 4));
     },
     QString::fromLatin1("\x34\x12\x00\x00", 4), Ending::Size},
    {"SendSetValBytesReply", "OK",
     [] {
       std::uint8_t buf[2] = {};
       return Bytes(buf, SendSetValBytesReply(CmdName_time_zone, QStringLiteral("+8"), buf, 2));
     },
     QStringLiteral("OK"), Ending::Size},
    {"NumKeyGetByte", "\x0A",
     [] {
       bool ok = false;
       std::uint8_t value = 0;
       NumKeyGetByte(1, ok, false, 1, KeyNo_density, value);
       return ok ? QString::number(value) : Failed();
     },
     QStringLiteral("10"), Ending::Size},
    {"NumKeyGetText", QByteArray("Line-7").leftJustified(KeyTextSize, '\0'),
     [] {
       bool ok = false;
       QString text;
       NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, text);
       return ok ? text : Failed();
     },
     QStringLiteral("Line-7"), Ending::Size},
    {"DeviceGetVal", QByteArray("on\0", 3),
     [] {
       PrinterDevice device;
       std::int32_t count = 0;
       QString text;
       device.GetVal(CmdName_bt_switch, count, text);
       return text;
     },
     QStringLiteral("on"), Ending::DeviceQuiet},
};

class StaleInputBeforeAQuestion : public PrinterIoTest, public ::testing::WithParamInterface<Question> {};

// Three bytes the printer left while the program was silent.
TEST_P(StaleInputBeforeAQuestion, IsNotPartOfTheAnswer) {
  device.Deliver(0, "\x7F\x7F\x7F");
  device.ReplyToNextWrite({{GetParam().replyDelayMs, GetParam().reply}});
  EXPECT_EQ(GetParam().ask(), GetParam().value);
  EXPECT_EQ(device.Discarded(), QByteArray("\x7F\x7F\x7F"));
}

// An answer the printer runs on past (a flood, a second answer): a reply
// that ends when the printer stops is not taken; one of known size is its
// first bytes, and what follows is the next question's stale input.
TEST_P(StaleInputBeforeAQuestion, AnswerFollowedByAFloodIsTheValueOrAFailedRead) {
  device.ReplyToNextWrite({{GetParam().replyDelayMs, GetParam().reply + QByteArray(256 * 1024, 'z')}});
  const QString got = GetParam().ask();
  if (GetParam().ending == Ending::Size) {
    EXPECT_EQ(got, GetParam().value);
    return;
  }
  EXPECT_TRUE(got.isEmpty()) << got.left(40).toStdString();
  if (GetParam().ending == Ending::Quiet) {
    EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
  }
}

// After its answer the printer goes on with a byte every 10 ms.
TEST_P(StaleInputBeforeAQuestion, AnswerFollowedByATrickleIsTheValueOrAFailedRead) {
  const int at = GetParam().replyDelayMs;
  device.ReplyToNextWrite({{at, GetParam().reply}});
  for (int ms = 10; ms < 5000; ms += 10) device.Deliver(at + ms, "\x99");
  const QString got = GetParam().ask();
  EXPECT_TRUE(got == GetParam().value || got.isEmpty() || got == Failed()) << got.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Readers, StaleInputBeforeAQuestion, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterIoTest, KeyReplyLongerThanAskedShiftsNoLaterValue) {
  device.ReplyToNextWrite({{5, Hex("CB00") + Hex("0A0B0C0D0E0F")}});
  device.ReplyToNextWrite({{5, Hex("2C01")}});
  device.ReplyToNextWrite({{5, Hex("5802")}});
  bool ok = true;
  std::uint16_t value = 0;
  NumKeyGetWord(2, ok, false, 1, KeyNo_dpi, value);
  EXPECT_TRUE(!ok || value == 203) << "the right value or a failed read";
  NumKeyGetWord(2, ok, false, 1, KeyNo_speed, value);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 300);
  NumKeyGetWord(2, ok, false, 1, KeyNo_tear_off, value);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 600);
}

struct SlowRestCase {
  const char* name;
  int restAfterMs;  // the rest of "203" comes this long after the question
  const char* first;
};

void PrintTo(const SlowRestCase& c, std::ostream* os) { *os << c.name; }

class SlowReply : public PrinterIoTest, public ::testing::WithParamInterface<SlowRestCase> {};

// The reader ends at its first empty poll. A rest that comes at once, up to
// its NUL, is the same reply paused on a slow line: the whole value. One that
// comes later is the next question's stale input, never its answer.
TEST_P(SlowReply, ItsRestIsNotTheNextAnswer) {
  device.ReplyToNextWrite({{5, "20"}, {GetParam().restAfterMs, QByteArray("3\0", 2)}});
  device.ReplyToNextWrite({{5, QByteArray("4\0", 2)}});
  int count = 0;
  QString text;
  GetVal(CmdName_speed, count, text);
  EXPECT_EQ(text, QString::fromLatin1(GetParam().first));
  platform::Clock().Sleep(500);  // the program does something else meanwhile
  GetVal(CmdName_density, count, text);
  EXPECT_EQ(text, QStringLiteral("4"));
  EXPECT_EQ(CurrentSession().LastStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rests, SlowReply,
                         ::testing::Values(SlowRestCase{"RightAfterTheEmptyPoll", 40, "203"},
                                           SlowRestCase{"WellAfterTheReader", 200, "20"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rest that runs on past its NUL is more than one answer: no value.
TEST_F(PrinterIoTest, ARestFollowedByMoreIsNoValue) {
  device.ReplyToNextWrite({{5, "20"}, {40, QByteArray("3\0" "9\0", 4)}});
  int count = 0;
  QString text;
  GetVal(CmdName_speed, count, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
}

TEST_F(PrinterIoTest, RestOfALongReplyIsNotTheNextAnswer) {
  device.ReplyToNextWrite({{5, QByteArray(3000, 'L')}});
  device.ReplyToNextWrite({{5, QByteArray("4\0", 2)}});
  int count = 0;
  QString text;
  GetVal(CmdName_speed, count, text);
  EXPECT_TRUE(text.isEmpty()) << "more than the reader can take is no answer";
  EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
  GetVal(CmdName_density, count, text);
  EXPECT_EQ(text, QStringLiteral("4"));
}

// A printer that never stops sending: the question is not asked at all.
TEST_F(PrinterIoTest, InputThatNeverGoesQuietFailsTheQuestionWithinItsBound) {
  for (int ms = 0; ms < 20000; ms += 10) device.Deliver(ms, "t");
  int count = 0;
  QString text;
  GetVal(CmdName_speed, count, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
  EXPECT_TRUE(device.Writes().isEmpty()) << "a question the answer could not be told from is not asked";
  EXPECT_LE(Elapsed(), 1100);
}

struct EndlessCase {
  const char* name;
  std::function<QString()> read;
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

class EndlessReply : public PrinterIoTest, public ::testing::WithParamInterface<EndlessCase> {};

// Readers without a question of their own stop at their size bound and keep
// nothing of a flood.
TEST_P(EndlessReply, StopsAtItsBoundAndKeepsNothing) {
  device.Deliver(0, QByteArray(8 * 1024 * 1024, 'f'));
  EXPECT_EQ(GetParam().read(), QStringLiteral(">"));
  EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
  int taken = 0;
  for (const auto& r : device.Reads()) taken += r.got;
  EXPECT_LE(taken, 128 * 1024) << "the reader stopped long before the flood did";
}

// A byte every 10 ms never lets them end quietly: they stop at their deadline
// and keep nothing of it either.
TEST_P(EndlessReply, StopsAtItsDeadlineAndKeepsNothingOfATrickle) {
  for (int ms = 0; ms < 20000; ms += 10) device.Deliver(ms, "t");
  EXPECT_EQ(GetParam().read(), QStringLiteral(">"));
  EXPECT_EQ(CurrentSession().LastStatus(), ReplyOverrun);
  EXPECT_LE(Elapsed(), 5100);
}

INSTANTIATE_TEST_SUITE_P(Readers, EndlessReply,
                         ::testing::Values(EndlessCase{"ReadReplyText",
                                                       [] {
                                                         QString text = QStringLiteral(">");
                                                         ReadReplyText(text);
                                                         return text;
                                                       }},
                                           EndlessCase{"ReadReplyTextExist",
                                                       [] {
                                                         QString text = QStringLiteral(">");
                                                         ReadReplyTextExist(text);
                                                         return text;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// What the printer left before a question is dropped whole and in order, up
// to the stale-input cap, however many pieces the drop reads it in.
struct StaleRun {
  const char* name;
  int size;
  int dropped;
};

class StaleInputDrop : public PrinterIoTest, public ::testing::WithParamInterface<StaleRun> {};

TEST_P(StaleInputDrop, KeepsTheBytesInOrderUpToTheCap) {
  QByteArray left(GetParam().size, '\0');
  for (int i = 0; i < left.size(); ++i) left[i] = static_cast<char>(i * 7 + i / 251);
  device.Deliver(0, left);
  QByteArray dropped("kept:");
  EXPECT_EQ(DropWaitingInput(dropped), GetParam().dropped - 5);
  EXPECT_EQ(dropped, QByteArray("kept:") + left.left(GetParam().dropped - 5));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StaleInputDrop,
                         ::testing::Values(StaleRun{"Nothing", 0, 5}, StaleRun{"OneByte", 1, 6},
                                           StaleRun{"OnePieceExactly", 4096, 4101},
                                           StaleRun{"SeveralPieces", 10000, 10005},
                                           StaleRun{"PastTheCap", 100 * 1024, 64 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });
