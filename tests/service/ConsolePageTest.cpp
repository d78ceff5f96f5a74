// The command console page at the simulated printer: golden bytes for text and
// hexadecimal input in every encoding, replies, refusals, the repeat with its
// limit over loopback TCP, and the reconnect after a dropped connection on
// virtual time while the window keeps answering.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "SimServer.h"
#include "program/LanguageWorld.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/ConsoleWidgets.h"
#include "support/FocusKeys.h"
#include "support/ThreadCpuTime.h"

namespace {

using service::ui::CommandConsolePage;

// Processes events until the condition holds (bounded in real time).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  // The limit is measured in real time, because the program's own clock is virtual in most of
  // these tests and may stand still. The condition is evaluated again for the return value, so it
  // must be free of side effects.
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

class ConsolePage : public LanguageWorld {
 protected:
  // A failed ASSERT can leave the console repeating with its port open. The page is therefore
  // released and destroyed first, while the printer and the context set up by LanguageWorld still
  // exist.
  void TearDown() override {
    if (page) page->Release();
    page.reset();
    LanguageWorld::TearDown();
  }

  // The model has to be started before the page is made, since ApplyModel adapts the page to it.
  // The log is cleared last, so that nothing from the preparation counts as sent.
  void Open(const QString& model = QStringLiteral("Arvel A2"), int mode = 2) {
    Start(model, mode);
    MakePage();
    sim->Log().Clear();
  }

  void MakePage() {
    page = std::make_unique<CommandConsolePage>();
    page->ApplyLanguage();
    page->ApplyModel();
  }

  // Page (0-4) holds Text in the chosen mode.
  void Type(int index, const QString& text, bool hex = false) {
    // The page and its mode are chosen before the text is put in. Switching the mode converts
    // whatever the page holds, so setting the text first would change it, or a text that isn't
    // hexadecimal would keep the page from switching back.
    page->tabCommandPages->setCurrentIndex(index);
    (hex ? page->hexRadios : page->textRadios)[index]->setChecked(true);
    page->RE[index]->setPlainText(text);
  }

  void Send() {
    page->btnSend->click();
    // Waiting for the job isn't enough: its outcome is handled in the window's thread, so the
    // events are processed once more before the test looks at tips, replies or errors.
    ASSERT_TRUE(page->Jobs().WaitIdle(10000));
    QCoreApplication::processEvents();
  }

  std::unique_ptr<CommandConsolePage> page;
};

struct GoldenCase {
  // The position in the encoding box. Item 1 is UTF-8, for example, which makes "é" the two bytes
  // C3 A9, where item 0 gives the single byte E9.
  int item;
  const char16_t* text;
  const char* frame;
};

class GoldenText : public ConsolePage, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenText, TheTextGoesOutInTheChosenEncoding) {
  Open();
  page->cmbFileLoadMethod->setCurrentIndex(GetParam().item);
  Type(0, QString::fromUtf16(GetParam().text));
  Send();
  // The line break of the edit goes out as 0D 0A in either encoding, though the text holds just
  // one character for it.
  EXPECT_EQ(TakeFrames(), QStringList{QString::fromLatin1(GetParam().frame)});
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_FALSE(page->lblSendTip->isHidden()) << "the sent tip";
  EXPECT_EQ(ErrorBoxes(), QStringList());
}

// The last two cases guard the no-break space. QPlainTextEdit's toPlainText turns it into an
// ordinary space, so text fetched that way would go out as 20 instead of A0.
INSTANTIATE_TEST_SUITE_P(Encodings, GoldenText,
                         ::testing::Values(GoldenCase{0, u"Aé\n", "raw 41 E9 0D 0A"},
                                           GoldenCase{1, u"Aé\n", "raw 41 C3 A9 0D 0A"},
                                           GoldenCase{2, u"Жя", "raw 86 EF"}, GoldenCase{3, u"Жя", "raw EA DE"},
                                           GoldenCase{4, u"Жя", "raw C6 FF"}, GoldenCase{5, u"テ", "raw 83 65"},
                                           GoldenCase{0, u"A\u00A0B", "raw 41 A0 42"},
                                           GoldenCase{1, u"A\u00A0B", "raw 41 C2 A0 42"}));

