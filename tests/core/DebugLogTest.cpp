#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "core/DebugLogFiles.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/NamedLock.h"
#include "support/TestEnv.h"

namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\n");
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = true;
  }
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
  platform::VirtualClock clock_{0, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 900))};
  platform::ScopedClock clockScope_{clock_};
};

TEST_F(DebugLogTest, LinesGoToThatDaysFileInTheDebugFolder) {
  core::ProgramEnvironment vars(true, true);
  const QString jan31 = vars.GetLogFileName();
  EXPECT_TRUE(jan31.endsWith("Log/DebugLog/logfile20240131.log")) << jan31.toStdString();
  EXPECT_TRUE(jan31.startsWith(env_.Root())) << "debug records stay in the user's folders";
  vars.WriteLog("");
  clock_.Advance(200);  // past midnight
  vars.WriteLog(QStringLiteral("after midnight 读"));
  const QByteArray first = testenv::TestEnv::ReadFile(jan31);
  // The constructor's two lines: an empty text (the line ends with ':'), then the
  // start time behind a label the ANSI code page cannot hold.
  EXPECT_EQ(first,
            "2024-01-31 23:59:59.900:\r\n"
            "2024-01-31 23:59:59.900:????:2024-01-31 23:59:59-900\r\n"
            "2024-01-31 23:59:59.900:\r\n");
  const QByteArray feb1 = testenv::TestEnv::ReadFile(jan31.left(jan31.size() - 12) + "20240201.log");
  EXPECT_EQ(feb1, "2024-02-01 00:00:00.100:after midnight ?\r\n");
}

// Time that moves on by a millisecond at every look, so a writer that looks
// twice (once for the line, once for the file's day) sees midnight pass between.
class TickingClock : public platform::VirtualClock {
 public:
  using VirtualClock::VirtualClock;
  QDateTime Now() override {
    const QDateTime now = VirtualClock::Now();
    Advance(1);
    return now;
  }
};

// Each writer files a line under the day of its own time stamp, even when
// midnight passes while it writes.
TEST_F(DebugLogTest, ALineGoesToTheDayOfItsTimeStamp) {
  core::ProgramEnvironment vars(true, true);
  const QString folder = vars.GetLogDir();
  const struct {
    const char* name;
    std::function<void()> write;
  } writers[] = {{"main", [&] { vars.WriteLog("last of the day"); }},
                 {"second", [] { core::WriteDebugLog("last of the day"); }}};
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.name);
    QFile::remove(folder + "logfile20240131.log");
    QFile::remove(folder + "logfile20240201.log");
    TickingClock ticking{0, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999))};
    const platform::ScopedClock scope(ticking);
    writer.write();
    EXPECT_EQ(testenv::TestEnv::ReadFile(folder + "logfile20240131.log"),
              "2024-01-31 23:59:59.999:last of the day\r\n");
    EXPECT_FALSE(QFile::exists(folder + "logfile20240201.log"));
  }
  platform::SetClock(&clock_);
}

TEST_F(DebugLogTest, NothingOutsideDebugMode) {
  core::ProgramEnvironment vars(true, false);
  EXPECT_EQ(vars.GetLogDir(), "x/x\\x");
  vars.WriteLog("x");
  core::Switches().debugModeChoice = false;
  EXPECT_EQ(core::DebugLogFile(), "x/x\\x");
  core::WriteDebugLog("y");
  EXPECT_FALSE(QFile::exists(core::DebugBasePathFor(true)));
}

TEST_F(DebugLogTest, UnwritableFileDoesNotFailTheCaller) {
  core::ProgramEnvironment vars(true, true);
  const QString name = vars.GetLogFileName();
  ASSERT_EQ(core::DebugLogFile(), name) << "both writers write the one file";
  QFile::remove(name);
  ASSERT_TRUE(QDir().mkpath(name));  // a folder where the file should be
  EXPECT_NO_THROW(vars.WriteLog("lost"));
  EXPECT_NO_THROW(core::WriteDebugLog("lost too"));
  // The caller goes on, and neither writer kept its lock: once the file can
  // be written, the next lines of the same thread land.
  ASSERT_TRUE(QDir(name).removeRecursively());
  vars.WriteLog("kept");
  core::WriteDebugLog("kept too");
  EXPECT_EQ(testenv::TestEnv::ReadFile(name),
            "2024-01-31 23:59:59.900:kept\r\n"
            "2024-01-31 23:59:59.900:kept too\r\n");
}

// Another holder of the log's named mutex (another instance, the companion
// library) costs the writer a bounded wait and that one line, never a hang.
TEST_F(DebugLogTest, AHeldLogLockCostsABoundedWaitAndTheLine) {
  core::ProgramEnvironment vars(true, true);
  const QString name = vars.GetLogFileName();
  const QByteArray before = testenv::TestEnv::ReadFile(name);
  std::promise<bool> taken;
  std::promise<void> release;
  std::thread holder([&] {
    platform::NamedLock lock(QStringLiteral("LOG_Mutex_0E6D16E74D5F41099016BA0F1AD3D876"));
    const bool held = lock.TryLockFor(0);
    taken.set_value(held);
    release.get_future().wait();
    if (held) lock.Unlock();
  });
  const bool held = taken.get_future().get();
  QElapsedTimer waited;
  waited.start();
  auto writer = std::async(std::launch::async, [&] { vars.WriteLog("while held"); });
  constexpr auto kBound = std::chrono::seconds(10);
  const bool returned = writer.wait_for(kBound) == std::future_status::ready;
  const qint64 waitedMs = waited.elapsed();
  release.set_value();
  holder.join();
  writer.wait();
  ASSERT_TRUE(held);
  EXPECT_TRUE(returned) << "the writer still waits after " << waitedMs << " ms";
  EXPECT_EQ(testenv::TestEnv::ReadFile(name), before) << "the line is dropped, not written past the lock";
  vars.WriteLog("after");
  EXPECT_EQ(testenv::TestEnv::ReadFile(name), before + "2024-01-31 23:59:59.900:after\r\n");
}

TEST_F(DebugLogTest, SecondWriterSharesTheFormat) {
  core::WriteDebugLog("second");
  const QByteArray content = testenv::TestEnv::ReadFile(core::DebugLogFile());
  EXPECT_EQ(content, "2024-01-31 23:59:59.900:second\r\n");
}

}  // namespace
