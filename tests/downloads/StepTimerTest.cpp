// The GUI-thread driver of the steps on real time: a pause that is over when
// asked for runs the next step without waiting for its time, the event loop
// still gets its turns, a reply ends its pause when it comes (also on a
// second port), a reply that follows at once is looked for without sleeping
// while replies come that soon, and a stop from inside a step ends the steps
// there.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <climits>
#include <utility>
#include <vector>

#include "downloads/Steps.h"

using namespace downloads;

namespace {

// A reply that is there once its pipe holds a byte.
class PipeReply : public ReplyWatch {
 public:
  PipeReply() { EXPECT_EQ(::pipe(fds_), 0); }
  ~PipeReply() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Send() { EXPECT_EQ(::write(fds_[1], "r", 1), 1); }
  void Take() {
    char byte = 0;
    EXPECT_EQ(::read(fds_[0], &byte, 1), 1);
  }
  bool Wait(int ms) override {
    pollfd p{fds_[0], POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  int Descriptor() const override { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

// A pause far longer than any of these tests may take.
constexpr int kLongPauseMs = 60000;

class StepTimerTest : public ::testing::Test {
 protected:
  // Runs the steps to their end (or until they stop); the milliseconds taken.
  qint64 RunToEnd(Steps steps) {
    QElapsedTimer took;
    took.start();
    finished = false;
    timer.Start(std::move(steps), [this](std::exception_ptr) { finished = true; });
    while (timer.Running() && took.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return took.elapsed();
  }

  StepPauseHook pauses;
  StepTimer timer{pauses};
  bool finished = false;
};

TEST_F(StepTimerTest, ZeroPausesLeaveTheEventLoopItsTurns) {
  // The steps go on until an event of the loop says stop: run on without a
  // turn of the loop, they would never see it.
  bool loopTurned = false;
  int steps = 0;
  auto spin = [&]() -> Steps {
    QTimer::singleShot(0, [&] { loopTurned = true; });
    QElapsedTimer spun;
    spun.start();
    while (!loopTurned && spun.elapsed() < 2000) {
      ++steps;
      co_yield 0;
    }
  };
  RunToEnd(spin());
  EXPECT_TRUE(finished);
  EXPECT_TRUE(loopTurned);
  EXPECT_GT(steps, 1);
}

TEST_F(StepTimerTest, RepliesEndTheirPausesOnOneAndThenAnotherPort) {
  PipeReply first;
  PipeReply second;
  int answered = 0;
  // Each reply comes while its pause waits; the first port twice, so its
  // watch serves a second pause, then a port of another descriptor.
  auto exchange = [&]() -> Steps {
    for (PipeReply* port : {&first, &first, &second}) {
      QTimer::singleShot(20, [port] { port->Send(); });
      co_yield UntilReply{kLongPauseMs, port};
      port->Take();
      ++answered;
    }
  };
  EXPECT_LT(RunToEnd(exchange()), kLongPauseMs / 4);
  EXPECT_TRUE(finished);
  EXPECT_EQ(answered, 3);
}

TEST_F(StepTimerTest, AReplyAlreadyThereCostsNoPause) {
  PipeReply port;
  int answered = 0;
  auto exchange = [&]() -> Steps {
    for (int i = 0; i < 100; ++i) {
      port.Send();
      co_yield UntilReply{kLongPauseMs, &port};
      port.Take();
      ++answered;
    }
  };
  EXPECT_LT(RunToEnd(exchange()), kLongPauseMs / 4);
  EXPECT_EQ(answered, 100);
}

TEST_F(StepTimerTest, InputOutsideAPauseIsLeftForTheSteps) {
  // A reply that comes while the steps are in a plain pause wakes nothing
  // and is still there for the pause on it that follows.
  PipeReply port;
  bool taken = false;
  auto exchange = [&]() -> Steps {
    port.Send();
    co_yield UntilReply{kLongPauseMs, &port};
    port.Take();
    port.Send();
    co_yield 30;
    co_yield UntilReply{kLongPauseMs, &port};
    port.Take();
    taken = true;
  };
  EXPECT_LT(RunToEnd(exchange()), kLongPauseMs / 4);
  EXPECT_TRUE(taken);
}

// A reply with no descriptor to watch, there from a given look on.
class CountedLooks : public ReplyWatch {
 public:
  explicit CountedLooks(int thereFromLook) : thereFrom_(thereFromLook) {}
  bool Wait(int) override { return ++looks >= thereFrom_; }
  int Descriptor() const override { return -1; }
  int looks = 0;

 private:
  int thereFrom_;
};

TEST_F(StepTimerTest, AReplyThatFollowsAtOnceIsTakenWithoutSleepingThroughThePause) {
  // Without a descriptor to wake it, a sleeping pause would end only by its
  // time; the reply that follows the first look is taken long before.
  constexpr int kPauseMs = 2000;
  CountedLooks reply(2);
  auto exchange = [&]() -> Steps { co_yield UntilReply{kPauseMs, &reply}; };
  EXPECT_LT(RunToEnd(exchange()), kPauseMs / 2);
  EXPECT_TRUE(finished);
  EXPECT_GE(reply.looks, 2);
}

TEST_F(StepTimerTest, AfterLateRepliesPausesSleepAtOnceTwiceAsManyEachTime) {
  // Each late reply (the looking found none) lets the next pauses sleep at
  // once: one after the first, two after the second, then four.
  CountedLooks never(INT_MAX);
  std::vector<bool> lookedAgain;
  auto exchange = [&]() -> Steps {
    for (int i = 0; i < 10; ++i) {
      co_yield UntilReply{1, &never};
      lookedAgain.push_back(std::exchange(never.looks, 0) > 1);
    }
  };
  RunToEnd(exchange());
  EXPECT_TRUE(finished);
  EXPECT_EQ(lookedAgain, (std::vector<bool>{true, false, true, false, false, true, false, false, false, false}));
}

TEST_F(StepTimerTest, AStopInsideAStepEndsTheStepsThere) {
  int steps = 0;
  auto run = [&]() -> Steps {
    for (;;) {
      if (++steps == 3) timer.Stop();
      co_yield 0;
    }
  };
  RunToEnd(run());
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(timer.Running());
  EXPECT_FALSE(finished);
}

}  // namespace