class GoldenHex : public ConsolePage, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenHex, TypedHexadecimalIsTheSameBytesInEveryEncoding) {
  Open();
  page->cmbFileLoadMethod->setCurrentIndex(GetParam());
  // The input mixes what is accepted between and before numbers: spaces, a line break, a comma and
  // the 0x prefix. The last number, 100, is 256 and doesn't fit a byte; its low eight bits are
  // sent, so it becomes 00.
  Type(2, QStringLiteral("1b 40\n0x41,42 100"), true);
  Send();
  EXPECT_EQ(TakeFrames(), QStringList{"raw 1B 40 41 42 00"});
}

// The values run from 0 to 5, as the end of Range isn't included.
INSTANTIATE_TEST_SUITE_P(Encodings, GoldenHex, ::testing::Range(0, 6));

TEST_F(ConsolePage, HexadecimalThatDoesNotParseSendsNothingAndLeavesNoPortOpen) {
  Open();
  // The first number is valid and the second isn't. The whole input is parsed before the port is
  // opened, so the valid 1B isn't sent on its own.
  Type(0, QStringLiteral("1b 4g"), true);
  Send();
  EXPECT_EQ(ErrorBoxes(), QStringList{"Command Error!"});
  EXPECT_EQ(sim->Log().Events().size(), 0) << "no connection, no frame";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ConsolePage, TabMovesOnFromTheIntervalEdit) {
  Open();
  page->chkRecycle->click();  // the interval is editable while the send repeats
  ASSERT_TRUE(page->txtSleepTime->isEnabled());
  EXPECT_TRUE(testenv::TabLeaves(*page, *page->txtSleepTime));
}

// Passing through the interval edit without typing still checks the reply
// length.
TEST_F(ConsolePage, LeavingTheIntervalEditUntouchedClampsTheReplyLength) {
  Open();
  page->chkRecycle->click();
  // The reply length is held between 1 and 256: 300 becomes 256 and 0 becomes 1.
  for (const auto& [typed, shown] : {std::pair{"300", "256"}, std::pair{"0", "1"}}) {
    page->txtReadLen->setText(QLatin1String(typed));
    ASSERT_TRUE(testenv::TabLeaves(*page, *page->txtSleepTime));
    EXPECT_EQ(page->txtReadLen->text(), QLatin1String(shown));
  }
}

TEST_F(ConsolePage, AnEmptyPageDoesNothing) {
  Open();
  Send();
  EXPECT_TRUE(sim->Log().Events().isEmpty());
  // Even the port isn't opened for an empty page, and the user gets no message.
  EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(ConsolePage, TheReplyIsShownInHexadecimalOrItsAbsenceIsAnError) {
  Open();
  page->chkSendAndRead->setChecked(true);
  Type(0, QStringLiteral("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 64 70 69 22 0D 0A"), true);
  Send();
  // Each byte is shown as two digits and a space, so the space at the end belongs to the text and
  // separates it from the next reply.
  EXPECT_EQ(page->txtReadData->toPlainText(), QStringLiteral("32 30 33 00 "));
  Type(0, QStringLiteral("QUIET"));
  Send();
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData});
  // With the length cut to 2, the same question adds just the first two of its four bytes. They
  // follow the earlier reply, which the failed read in between has left in the pane.
  page->txtReadLen->setText(QStringLiteral("2"));
  Type(0, QStringLiteral("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 64 70 69 22 0D 0A"), true);
  Send();
  EXPECT_EQ(page->txtReadData->toPlainText(), QStringLiteral("32 30 33 00 32 30 ")) << "appended, cut to the length";
}

