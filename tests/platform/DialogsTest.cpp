#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <thread>

using namespace platform;

TEST(ScriptedDialogs, AnswersFromScriptThenDefaults) {
  ScriptedDialogs dialogs;
  ScopedDialogs scope(dialogs);
  dialogs.QueueMessageAnswer(MsgResult::Ok);
  EXPECT_TRUE(ConfirmOkCancel("Warn", "Enter DMode?"));
  EXPECT_FALSE(ConfirmOkCancel("Warn", "again")) << "Cancel is preselected";
  dialogs.QueueInputAnswer(QStringLiteral("typed"));
  EXPECT_EQ(AskInput({"t", "p", "d"}), std::optional<QString>("typed"));
  EXPECT_EQ(AskInput({"t", "p", "d"}), std::nullopt);
  dialogs.QueueFileAnswer({"/tmp/a.bin"});
  EXPECT_EQ(ChooseFile({}), "/tmp/a.bin");
  EXPECT_EQ(ChooseFile({}), QString());
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[0].text, "Enter DMode?");
  EXPECT_EQ(dialogs.Messages()[0].buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(dialogs.Messages()[0].topmost);
  EXPECT_EQ(dialogs.Requests().size(), 6u);
}

TEST(ScriptedDialogs, WorkerThreadRequestsRunOnTheGuiThread) {
  ScriptedDialogs dialogs;
  ScopedDialogs scope(dialogs);
  std::atomic<bool> done{false};
  QThread* seenOn = nullptr;
  struct Recorder : ScriptedDialogs {
    QThread** seen;
    MsgResult Message(const MessageRequest& r) override {
      *seen = QThread::currentThread();
      return ScriptedDialogs::Message(r);
    }
  } recorder;
  recorder.seen = &seenOn;
  SetDialogs(&recorder);
  // ShowError returns to the worker before done is set, so this thread has to keep pumping events
  // meanwhile. Joining first would leave a request handed to this thread with nothing to run it.
  std::thread worker([&] {
    ShowError("E", "from worker");
    done = true;
  });
  while (!done) QCoreApplication::processEvents();
  worker.join();
  EXPECT_EQ(seenOn, QCoreApplication::instance()->thread());
  SetDialogs(&dialogs);
}
