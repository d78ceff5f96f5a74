// A two-stage download over loopback TCP on real time whose connection the
// printer resets when the finishing command comes: the install stage ends at
// once with the port's error, not after a minute of polling a dead socket.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "SimServer.h"
#include "core/AppContext.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ScreenStart.h"
#include "downloads/TwoStageSender.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "support/DialogTexts.h"

namespace {

using namespace downloads;

// The start answered "OK", then the sender's two stages.
Steps StartAndSend(ITransferPort& port, const ScreenTextStart& start, TwoStageSender& sender, bool* started) {
  // Each stage is a coroutine of its own: a loop resumes it and hands its pauses up to whoever
  // drives this one. The parameters are references and a pointer, so what they name has to outlive
  // the last resume. A start that is not sent or not accepted skips the later stages.
  bool sent = false;
  for (Steps send = SendScreenStart(port, start, &sent); send.Resume();) co_yield send.Pause();
  if (!sent) co_return;
  for (Steps read = ReadStartAnswer(port, 10, 200, started); read.Resume();) co_yield read.Pause();
  if (!*started) co_return;
  for (Steps run = sender.Run(); run.Resume();) co_yield run.Pause();
}

TEST(InstallEndToEnd, AConnectionResetByTheFinishingCommandEndsTheStageAtOnce) {
  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  sim::SimulatedPrinter simulator{sim::Personality{}};
  sim::InstallSetup setup;
  setup.resetOnFinish = true;
  simulator.Printer().Transfers().SetInstallSetup(setup);
  ASSERT_TRUE(simulator.StartTcp()) << simulator.Server().LastError().toStdString();
  printer::CurrentSession().SetPortDescriptor(simulator.NetDescriptor());
  printer::CurrentSession().SetProtocolMode(2);
  ASSERT_EQ(printer::PrtLibCreate(), 0);

  const QByteArray file = PatternBytes(3000);
  // The sender is handed this shared state, so buffer, size and name are filled in before
  // Prepare().
  TransferState& transfer = core::Context().Get<TransferState>();
  transfer.DownloadBuffer = file;
  transfer.DownloadSize = static_cast<std::int32_t>(file.size());
  transfer.DownloadFileName = QStringLiteral("scr.img");
  TwoStagePlan plan;
  plan.finishLine = printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_lcd_firmware, {});
  CurrentPortLink link(false);
  QString openError;
  ASSERT_TRUE(link.Open(openError));
  core::DialogPrompts prompts(kTestTexts);
  TwoStageSender sender(link, transfer, plan, {}, kTestTexts, prompts);
  sender.Prepare();
  const ScreenTextStart start =
      ScreenStartText(ScreenKind::Firmware, transfer.DownloadFileName, {}, file.size(), false);

  QElapsedTimer clock;
  clock.start();
  bool started = false;
  bool done = false;
  StepTimer timer(core::Context().Get<StepPauseHook>());
  // The callback sets done even when the coroutine ended by an exception, which it drops; the
  // checks on the result below are what would show it.
  timer.Start(StartAndSend(link, start, sender, &started), [&](std::exception_ptr) { done = true; });
  // 90 seconds outlast a full minute of polling, so a stage that hangs on that long still reaches
  // the 20-second check below and fails with its message instead of running out here.
  ASSERT_TRUE(PumpUntil([&] { return done; }, 90000));
  EXPECT_LT(clock.elapsed(), 20000) << "the dead connection is not polled for a minute";

  EXPECT_TRUE(started);
  EXPECT_EQ(sender.Result(), TwoStageSender::Outcome::Failed);
  // One message, with the port's status 7009, so the error is not reported twice.
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{"<_Err_ReadData>:7009"});
  // The file arrived whole, which places the failure in the install stage and not in the sending
  // of the blocks.
  const std::optional<sim::ReceivedFile> received = simulator.Printer().Transfers().Last("block");
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->data, file);
  printer::PrtLibClosePort();
  printer::PrtLibDestroy();
}

}  // namespace