TEST_F(ConsolePage, AFailedWriteIsAnErrorNotASentTip) {
  Open();
  // The connection opens and the write fails, so this error differs from that of a missing reply.
  // The port must be closed on this path too.
  sim->FailWritesContaining("X");
  Type(0, QStringLiteral("X"));
  Send();
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData});
  EXPECT_TRUE(page->lblSendTip->isHidden());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ConsolePage, NumbersAreClampedWhenUsedAndTextIsRefused) {
  Open();
  Type(0, QStringLiteral("A"));
  // A number out of range is corrected in the edit and the send goes ahead. Text that is no number
  // can't be corrected, so it stops the send and the message quotes it.
  page->txtReadLen->setText(QStringLiteral("0"));
  Send();
  EXPECT_EQ(page->txtReadLen->text(), QStringLiteral("1"));
  page->txtReadLen->setText(QStringLiteral("many"));
  // The first send did go out. Its frame is dropped here so that the final check covers the two
  // refusals alone.
  sim->Log().Clear();
  Send();
  EXPECT_EQ(ErrorBoxes().size(), 1);
  EXPECT_TRUE(ErrorBoxes()[0].contains(QStringLiteral("many")));
  page->txtReadLen->setText(QStringLiteral("256"));
  page->chkRecycle->setChecked(true);
  // The cycle limit is examined once repeating is switched on. A limit that can't be read must
  // keep the repeat from starting, as it would otherwise run without the end the user asked for.
  page->Edit3->setText(QStringLiteral("three"));
  Send();
  EXPECT_EQ(ErrorBoxes().size(), 2);
  EXPECT_FALSE(page->Repeating());
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ConsolePage, TheIntervalEditClampsOnExitAndTakesDigitsOnly) {
  Open();
  // The interval has a lower limit of 100, which an empty edit gets as well; 2500 is left alone.
  // Each exit also brings the reply length from 300 down to 256.
  const std::pair<const char*, const char*> exits[] = {{"", "100"}, {"50", "100"}, {"2500", "2500"}};
  for (const auto& [typed, shown] : exits) {
    page->txtSleepTime->setText(QLatin1String(typed));
    page->txtReadLen->setText(QStringLiteral("300"));
    page->txtSleepTimeExit();
    EXPECT_EQ(page->txtSleepTime->text(), QLatin1String(shown));
    EXPECT_EQ(page->txtReadLen->text(), QStringLiteral("256"));
  }
  // A disabled widget ignores key presses, and the interval is editable only while the send
  // repeats. Without this line the check of the filter would find an empty edit.
  page->txtSleepTime->setEnabled(true);
  page->txtSleepTime->clear();
  for (QChar key : QStringLiteral("1a-2")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(page->txtSleepTime, &press);
  }
  EXPECT_EQ(page->txtSleepTime->text(), QStringLiteral("12"));
}

TEST_F(ConsolePage, APageTurnsBetweenTextAndHexadecimalInItsEncoding) {
  Open();
  page->cmbFileLoadMethod->setCurrentIndex(1);
  Type(1, QStringLiteral("Я\n"));
  page->hexRadios[1]->setChecked(true);
  // The line break becomes 0D 0A in hexadecimal, as it would on the line, and turning back makes
  // it one line break again. The round trip relies on the encoding staying the same.
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("D0 AF 0D 0A"));
  page->textRadios[1]->setChecked(true);
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("Я\n"));
  page->hexRadios[1]->setChecked(true);
  page->RE[1]->setPlainText(QStringLiteral("zz"));
  page->textRadios[1]->setChecked(true);
  EXPECT_TRUE(page->hexRadios[1]->isChecked()) << "hexadecimal that does not parse keeps the page hexadecimal";
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("zz"));
}

