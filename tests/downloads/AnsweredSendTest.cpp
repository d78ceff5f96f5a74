// A question sent over a link whose bytes stay on their way (a serial line's
// rate, a socket not yet acknowledged) is done once its answer begins: the
// port is asked what is unsent only while no answer has come, and an answer
// is never turned into a write timeout.
#include <gtest/gtest.h>

#include <limits>

#include "SilentPort.h"
#include "downloads/TransferPort.h"
#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"

namespace downloads {
namespace {

constexpr int kWriteTimeoutMs = 100;

// A printer that takes no byte off the line and begins its answer at a tick.
class AnsweringPort : public SilentPort {
 public:
  AnsweringPort(platform::VirtualClock& clock, std::uint32_t answerAt)
      : SilentPort(QStringLiteral("COM1,115200")), clock_(clock), answerAt_(answerAt) {}

  int Looks() const { return looks_; }

  int Unsent() const override {
    ++looks_;
    return static_cast<int>(written_);
  }
  int WriteTimeoutMs() const override { return kWriteTimeoutMs; }
  bool WaitForReply(int ms, const printer::ReplyEnd&, printer::WaitKind) override {
    if (!Answered()) clock_.Advance(static_cast<int>(std::min<std::int64_t>(ms, ToAnswer())));
    return Answered();
  }

 private:
  bool Answered() const { return clock_.TickCount() >= answerAt_; }
  std::int64_t ToAnswer() const { return std::int64_t{answerAt_} - clock_.TickCount(); }

  platform::VirtualClock& clock_;
  std::uint32_t answerAt_;
  mutable int looks_ = 0;
};

struct AnswerCase {
  const char* name;
  std::int64_t answerAfterMs;  // -1: never
  std::int32_t status;
  int looks;  // the look after the write, then one per pause the answer was missing
};

class AnsweredSend : public ::testing::TestWithParam<AnswerCase> {
 protected:
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
};

TEST_P(AnsweredSend, EndsWithTheAnswerAndAsksWhatIsUnsentOnlyWhileItIsMissing) {
  const std::int64_t after = GetParam().answerAfterMs;
  const std::uint32_t answerAt =
      after < 0 ? std::numeric_limits<std::uint32_t>::max() : clock.TickCount() + static_cast<std::uint32_t>(after);
  AnsweringPort port(clock, answerAt);
  std::int32_t status = -1;
  RunSteps(Send(port, QByteArray(1030, 'b'), &status));
  EXPECT_EQ(status, GetParam().status);
  EXPECT_EQ(port.Looks(), GetParam().looks);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnsweredSend,
    ::testing::Values(AnswerCase{"AlreadyThere", 0, 0, 1},
                      AnswerCase{"AfterFivePauses", 5, 0, 5},
                      // Nothing moved for the whole write timeout, yet the printer answered.
                      AnswerCase{"AsTheWriteTimeoutRunsOut", kWriteTimeoutMs, 0, kWriteTimeoutMs},
                      AnswerCase{"Never", -1, platform::device::kErrTimeout, kWriteTimeoutMs + 1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace downloads
