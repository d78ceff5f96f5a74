// A stream of small pieces asks the port what is still on its way only when
// its window needs a look, yet never has more than its limit on its way once a
// piece is done, and never counts as taken what the printer does not have.
#include <gtest/gtest.h>

#include <algorithm>

#include "SilentPort.h"
#include "downloads/TransferPort.h"
#include "platform/Clock.h"

namespace downloads {
namespace {

// A printer behind a queue: it takes `pace` more bytes each time the port is
// asked how many are on their way (time passes between the looks).
class QueuePort : public SilentPort {
 public:
  explicit QueuePort(qint64 pace) : SilentPort(QStringLiteral("NET,127.0.0.1,9100")), pace_(pace) {}

  qint64 OnTheirWay() const { return written_ - taken_; }
  int Looks() const { return looks_; }
  void TakeDownTo(qint64 left) { taken_ = std::max(taken_, written_ - left); }

  int Unsent() const override {
    ++looks_;
    taken_ = std::min(written_, taken_ + pace_);
    return static_cast<int>(OnTheirWay());
  }
  int WriteTimeoutMs() const override { return 1000; }

 private:
  qint64 pace_;
  mutable qint64 taken_ = 0;
  mutable int looks_ = 0;
};

struct WindowCase {
  const char* name;
  qint64 pace;      // bytes the printer takes between two looks
  int inFlight;
  int maxLooks;     // for 1 MiB in 1 KiB pieces
};

class StreamWindowTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
};

TEST_P(StreamWindowTest, LooksOnlyWhenThePieceCouldPassTheLimitAndNeverOverstatesWhatWasTaken) {
  QueuePort port(GetParam().pace);
  StreamWindow window(GetParam().inFlight);
  const QByteArray piece(1024, 'x');
  for (int i = 0; i < 1024; ++i) {
    std::int32_t status = -1;
    RunSteps(SendPiece(port, piece, &status, window));
    ASSERT_EQ(status, 0);
    EXPECT_LE(port.OnTheirWay(), GetParam().inFlight) << "piece " << i;
    EXPECT_GE(window.Bound(), port.OnTheirWay()) << "piece " << i;
  }
  EXPECT_LE(port.Looks(), GetParam().maxLooks);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, StreamWindowTest,
    ::testing::Values(
        // Takes everything at once: one look per 64 KiB written.
        WindowCase{"KeepsUp", 1 << 30, kStreamBytesInFlight, 16},
        // Takes 4 KiB a look: the window fills, and each piece then waits for room.
        WindowCase{"Lags", 4096, kStreamBytesInFlight, 1024},
        // A window of 8 KiB: looked at once it could hold more.
        WindowCase{"SmallWindow", 1 << 30, 8192, 128}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// A printer that takes nothing between looks but tells the port the moment
// it has taken bytes: a wait for room ends then, not at its time.
class EventPort : public QueuePort {
 public:
  EventPort() : QueuePort(0) {}
  QList<int> marks;
  bool WaitUnsentAtMost(int mark, int) override {
    marks << mark;
    TakeDownTo(mark / 2);
    return true;
  }
};

TEST(StreamWindowWait, AFullWindowWaitsForThePrinterToTakeBytesNotForATimer) {
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
  EventPort port;
  StreamWindow window(8192);
  const QByteArray piece(1024, 'x');
  const std::uint32_t start = clock.TickCount();
  for (int i = 0; i < 256; ++i) {
    std::int32_t status = -1;
    RunSteps(SendPiece(port, piece, &status, window));
    ASSERT_EQ(status, 0) << "piece " << i;
    EXPECT_LE(port.OnTheirWay(), 8192) << "piece " << i;
  }
  EXPECT_FALSE(port.marks.isEmpty());
  EXPECT_TRUE(std::all_of(port.marks.begin(), port.marks.end(), [](int mark) { return mark == 8192; }));
  EXPECT_EQ(clock.TickCount(), start) << "each wait ended when the printer took bytes";
}

}  // namespace
}  // namespace downloads