// A CR on its own is a byte the user chose, not a line break: it goes out as
// it came in, whether typed as hexadecimal and turned to text or loaded as text.
class LoneCr : public ConsolePage, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoneCr, GoesOutWithoutAnAddedLf) {
  const QString hex = QLatin1String(GetParam());
  const QString frame = QStringLiteral("raw ") + hex;
  Open();
  Type(0, hex, true);
  // Switching to text moves the bytes into the edit as characters, where the lone CR has to stay
  // distinct from a line break. Otherwise it would be sent as 0D 0A.
  page->textRadios[0]->setChecked(true);
  Send();
  page->hexRadios[0]->setChecked(true);
  EXPECT_EQ(page->RE[0]->toPlainText(), hex) << "text and back";
  Type(1, QString());
  // The second page gets the same bytes from a file, in text mode from the start, so both ways in
  // have to give the same frame.
  dialogs.QueueFileAnswer({env.WriteProgramFile(QStringLiteral("cr.txt"), QByteArray::fromHex(hex.toLatin1()))});
  page->btnLoadFile->click();
  Send();
  EXPECT_EQ(TakeFrames(), (QStringList{frame, frame}));
}

// The second sample has a CR directly before a CR LF pair. Only the pair may be taken for a line
// break; the CR in front of it has to stay single, and so does the one at the very start.
INSTANTIATE_TEST_SUITE_P(Bytes, LoneCr, ::testing::Values("41 0D 42 0D", "0D 41 0D 0D 0A"));

// Which byte the button stands for depends on the control set: 0D in the standard set, 7C in
// alternate-2. The 0D must go out without an added 0A although the edit shows text.
TEST_F(ConsolePage, TheCrButtonPutsTheSetsCrOnTheWire) {
  const struct {
    const char* set;
    const char* frame;
  } cases[] = {{"standard", "raw 41 0D 42"}, {"alternate-2", "raw 41 7C 42"}};
  Open(QStringLiteral("Ostra O4"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    Language().SetControlSet(QLatin1String(c.set));
    // Typing the text anew removes the code and the "B" of the case before, so each frame starts
    // from "A" alone.
    Type(0, QStringLiteral("A"));
    page->CodeClick(page->btnCR);
    page->RE[0]->insertPlainText(QStringLiteral("B"));
    Send();
    EXPECT_EQ(TakeFrames(), QStringList{QLatin1String(c.frame)});
  }
}

TEST_F(ConsolePage, ControlCharactersComeFromTheSetInForce) {
  Open(QStringLiteral("Ostra O4"));
  // Until a control set is known there is no character to insert, so the click gives an error
  // instead of falling back on a default set.
  page->CodeClick(page->btnSOH);
  ASSERT_EQ(ErrorBoxes().size(), 1) << "no set known yet";
  EXPECT_TRUE(ErrorBoxes()[0].startsWith(QStringLiteral("请选择控制字符:")));

  Language().SetControlSet(QStringLiteral("standard"));
  Type(2, QStringLiteral("AA BB"), true);
  QTextCursor caret = page->RE[2]->textCursor();
  // Position 3 is just before "BB". On a hexadecimal page the code goes in as two digits with a
  // space, giving "AA 01 BB", so the neighbouring bytes stay separate.
  caret.setPosition(3);
  page->RE[2]->setTextCursor(caret);
  page->CodeClick(page->btnSOH);
  EXPECT_EQ(page->RE[2]->toPlainText(), QStringLiteral("AA 01 BB"));

  Language().SetControlSet(QStringLiteral("alternate-2"));
  Type(0, QStringLiteral("XY"));
  caret = page->RE[0]->textCursor();
  // The caret is set to the start on purpose: the first page ignores it and puts the code at the
  // end, giving "XY|" and not "|XY".
  caret.setPosition(0);
  page->RE[0]->setTextCursor(caret);
  page->CodeClick(page->btnCR);
  EXPECT_EQ(page->RE[0]->toPlainText(), QStringLiteral("XY|")) << "page 1 appends at the end";
  Type(1, QStringLiteral("XY"));
  caret = page->RE[1]->textCursor();
  caret.setPosition(1);
  page->RE[1]->setTextCursor(caret);
  page->CodeClick(page->btnCountBy);
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("X@Y")) << "other pages insert at the caret";
}

