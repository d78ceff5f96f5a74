// The WLAN key console, the developer test window and the separate console
// dialog at the simulated printer on virtual time.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/ProgramEnvironment.h"
#include "core/TestWindowLog.h"
#include "platform/TextCodec.h"
#include "program/LanguageWorld.h"
#include "support/LineFaults.h"
#include "service/ui/CommandTestDialog.h"
#include "service/ui/DeveloperTestWindow.h"
#include "service/ui/DeveloperWindows.h"
#include "service/ui/WlanKeyConsole.h"

namespace {

using namespace service::ui;

// Runs the event loop in slices of at most 5 ms until the condition holds or the timeout passes by
// real elapsed time. The condition is evaluated again for the return value, so one met just at the
// deadline still counts, and it must be free of side effects because a success calls it at least
// twice.
bool WaitForWindows(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

class ServiceWindows : public LanguageWorld {
 protected:
  // The option file is written before the environment is placed in the context, so it already
  // exists when the environment is constructed. The flag decides whether the test window's log
  // shows anything and whether its fields get the debug presets.
  void StartEnvironment(bool debug) {
    env.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    core::Context().Emplace<core::ProgramEnvironment>(true, debug);
  }
  // Answers the next input boxes in order.
  void Answer(const QStringList& answers) {
    // A click that asks for two values takes two entries, the key first and then the value, so the
    // order here must match the order of the prompts.
    for (const QString& answer : answers) dialogs.QueueInputAnswer(answer);
  }
};

TEST_F(ServiceWindows, TheWlanConsoleWritesReadsBackAndRestarts) {
  Start(QStringLiteral("Arvel A2"), 2);
  WlanKeyConsole console;
  console.cmbStrKey->setCurrentIndex(2);  // the working mode
  console.edtSKValue->setText(QStringLiteral("sta"));
  // Drops whatever starting up logged, so the frames taken below come from the click alone.
  sim->Log().Clear();
  console.btnSet->click();
  // One click gives three commands: the write, a read of the same key to confirm it, and the
  // restart that follows a confirmed value. Taking the frames also empties the log, while form
  // texts and error boxes pile up over the whole test.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval wlan_mod sta", "getval wlan_mod", "do reset_printer"}));
  EXPECT_EQ(FormTexts(), QStringList{"Send Cmd Finished!"});
  console.btnGet->click();
  // The value went out as "sta" and is shown as "STA", so what the form shows differs in case from
  // what was typed.
  EXPECT_EQ(FormTexts().last(), QStringLiteral("STA"));
  EXPECT_EQ(sim->OpenConnections(), 0);

  console.cmbStrKey->setCurrentIndex(4);  // the address
  console.edtSKValue->setText(QStringLiteral("1.2.3"));
  console.btnSet->click();
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData}) << "the printer did not take it";
  // Still the two texts from before, "Send Cmd Finished!" and "STA": a write that was not taken
  // adds the error box but no finishing message.
  EXPECT_EQ(FormTexts().size(), 2);
}

TEST_F(ServiceWindows, TheWlanConsoleSaysAReadTheKeyProtocolPrinterLeavesUnansweredFailed) {
  Start(QStringLiteral("Brenno B4C"), 1);
  WlanKeyConsole console;
  sim->Log().Clear();
  console.btnGet->click();
  // No key was selected here, so the frame also fixes the console's initial choice as wlan_ssid.
  EXPECT_EQ(TakeFrames(), QStringList{"getval wlan_ssid"});
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData});
  EXPECT_EQ(FormTexts(), QStringList()) << "no empty value shown";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceWindows, TheWlanConsoleSaysWhyItRefusesAValueBeforeSending) {
  Start(QStringLiteral("Arvel A2"), 2);
  WlanKeyConsole console;
  console.cmbStrKey->setCurrentIndex(1);  // the password
  // The double quote inside the value is what matters here; the refusal must come before the first
  // frame, so the log stays empty and no finishing message appears.
  console.edtSKValue->setText(QStringLiteral("Zq\"7secretWLAN"));
  sim->Log().Clear();
  console.btnSet->click();
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_EQ(ErrorBoxes(), QStringList{Text("Lang_Err_TextNotSendable")});
  EXPECT_TRUE(FormTexts().isEmpty());
}

