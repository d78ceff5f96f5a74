// The packet built ahead: each built once and in turn, the one taken is the
// one asked for, and a build that fails does so where its packet is taken.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <stdexcept>

#include "downloads/PacketAhead.h"

namespace {

using downloads::PacketAhead;

struct Builds {
  QList<qint64> offsets;
  qint64 failAt = -1;
  PacketAhead ahead{[this](qint64 offset) {
    offsets << offset;
    if (offset == failAt) throw std::runtime_error("unreadable");
    return QByteArray::number(offset);
  }};
};

TEST(PacketAhead, APreparedPacketIsTakenWithoutBuildingItAgain) {
  Builds builds;
  EXPECT_EQ(builds.ahead.Take(0), "0");
  builds.ahead.Prepare(100);
  builds.ahead.Prepare(100);  // a resend of the chunk before asks again
  EXPECT_EQ(builds.ahead.Take(100), "100");
  EXPECT_EQ(builds.ahead.Take(200), "200");
  EXPECT_EQ(builds.offsets, (QList<qint64>{0, 100, 200}));
}

TEST(PacketAhead, APacketPreparedForAnotherOffsetIsNotTaken) {
  Builds builds;
  builds.ahead.Prepare(100);
  EXPECT_EQ(builds.ahead.Take(50), "50");
  EXPECT_EQ(builds.ahead.Take(100), "100");
  EXPECT_EQ(builds.offsets, (QList<qint64>{100, 50, 100}));
}

TEST(PacketAhead, AFailedBuildThrowsWhenItsPacketIsTaken) {
  Builds builds;
  builds.failAt = 100;
  EXPECT_NO_THROW(builds.ahead.Prepare(100));
  EXPECT_THROW(builds.ahead.Take(100), std::runtime_error);
  builds.failAt = -1;
  EXPECT_EQ(builds.ahead.Take(100), "100") << "a failure is not kept for the next try";
}

}  // namespace