TEST_F(ConsolePage, TheDplButtonsShowWhileTheLanguageIsDplForTheirModels) {
  Open(QStringLiteral("Ostra O4"));
  EXPECT_TRUE(page->btnSOH->isHidden());
  // The buttons follow the printer language as it was read, without the page being built again:
  // they appear with "dpl" and go with "zpl".
  Language().TakeReadPpl(QStringLiteral("dpl"));
  for (QPushButton* button : {page->btnSOH, page->btnSTX, page->btnCR, page->btnESC, page->btnCountBy,
                              page->btnStandard, page->btnAlternate, page->btnAlternate2})
    EXPECT_FALSE(button->isHidden()) << button->objectName().toStdString();
  Language().TakeReadPpl(QStringLiteral("zpl"));
  EXPECT_TRUE(page->btnStandard->isHidden());
}

TEST_F(ConsolePage, ASetButtonWritesItsSet) {
  Open(QStringLiteral("Ostra O4"));
  page->btnAlternate->click();
  // After the write the setting is asked for again, and the language state then holds the new set.
  // The control-character buttons use that state, so they match the printer from here on.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval control_codes alternate", "getval control_codes"}));
  EXPECT_EQ(Language().ControlSet(), QStringLiteral("alternate"));
}

TEST_F(ConsolePage, AFileLoadsAsHexadecimalOrTextAndALargeOneIsRefused) {
  Open();
  const QString abc = env.WriteProgramFile(QStringLiteral("abc.txt"), "ABC");
  const QString utf8 = env.WriteProgramFile(QStringLiteral("utf8.txt"), QStringLiteral("Жя").toUtf8());
  // One byte above the limit, the smallest file that must be refused.
  const QString large =
      env.WriteProgramFile(QStringLiteral("large.bin"), QByteArray(service::kMaxLoadedFileBytes + 1, 'x'));
  // The page's mode decides how a file is shown. Here it is hexadecimal, so the three letters
  // appear as "41 42 43"; the next page is in text mode and decodes the file with the chosen
  // encoding.
  Type(0, QString(), true);
  dialogs.QueueFileAnswer({abc});
  page->btnLoadFile->click();
  EXPECT_EQ(page->RE[0]->toPlainText(), QStringLiteral("41 42 43"));
  EXPECT_EQ(page->txtLoadFileName->text(), abc);
  Type(1, QString());
  page->cmbFileLoadMethod->setCurrentIndex(1);
  dialogs.QueueFileAnswer({utf8});
  page->btnLoadFile->click();
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("Жя"));
  dialogs.QueueFileAnswer({large});
  page->btnLoadFile->click();
  // The refused file leaves the page as it was, so the user's text isn't lost.
  EXPECT_EQ(page->RE[1]->toPlainText(), QStringLiteral("Жя"));
  EXPECT_EQ(ErrorBoxes().size(), 1);
}

TEST_F(ConsolePage, ClearingEmptiesOneOrAllPagesAndTheReplies) {
  Open();
  for (int i = 0; i < 5; ++i) page->RE[i]->setPlainText(QStringLiteral("x"));
  page->txtReadData->setPlainText(QStringLiteral("41 "));
  page->tabCommandPages->setCurrentIndex(3);
  page->btnClearCurTab->click();
  EXPECT_TRUE(page->RE[3]->toPlainText().isEmpty());
  EXPECT_FALSE(page->RE[2]->toPlainText().isEmpty());
  // Clearing a single page empties the replies as well, although the other pages keep their text.
  EXPECT_TRUE(page->txtReadData->toPlainText().isEmpty());
  page->btnClearAllTab->click();
  for (QPlainTextEdit* edit : page->RE) EXPECT_TRUE(edit->toPlainText().isEmpty());
}

