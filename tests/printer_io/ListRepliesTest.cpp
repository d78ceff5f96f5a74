// Lists of stored files are read to their end however long, within their
// bounds: a list far longer than a parameter's reply comes whole, and a reply
// that outgrows the cap, never ends, runs on past its NUL or fails a read is
// no list. On virtual time against the fake printer.
#include <functional>

#include "PrinterIoFixture.h"
#include "platform/device/DeviceStatus.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ListReplies.h"

using namespace printer;

namespace {

using Chunks = QList<testenv::FakeDevice::Chunk>;

// Names as a printer lists them: "IMG00001.BMP,IMG00002.BMP,..." of Bytes bytes.
QByteArray Names(qsizetype bytes) {
  QByteArray names;
  for (int i = 1; names.size() < bytes; ++i)
    names += QStringLiteral("IMG%1.BMP,").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
  return names.left(bytes);
}

// Bytes cut into Pieces chunks, GapMs apart from 5 ms after the question.
Chunks Pieces(const QByteArray& bytes, int pieces, int gapMs) {
  Chunks chunks;
  const qsizetype size = (bytes.size() + pieces - 1) / pieces;
  for (int i = 0; i < pieces; ++i) chunks << testenv::FakeDevice::Chunk{5 + i * gapMs, bytes.mid(i * size, size)};
  return chunks;
}

// Every PeriodMs a piece of Bytes, for SecondsLong.
Chunks Stream(const QByteArray& piece, int periodMs, int secondsLong) {
  Chunks chunks;
  for (int at = 5; at < secondsLong * 1000; at += periodMs) chunks << testenv::FakeDevice::Chunk{at, piece};
  return chunks;
}

struct ListCase {
  const char* name;
  ListEnd end;
  std::function<void(testenv::FakeDevice&)> printer;
  ListStatus status;
  qsizetype size;  // of the list read
  int fromMs;      // the read ends within [fromMs, untilMs) of the question
  int untilMs;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListReplies : public PrinterIoTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListReplies, EndWholeOrAsNoList) {
  const ListCase& c = GetParam();
  c.printer(device);
  const ListReply reply = c.end == ListEnd::Nul ? GetValList(CmdName_bitmaps) : RawListQuery(QStringLiteral("~!F"));
  EXPECT_EQ(reply.status, c.status);
  EXPECT_EQ(reply.bytes.size(), c.size);
  EXPECT_GE(Elapsed(), c.fromMs);
  EXPECT_LT(Elapsed(), c.untilMs);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ListReplies,
    ::testing::Values(
        // Longer than 15 polls of 512 bytes: read whole, and at once.
        ListCase{"NulListOfTwoHundredKilobytes", ListEnd::Nul,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite(Pieces(Names(200000) + '\0', 4, 20)); },
                 ListStatus::Complete, 200000, 60, 100},
        ListCase{"NulListWithPausesShorterThanItsQuiet", ListEnd::Nul,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite(Pieces(Names(3000) + '\0', 3, 400)); },
                 ListStatus::Complete, 3000, 800, 900},
        ListCase{"NulListWithoutItsNul", ListEnd::Nul,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite({{5, Names(3000)}}); }, ListStatus::Complete,
                 3000, 505, 600},
        ListCase{"QuietListEndsAfterItsGap", ListEnd::Quiet,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite(Pieces(Names(300000), 6, 50)); },
                 ListStatus::Complete, 300000, 355, 400},
        ListCase{"NothingComes", ListEnd::Nul, [](testenv::FakeDevice&) {}, ListStatus::NoReply, 0, 1000, 1100},
        // No list: past the cap, never ending, running on, a failed read.
        ListCase{"FloodPastTheCap", ListEnd::Quiet,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite({{5, QByteArray(8 * 1024 * 1024, 'f')}}); },
                 ListStatus::TooLong, 0, 0, 100},
        ListCase{"TrickleThatNeverEnds", ListEnd::Nul,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite(Stream("x", 10, 20)); }, ListStatus::Endless, 0,
                 6000, 7000},
        ListCase{"StreamThatNeverEndsGivenUpAfterAMinute", ListEnd::Quiet,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite(Stream(Names(130), 90, 70)); },
                 ListStatus::Endless, 0, 60000, 60200},
        ListCase{"MoreRightAfterTheNul", ListEnd::Nul,
                 [](testenv::FakeDevice& d) { d.ReplyToNextWrite({{5, QByteArray("A.BMP,B.BMP\0zz", 14)}}); },
                 ListStatus::Endless, 0, 0, 100},
        ListCase{"ReadFails", ListEnd::Nul,
                 [](testenv::FakeDevice& d) {
                   d.ReplyToNextWrite({{5, "A.BMP"}});
                   d.FailReadsAfter(0, platform::device::kErrReadFailed);
                 },
                 ListStatus::Failed, 0, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterIoTest, AFloodIsReadNoFurtherThanTheCap) {
  device.ReplyToNextWrite({{5, QByteArray(16 * 1024 * 1024, 'f')}});
  EXPECT_EQ(RawListQuery(QStringLiteral("UG")).status, ListStatus::TooLong);
  qsizetype taken = 0;
  for (const auto& r : device.Reads()) taken += r.got;
  EXPECT_LE(taken, kListReplyCap + 64 * 1024);
}

TEST_F(PrinterIoTest, AListAsksItsQuestionAfterTheLeftOvers) {
  device.Deliver(0, "\x7F\x7F");
  device.ReplyToNextWrite({{5, QByteArray("A.BMP,B.BMP\0", 12)}});
  const ListReply reply = GetValList(CmdName_bitmaps);
  EXPECT_EQ(reply.status, ListStatus::Complete);
  EXPECT_EQ(reply.bytes, QByteArray("A.BMP,B.BMP"));
  EXPECT_EQ(device.Discarded(), QByteArray("\x7F\x7F"));
  EXPECT_EQ(device.Written(), QByteArray("\x1B\x1C\x26 V1 getval \"bitmaps\"\r\n"));
}

}  // namespace
