// The judge of the install reports at its edges: the text total's bound, a
// count that repeats without moving the stall limit, reports after the
// install is complete, the binary stage of an empty file, and a failed read.
// The hostile printers end to end are in ScreenDownloadTest.
#include <gtest/gtest.h>

#include <QtEndian>

#include "downloads/InstallWatch.h"

namespace {

using namespace downloads;

// Four bytes, low byte first: 3 becomes 03 00 00 00.
QByteArray Count(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// The length 4 is given because the prefix ends in a zero byte, which would otherwise be taken for
// the string's end. Prefix, count and status are then padded with zeros to the report size.
QByteArray Binary(std::uint32_t kib, char status) {
  return (QByteArray("\x1B\x1C\x26\0", 4) + Count(kib) + status).leftJustified(kBinaryReportSize, '\0');
}

// Empty bytes stand for a poll that heard nothing, so that time alone moves on.
struct Poll {
  std::uint32_t atMs;
  QByteArray bytes;
};

struct WatchCase {
  const char* name;
  ReportForm form;
  std::int64_t fileBytes;
  QList<Poll> polls;
  InstallEnd end;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's bytes.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class WatchEdges : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchEdges, EndAsTheReportsAndTheirTimesSay) {
  const WatchCase& c = GetParam();
  InstallWatch watch(c.form, c.fileBytes, 0);
  // The end is read after the last poll, so an end reached earlier has to survive the polls that
  // follow.
  for (const Poll& poll : c.polls) watch.Heard(poll.bytes, poll.atMs);
  EXPECT_EQ(watch.End(), c.end);
}

// Text totals may reach 65536 or the file's size, whichever is larger. A count first seen at 200
// and merely repeated has stalled by 60250, 60050 later, but a new count at 60150 is in time. In
// the last row new counts come 40000 apart, so the overall limit ends the stage, not the stall
// limit. Binary counts are in KiB: 5000 bytes are just under 5, so a done status at 3 falls short.
INSTANTIATE_TEST_SUITE_P(
    Cases, WatchEdges,
    ::testing::Values(
        WatchCase{"TextTotalAtItsBound", ReportForm::Text, 100, {{50, Count(65536)}, {100, Count(65536)}},
                  InstallEnd::Installed},
        WatchCase{"TextTotalPastItsBound", ReportForm::Text, 100, {{50, Count(65537)}}, InstallEnd::BadReport},
        WatchCase{"TextBoundOfALargeFileIsItsSize", ReportForm::Text, 1000000,
                  {{50, Count(1000000)}, {100, Count(1000000)}}, InstallEnd::Installed},
        WatchCase{"ACountThatMovesWithinTheStallLimitGoesOn", ReportForm::Text, 100,
                  {{50, Count(3)}, {200, Count(1)}, {60150, Count(2)}, {60200, {}}}, InstallEnd::Running},
        WatchCase{"ARepeatedCountDoesNotMoveTheStallLimit", ReportForm::Text, 100,
                  {{50, Count(3)}, {200, Count(1)}, {59000, Count(1)}, {60250, Count(1)}}, InstallEnd::Stalled},
        WatchCase{"SilenceAfterTheTotal", ReportForm::Text, 100, {{50, Count(3)}, {60100, {}}}, InstallEnd::Silent},
        WatchCase{"WhatFollowsACompleteInstallIsNotJudged", ReportForm::Text, 100,
                  {{50, Count(2) + Count(2) + "OK"}, {100, Count(1)}}, InstallEnd::Installed},
        WatchCase{"BinaryOfAnEmptyFile", ReportForm::Binary, 0, {{50, Binary(0, 1)}, {100, Binary(0, 0)}},
                  InstallEnd::Installed},
        WatchCase{"BinaryDoneShortOfTheFileGoesOn", ReportForm::Binary, 5000,
                  {{50, Binary(0, 1)}, {100, Binary(3, 0)}}, InstallEnd::Running},
        WatchCase{"BinaryFirstReportNeverEndsTheStage", ReportForm::Binary, 5000, {{50, Binary(5, 0)}},
                  InstallEnd::Running},
        WatchCase{"PastTheOverallLimit", ReportForm::Text, 2048,
                  {{50, Count(100)}, {40000, Count(1)}, {80000, Count(2)}, {120000, Count(3)}, {120050, {}}},
                  InstallEnd::TooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallWatch, ReportsTheTotalThenEachCount) {
  InstallWatch watch(ReportForm::Text, 100, 0);
  watch.Heard(Count(3).left(3), 50);
  EXPECT_TRUE(watch.TakeEvents().isEmpty()) << "part of a report is no report";
  // The fourth byte completes the total held from the first chunk, and the two counts behind it
  // are split from the same chunk. The install is complete once a count equals the total 3.
  watch.Heard(Count(3).mid(3) + Count(1) + Count(3), 100);
  EXPECT_EQ(watch.TakeEvents(), (QList<InstallEvent>{{InstallEvent::Kind::Started, 0, 3},
                                                     {InstallEvent::Kind::Progress, 1, 3},
                                                     {InstallEvent::Kind::Progress, 3, 3}}));
  EXPECT_EQ(watch.End(), InstallEnd::Installed);
}

TEST(InstallWatch, AFailedReadEndsTheStageWithItsStatus) {
  InstallWatch watch(ReportForm::Binary, 100, 0);
  watch.Heard(Binary(0, 1), 50);
  watch.ReadFailed(7009);
  // Heard after the failure, this report must not change the end already reached.
  watch.Heard(Binary(1, 0), 100);
  EXPECT_EQ(watch.End(), InstallEnd::ReadFailed);
  EXPECT_EQ(watch.ReadStatus(), 7009);
}

TEST(InstallWatch, TheOverallLimitGrowsWithTheFile) {
  EXPECT_EQ(InstallWatch::OverallLimitMs(0), kInstallBaseMs);
  EXPECT_EQ(InstallWatch::OverallLimitMs(1), kInstallBaseMs + kInstallMsPerKiB);
  // 30000000 / 1024 is 29296.875, and the part KiB counts as a whole one, just as 1 byte does
  // above.
  EXPECT_EQ(InstallWatch::OverallLimitMs(30000000), kInstallBaseMs + 29297 * kInstallMsPerKiB);
}

}  // namespace