TEST_F(ServiceWindows, TheLogKeepsAtMostAThousandAndOneLinesInDebugModeOnly) {
  StartEnvironment(true);
  DeveloperTestWindow window({});
  for (int i = 1; i <= 1001; ++i) window.AddLog(QStringLiteral("line %1").arg(i));
  // An empty document already counts as one block and the first line fills it, so 1001 lines give
  // 1001 blocks, not 1002.
  EXPECT_EQ(window.mmoLog->document()->blockCount(), 1001);
  window.AddLog(QStringLiteral("line 1002"));
  EXPECT_EQ(window.mmoLog->document()->blockCount(), 1);
  EXPECT_TRUE(window.mmoLog->toPlainText().endsWith(QStringLiteral(":line 1002")));
  EXPECT_TRUE(window.mmoLog->toPlainText().startsWith(QStringLiteral("2024-01-31 12:00:00.000:")));
}

TEST_F(ServiceWindows, OutsideDebugModeTheLogShowsNothing) {
  StartEnvironment(false);
  DeveloperTestWindow window({});
  window.AddLog(QStringLiteral("hidden"));
  EXPECT_TRUE(window.mmoLog->toPlainText().isEmpty());
}

TEST_F(ServiceWindows, TestMainLogReachesTheWindowOnlyWhileItExists) {
  StartEnvironment(true);
  core::TestMainLog(QStringLiteral("before"));
  DeveloperWindows windows;
  DeveloperTestWindow& window = windows.CreateFrmTestMain();
  core::TestMainLog(QStringLiteral("during"));
  EXPECT_TRUE(window.mmoLog->toPlainText().endsWith(QStringLiteral(":during")));
  // A message sent while no window exists is dropped, not kept for the next window to show.
  EXPECT_FALSE(window.mmoLog->toPlainText().contains(QStringLiteral("before")));
  // After this the window reference above must not be used; the checks below go through the owner
  // and the context instead.
  windows.FreeAll();
  EXPECT_EQ(windows.TestWindow(), nullptr);
  core::TestMainLog(QStringLiteral("after"));  // no window: goes nowhere
  EXPECT_FALSE(core::Context().Get<core::TestWindowLog>().HasSink());
}

TEST_F(ServiceWindows, TheMenuOpensTheWlanConsoleOnce) {
  StartEnvironment(true);
  DeveloperWindows windows;
  windows.CreateFrmTestMain().mitemCmd_ShowGFrmCommands->trigger();
  WlanKeyConsole* console = windows.CommandsWindow();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->isVisible());
  // A second trigger must hand back the same console, so the owner still holds two windows, the
  // test window and this one, and not three.
  windows.TestWindow()->mitemCmd_ShowGFrmCommands->trigger();
  EXPECT_EQ(windows.CommandsWindow(), console);
  EXPECT_EQ(windows.Existing().size(), 2);
}