// The reconnect: a dropped connection fails the next write; the console waits
// on a timer (the window keeps answering), reopens the port and goes on.
TEST_F(ConsolePage, AfterADroppedConnectionItReconnectsWithoutFreezing) {
  Open();
  Type(0, QStringLiteral("PING\n"));
  page->txtSleepTime->setText(QStringLiteral("100"));
  page->chkRecycle->setChecked(true);
  page->chkReconnectAfterDct->setChecked(true);
  sim::Faults drop;
  // The frame that triggers the drop is still received, so the first cycle succeeds and the second
  // write is the one that fails.
  drop.dropOnNextFrame = true;
  sim->Printer().SetFaults(drop);
  // The virtual clock moves when code sleeps through it. If it has advanced by less than the
  // pause, the wait was left to the timer and the window thread was not blocked.
  const std::uint64_t before = clock.ElapsedMs();

  page->btnSendClick();
  ASSERT_TRUE(WaitUntil([&] { return page->timReconnect->isActive(); }));
  EXPECT_EQ(page->CycleCount(), 1) << "the frame that dropped the connection counted, the failed write did not";
  EXPECT_EQ(page->timReconnect->interval(), service::kFailedWritePauseMs);
  EXPECT_FALSE(page->timSend->isActive());
  EXPECT_LT(clock.ElapsedMs() - before, static_cast<std::uint64_t>(service::kFailedWritePauseMs)) << "no sleep";
  bool answered = false;
  QTimer::singleShot(0, [&answered] { answered = true; });
  EXPECT_TRUE(WaitUntil([&] { return answered; })) << "the window answers during the pause";

  // Changing the interval of a running QTimer restarts it, so with 0 it fires on the next pass of
  // the event loop and the test needn't sit out the pause.
  page->timReconnect->setInterval(0);
  ASSERT_TRUE(WaitUntil([&] { return page->CycleCount() >= 3; }));
  EXPECT_EQ(page->lblRecycleTimes->text(), QString()) << "the reopen succeeded";
  // The same button stops a repeat that is running. The port is closed by the work that follows,
  // hence the wait before connections are counted.
  page->btnSendClick();
  ASSERT_TRUE(WaitUntil([&] { return !page->Busy(); }));
  int connected = 0;
  for (const sim::SimEvent& e : sim->Log().Events()) connected += e.type == sim::SimEvent::Type::Connected;
  // One connection from the start and one from the reopening. The cycles between share a
  // connection, so more than two would mean that it was opened for each send.
  EXPECT_EQ(connected, 2);
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_EQ(page->btnSend->text(), core::LangCurrentText("FormCommandTest_btnSend1"));
}

TEST_F(ConsolePage, AReopenThatFailsIsCountedAndRepeatingGoesOn) {
  Open();
  Type(0, QStringLiteral("PING\n"));
  page->chkRecycle->setChecked(true);
  page->chkReconnectAfterDct->setChecked(true);
  page->txtSleepTime->setText(QStringLiteral("100"));
  page->btnSendClick();
  // The first cycle must be through before the faults are set, or the very first open would be
  // refused and no repeat would be running.
  ASSERT_TRUE(WaitUntil([&] { return page->CycleCount() >= 1; }));
  // Two faults are needed: the failing write brings the console to its reconnect, and the refused
  // open then makes that reconnect fail. The label counts such failures, here "1", and the repeat
  // goes on trying.
  sim->FailWritesContaining("PING");
  sim->RefuseOpens(true);
  ASSERT_TRUE(WaitUntil([&] { return page->timReconnect->isActive(); }));
  page->timReconnect->setInterval(0);
  ASSERT_TRUE(WaitUntil([&] { return !page->lblRecycleTimes->text().isEmpty(); }));
  EXPECT_EQ(page->lblRecycleTimes->text(),
            QStringLiteral("1") + core::LangCurrentText("FormCommandTest_lblRecycleTimes"));
  EXPECT_TRUE(page->Repeating());
  page->btnSendClick();
  ASSERT_TRUE(WaitUntil([&] { return !page->Busy(); }));
}

// Over loopback TCP on real time: the quiet gap between the sends frames each.
// The sends are a second apart, far beyond the printer's 50 ms gap, so a
// printer thread kept from running a while on a busy machine still sees them apart.
// Stop pressed while an exchange is under way: the exchange went out whole, so
// its reply is shown and its write counted, and none follows it.
TEST_F(ConsolePage, StopDuringAnExchangeShowsItsReplyAndCountsIt) {
  Open();
  page->chkSendAndRead->setChecked(true);
  Type(0, QStringLiteral("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 64 70 69 22 0D 0A"), true);
  page->txtSleepTime->setText(QStringLiteral("100"));
  page->chkRecycle->setChecked(true);
  int starts = 0;
  // Passing the page as context ends the connection when the page is destroyed, so the lambda
  // can't run later with a reference to the local counter.
  QObject::connect(&page->Jobs(), &service::PortJobRunner::BusyChanged, page.get(), [&](bool busy) {
    if (busy && ++starts == 3) page->btnSendClick();  // Stop as a later exchange starts
  });
  page->btnSendClick();
  ASSERT_TRUE(WaitUntil([&] { return !page->Repeating() && !page->Busy(); }));
  const qsizetype frames = TakeFrames().size();
  EXPECT_GE(frames, 2);
  // The frames seen by the printer, the cycles counted and the replies shown must agree whatever
  // number of exchanges took place. A reply thrown away by the stop would make the pane one short.
  EXPECT_EQ(page->CycleCount(), frames);
  EXPECT_EQ(page->txtReadData->toPlainText(), QStringLiteral("32 30 33 00 ").repeated(frames));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// A long repeat's replies: the last shows as quickly as the first (the pane
// does not lay out an ever longer line again on each), and all stay, in order.
TEST(ReplyPane, ALongRunOfRepliesStaysQuickAndWhole) {
  QPlainTextEdit pane;
  pane.resize(400, 300);
  pane.show();
  const QByteArray reply(256, 'A');
  // Time is taken as the thread's own processor time, so a busy machine doesn't make the test
  // fail.
  const qint64 start = testenv::ThreadCpuMicroseconds();
  for (int i = 0; i < 1000; ++i) service::ui::AppendReply(&pane, reply);
  EXPECT_LT(testenv::ThreadCpuMicroseconds() - start, 10'000'000) << "1000 replies of 256 bytes";
  QString all = pane.toPlainText();
  // The pane may break its content into lines to keep the layout quick. Those breaks are not part
  // of the replies and are removed before comparing.
  all.remove(u'\n');
  EXPECT_EQ(all, QStringLiteral("41 ").repeated(256 * 1000));
}

class ConsoleOverTcp : public ConsolePage {
 protected:
  void OpenTcp() {
    Prepare(QStringLiteral("Arvel A2"), 2);
    // The fixture's virtual clock is taken away, because the printer behind the socket separates
    // frames by real gaps in time.
    platform::SetClock(nullptr);
    printer_ = std::make_unique<sim::SimulatedPrinter>(testenv::ModelPersonality(QStringLiteral("Arvel A2")));
    ASSERT_TRUE(printer_->StartTcp()) << printer_->Server().LastError().toStdString();
    // The session has to point at the TCP printer before the page sends anything. These tests read
    // printer_'s log, not that of sim.
    printer::CurrentSession().SetPortDescriptor(printer_->NetDescriptor());
    MakePage();
  }
  // The fixture's members are destroyed after TearDown has run, so the page is gone before the
  // printer it was connected to.
  std::unique_ptr<sim::SimulatedPrinter> printer_;
};

TEST_F(ConsoleOverTcp, ARepeatLimitOfThreeSendsExactlyThreeFrames) {
  OpenTcp();
  Type(0, QStringLiteral("ABC"));
  page->chkRecycle->setChecked(true);
  page->txtSleepTime->setText(QStringLiteral("1000"));
  page->Edit3->setText(QStringLiteral("3"));
  page->btnSendClick();
  // Waiting for the start first keeps the next wait from being satisfied before the run has begun.
  ASSERT_TRUE(WaitUntil([&] { return page->Busy(); }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return !page->Busy(); }, 30000));
  // The printer logs from its own thread and may lag behind the page. Once the disconnection is
  // the last event, all frames sent before it are in the log.
  ASSERT_TRUE(printer_->Log().WaitFor(
      [](const QList<sim::SimEvent>& events) {
        return !events.isEmpty() && events.last().type == sim::SimEvent::Type::Disconnected;
      },
      10000));
  QStringList frames;
  for (const sim::SimFrame& f : printer_->Log().Frames()) frames << testenv::FrameText(f);
  EXPECT_EQ(frames, (QStringList{"raw 41 42 43", "raw 41 42 43", "raw 41 42 43"}));
  EXPECT_EQ(page->CycleCount(), 3);
  EXPECT_EQ(page->btnSend->text(), core::LangCurrentText("FormCommandTest_btnSend1"));
  EXPECT_TRUE(page->chkRecycle->text().endsWith(QStringLiteral("3") +
                                                core::LangCurrentText("FormCommandTest_lblRecycleTimes")));
}