TEST_F(ServiceWindows, ATypedKeyPassesTheCommandCheckBeforeAnythingIsSent) {
  Start(QStringLiteral("Arvel A2"), 2);
  StartEnvironment(true);
  DeveloperTestWindow window({});
  sim->Log().Clear();
  // The first line alone would be a valid quoted key, but a line break and a second command follow
  // it. The check has to reject the whole answer, so that not even the valid part is sent.
  Answer({QStringLiteral("\"wlan_ssid\"\r\nsetval \"wlan_key\" \"x\"")});
  window.mitemCmd_StrKey_GetClick();
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_EQ(ErrorBoxes(), QStringList{"Command Error!"});
  EXPECT_EQ(sim->OpenConnections(), 0);

  Answer({QStringLiteral("\"wlan_ssid\"")});
  window.mitemCmd_StrKey_GetClick();
  EXPECT_EQ(TakeFrames(), QStringList{"getval wlan_ssid"});
  EXPECT_EQ(FormTexts(), QStringList{"SimNet"});

  sim::Faults silent;
  // The printer still receives the question, so the frame is logged, but it gives no answer for
  // this key.
  silent.silentTextKeys = {"wlan_ssid"};
  sim->Printer().SetFaults(silent);
  Answer({QStringLiteral("\"wlan_ssid\"")});
  window.mitemCmd_StrKey_GetClick();
  EXPECT_EQ(TakeFrames(), QStringList{"getval wlan_ssid"});
  EXPECT_EQ(FormTexts(), QStringList{"SimNet"}) << "no form for a key left unanswered";
  EXPECT_EQ(ErrorBoxes().size(), 2) << "the read error follows the command error";
  sim->Printer().SetFaults({});

  Answer({QStringLiteral("\"wlan_ssid\""), QStringLiteral("Dock 4")});
  window.mitemCmd_StrKey_SetClick();
  // Only the write goes out: unlike the WLAN console, this path neither reads the key back nor
  // restarts the printer.
  EXPECT_EQ(TakeFrames(), QStringList{"setval wlan_ssid Dock 4"});
  EXPECT_EQ(FormTexts().last(), QStringLiteral("Send Cmd Finished!"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// A typed key's read the line fails under is said once: with the port gone,
// the reopen's box alone, where the read error followed it.
class LostTypedKey : public ServiceWindows, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostTypedKey, IsSaidOnce) {
  const testenv::LineFault& fault = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  StartEnvironment(true);
  DeveloperTestWindow window({});
  // The fault is matched against the question with its quotes, whereas the logged frames show the
  // key without them.
  testenv::ArmAtQuestion(*sim, fault, "getval \"wlan_ssid\"");
  Answer({QStringLiteral("\"wlan_ssid\"")});
  window.mitemCmd_StrKey_GetClick();
  EXPECT_EQ(FormTexts(), QStringList()) << "nothing shown as the key's value";
  EXPECT_EQ(ErrorBoxes().size(), 1) << ErrorBoxes().join(u'|').toStdString();
  // With the reopen refused, the single box is the one from the reopen, so the read error's text
  // is expected only for the other faults.
  if (!fault.reopenRefused) {
    EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData});
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The fault's name becomes part of the test name, so each must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Faults, LostTypedKey, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceWindows, TheTemplateDeleteWaitsForItsReplyOnATimer) {
  Start(QStringLiteral("Arvel A2"), 2, {}, [](sim::Personality& p) { p.stored.insert("labels", {"Sample01.prn"}); });
  StartEnvironment(true);
  DeveloperTestWindow window({});
  EXPECT_EQ(window.edtTmp->text(), QStringLiteral("Sample01.prn")) << "the debug-mode preset";
  sim->Log().Clear();
  window.btnTmp_DelCur->click();
  // The click returns while the delete is still pending: the timer runs, the port stays open and
  // the button is disabled, so a second delete cannot start on top of it. All three are undone
  // once the timer stops.
  EXPECT_TRUE(window.tmrLabelDelete->isActive());
  EXPECT_FALSE(window.btnTmp_DelCur->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 1);
  ASSERT_TRUE(WaitForWindows([&] { return !window.tmrLabelDelete->isActive(); }, 30000));
  EXPECT_EQ(TakeFrames(), QStringList{"do delete labels Sample01.prn"});
  EXPECT_TRUE(sim->Printer().StoredFiles("labels").isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(window.btnTmp_DelCur->isEnabled());
}

// Open must run before Send or any use of the dialog, since the pointer is null until then. As a
// member of the derived fixture, the dialog is destroyed before the members of the base fixtures.
class ConsoleDialog : public ServiceWindows {
 protected:
  void Open() {
    Start(QStringLiteral("Arvel A2"), 2);
    dialog = std::make_unique<CommandTestDialog>();
    // Called directly, so the dialog is prepared without becoming visible; a test that depends on
    // visibility has to call show itself.
    dialog->FormShow();
    sim->Log().Clear();
  }
  void Send() {
    dialog->btnSend->click();
    // Waits for the job to finish, then lets pending events run so that its results reach the
    // widgets. A failed assertion here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(dialog->Jobs().WaitIdle(10000));
    QCoreApplication::processEvents();
  }
  std::unique_ptr<CommandTestDialog> dialog;
};

TEST_F(ConsoleDialog, StartsInHexadecimalAndSendsTheAnsiBytes) {
  Open();
  EXPECT_TRUE(dialog->rdoHex->isChecked());
  EXPECT_EQ(dialog->windowTitle(), core::LangCurrentText("FormCommandTest_Caption"));
  EXPECT_EQ(dialog->txtSleepTime->text(), QStringLiteral("1000"));
  // Prefixed, comma-separated bytes and the blank-separated form with stray outer blanks below are
  // both accepted, and both stand for 1B 40.
  dialog->RE[0]->setPlainText(QStringLiteral("0x1B,0x40"));
  Send();
  dialog->RE[0]->setPlainText(QStringLiteral(" 1B 40 "));
  dialog->rdoChar->setChecked(true);
  EXPECT_EQ(dialog->RE[0]->toPlainText(), QStringLiteral("\x1B@")) << "each piece one character";
  dialog->RE[0]->setPlainText(QStringLiteral("é"));
  Send();
  EXPECT_EQ(TakeFrames(), (QStringList{"raw 1B 40", "raw E9"}));
  dialog->rdoHex->setChecked(true);
  EXPECT_EQ(dialog->RE[0]->toPlainText(), QStringLiteral("E9 ")) << "each character's code and a blank";
  dialog->rdoChar->setChecked(true);
  // Qt's toPlainText turns U+00A0 into an ordinary space, so a page read that way would give 20 in
  // the middle instead of A0.
  dialog->RE[0]->setPlainText(QStringLiteral("A\u00A0B"));
  dialog->rdoHex->setChecked(true);
  EXPECT_EQ(dialog->RE[0]->toPlainText(), QStringLiteral("41 A0 42 ")) << "a no-break space is its own code";
}

// The ANSI code page of a case, the configured one again at the end.
class ScopedAnsiPage {
 public:
  // The current name is saved in the initializer list, before the body changes it. The destructor
  // puts it back even when a failed assertion leaves the scope early.
  explicit ScopedAnsiPage(const QByteArray& name) : saved_(platform::AnsiCodePageName()) {
    platform::SetAnsiCodePageName(name);
  }
  ~ScopedAnsiPage() { platform::SetAnsiCodePageName(saved_); }
  // A copy would restore the page a second time, at the end of its own lifetime, so copying is
  // ruled out.
  ScopedAnsiPage(const ScopedAnsiPage&) = delete;
  ScopedAnsiPage& operator=(const ScopedAnsiPage&) = delete;

 private:
  QByteArray saved_;
};

// Text and hexadecimal are two views of the same ANSI bytes: switching between
// them, either way, leaves what Send puts on the wire unchanged.
TEST_F(ConsoleDialog, SwitchingBetweenTextAndHexadecimalKeepsTheAnsiBytes) {
  // In each case some character's code differs from its ANSI byte. The euro sign is U+20AC but
  // byte 80 in Windows-1252, so cutting the code to its low byte would give AC and fail.
  const struct {
    const char* codePage;
    const char16_t* text;
    const char* hex;
  } cases[] = {
      {"WINDOWS-1252", u"\u20AC", "80 "},
      {"WINDOWS-1252", u"A\u201CB\u2122", "41 93 42 99 "},
      {"WINDOWS-1251", u"\u0416", "C6 "},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const ScopedAnsiPage page(c.codePage);
    const QString frame = QStringLiteral("raw ") + QString::fromLatin1(c.hex).trimmed();
    dialog->rdoChar->setChecked(true);
    dialog->RE[0]->setPlainText(QString::fromUtf16(c.text));
    Send();
    dialog->rdoHex->setChecked(true);
    EXPECT_EQ(dialog->RE[0]->toPlainText(), QLatin1String(c.hex));
    Send();
    dialog->rdoChar->setChecked(true);
    EXPECT_EQ(dialog->RE[0]->toPlainText(), QString::fromUtf16(c.text));
    Send();
    // Three sends, as text, as hexadecimal and as text again, must log the same frame; for the
    // first case that is "raw 80" three times.
    EXPECT_EQ(TakeFrames(), QStringList(3, frame));
  }
}

TEST_F(ConsoleDialog, AnEmptyPageIsAnEmptyWriteAndRepeatingCounts) {
  Open();
  Send();
  EXPECT_EQ(ErrorBoxes(), QStringList());
  // isHidden is asked because the dialog itself was never shown, and isVisible would be false for
  // its children whatever their own state.
  EXPECT_FALSE(dialog->lblSendTip->isHidden()) << "the empty write went out";
  dialog->RE[0]->setPlainText(QStringLiteral("41 0D 0A"));
  dialog->chkRecycle->setChecked(true);
  dialog->txtSleepTime->setText(QStringLiteral("100"));
  dialog->btnSend->click();
  ASSERT_TRUE(WaitForWindows([&] { return dialog->CycleCount() >= 2; }));
  // While repeating, the same button stops the cycle.
  dialog->btnSend->click();
  EXPECT_FALSE(dialog->Repeating());
  EXPECT_EQ(dialog->lblRecycleTimes->text(),
            QString::number(dialog->CycleCount()) + core::LangCurrentText("FormCommandTest_lblRecycleTimes"));
  // The log was not cleared after the empty write, so equal numbers also show that an empty write
  // leaves no frame behind.
  EXPECT_EQ(TakeFrames().size(), dialog->CycleCount());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Stop pressed while an exchange is under way: its reply is shown and its
// write counted, as the page does.
TEST_F(ConsoleDialog, StopDuringAnExchangeShowsItsReplyAndCountsIt) {
  Open();
  dialog->chkSendAndRead->setChecked(true);
  dialog->RE[0]->setPlainText(QStringLiteral("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 64 70 69 22 0D 0A"));
  dialog->chkRecycle->setChecked(true);
  dialog->txtSleepTime->setText(QStringLiteral("100"));
  int starts = 0;
  QObject::connect(&dialog->Jobs(), &service::PortJobRunner::BusyChanged, dialog.get(), [&](bool busy) {
    // Only changes to busy are counted, and the third queues the stop click. The zero timer
    // delivers it from the event loop, with the exchange already started, instead of from inside
    // the signal.
    if (busy && ++starts == 3) QTimer::singleShot(0, dialog.get(), [&] { dialog->btnSend->click(); });
  });
  dialog->btnSend->click();
  // Both conditions are needed: repeating ends with the click, while the exchange under way may
  // still be running.
  ASSERT_TRUE(WaitForWindows([&] { return !dialog->Repeating() && !dialog->Jobs().Busy(); }));
  const qsizetype frames = TakeFrames().size();
  EXPECT_GE(frames, 2);
  EXPECT_EQ(dialog->CycleCount(), frames);
  // Replies are appended in hexadecimal, so the text holds the same four bytes once for each
  // write, including the one during which stop was pressed.
  EXPECT_EQ(dialog->txtReadData->toPlainText(), QStringLiteral("32 30 33 00 ").repeated(frames));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Esc and the close button wait for a single send under way, so what it found
// is told in the dialog and not after it has gone.
TEST_F(ConsoleDialog, ASingleSendKeepsTheDialogUntilItsResult) {
  Open();
  dialog->show();
  dialog->chkSendAndRead->setChecked(true);
  dialog->RE[0]->setPlainText(QStringLiteral("41 0D 0A"));
  dialog->btnSend->click();
  // Without a job still running, the close attempts below would rightly succeed and the test would
  // prove nothing.
  ASSERT_TRUE(dialog->Jobs().Busy());
  dialog->btnClose->click();
  // Esc reaches a dialog through QDialog's virtual reject, so calling it through the base
  // reference takes the same route as the key.
  QDialog& asShown = *dialog;
  asShown.reject();
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_TRUE(dialog->Jobs().WaitIdle(10000));
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData}) << "no reply came";
  EXPECT_EQ(sim->OpenConnections(), 0);
  // With the result told and the runner idle, the same button now closes the dialog.
  dialog->btnClose->click();
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ConsoleDialog, ReadingBeforeAnySendAsksForNoBytes) {
  Open();
  // With nothing sent before, the read still runs as a job and ends with an empty display and a
  // closed port.
  dialog->btnReadData->click();
  ASSERT_TRUE(dialog->Jobs().WaitIdle(10000));
  EXPECT_TRUE(dialog->txtReadData->toPlainText().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