// The cycle limit counts as the edit shows it at each cycle: one typed, or
// lowered, while the console repeats ends the run there.
struct LimitChange {
  // An empty text means no limit, so in the first case only the later change can end the run.
  const char* atStart;
  const char* afterFirstFrame;
  int frames;
};

// GoogleTest finds this by the type's namespace and uses it to show the parameter. Without it the
// struct would be printed as raw bytes, which here are mostly pointers.
void PrintTo(const LimitChange& c, std::ostream* os) {
  *os << '"' << c.atStart << "\" then \"" << c.afterFirstFrame << '"';
}

class ConsoleLimitChange : public ConsoleOverTcp, public ::testing::WithParamInterface<LimitChange> {};

TEST_P(ConsoleLimitChange, CountsFromTheCycleAfterIt) {
  const LimitChange& c = GetParam();
  OpenTcp();
  Type(0, QStringLiteral("ABC"));
  page->chkRecycle->setChecked(true);
  // The interval leaves time to change the limit between the first frame and the second.
  page->txtSleepTime->setText(QStringLiteral("300"));
  page->Edit3->setText(QString::fromLatin1(c.atStart));
  page->btnSendClick();
  ASSERT_TRUE(WaitUntil([&] { return !printer_->Log().Frames().isEmpty(); }, 10000));
  // Lowering 5 to 2 after the first frame allows one more cycle, so two frames go out. In the last
  // case "x" is no number, and the run still ends at the two it was started with.
  page->Edit3->setText(QString::fromLatin1(c.afterFirstFrame));
  ASSERT_TRUE(WaitUntil([&] { return !page->Busy(); }, 10000));
  EXPECT_EQ(page->CycleCount(), c.frames);
  // The page's count is checked against the printer's log, so a cycle counted without a frame, or
  // a frame without a count, is noticed.
  EXPECT_EQ(printer_->Log().Frames().size(), c.frames);
  EXPECT_EQ(page->btnSend->text(), core::LangCurrentText("FormCommandTest_btnSend1"));
}

// Whether the first cycle was counted before or after the change, the run
// ends at the same frame.
INSTANTIATE_TEST_SUITE_P(Limits, ConsoleLimitChange,
                         ::testing::Values(LimitChange{"", "2", 2}, LimitChange{"5", "2", 2},
                                           LimitChange{"2", "x", 2}));

}  // namespace
