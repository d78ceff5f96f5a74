// The read-all end to end: the Read button, the reading and progress threads,
// the pages filled from the simulated printer's store, the error summary and
// the port closed at the end.
#include "WindowWorld.h"

#include <atomic>
#include <functional>
#include <thread>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "config_pages/ui/ReadProgressThread.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "printer_io/CommandLine.h"
#include "support/LineFaults.h"

namespace {

// Drives a read-all against a simulated printer and checks what it leaves behind. A test opens the
// window for a model, stores values or arms faults in the simulator, runs the read, then looks at
// the page fields, the recorded message boxes, the parameter count and the connection log. Faults
// and refused opens are set after the window is open, so that they strike the read and not the
// start. The helpers below hold the conditions that several of these endings share.
class ReadAllFlow : public WindowWorld {
 protected:
  void ExpectPortClosedOnce() {
    EXPECT_EQ(sim->OpenConnections(), 0);
    // Comparing the two totals holds for however many times the port was opened, since the model
    // apply may open it as well as the read itself.
    EXPECT_EQ(Connections(sim::SimEvent::Type::Connected), Connections(sim::SimEvent::Type::Disconnected));
  }
  // Checks the bar values recorded during the read: they may repeat but not fall, and the last one
  // equals the number of parameters counted. The total is a count of parameters and not the bar's
  // maximum, so a finished read may leave the bar well short of full.
  void ExpectProgressMoved(int total) {
    // An empty record has to stop the helper here, because last() on an empty list is not allowed.
    // The assertion leaves this helper alone; the calling test goes on.
    ASSERT_FALSE(bar.isEmpty());
    for (int i = 1; i < bar.size(); ++i) EXPECT_LE(bar[i - 1], bar[i]);
    EXPECT_EQ(bar.last(), total);
    EXPECT_EQ(Reads().Tally().Count(), total);
  }
  // The state that successful, failed and refused reads must all end in: both buttons usable
  // again, the reading panel hidden and the shared progress marked finished.
  void ExpectIdle() {
    EXPECT_TRUE(area->btnGet->isEnabled());
    EXPECT_TRUE(area->btnSet->isEnabled());
    EXPECT_TRUE(area->pnlReading->isHidden());
    EXPECT_TRUE(Reads().ReadAllFinished());
  }
};

TEST_F(ReadAllFlow, TextModelFillsTheCommonPageFromTheStore) {
  OpenWindow(QStringLiteral("Arvel A4-R"), {QStringLiteral("-Agent")});
  sim->Printer().SetText("sw_ribbon", "off");
  sim->Printer().SetText("print_mode", "cutter");
  // Even for this text model some values are stored by key number. They are raw bytes with the low
  // byte first: E8030000 stored under 0x0114 is 0x000003E8, shown as 1000 in the authorization
  // count.
  sim->Printer().SetKey(0x00CD, QByteArray::fromHex("01"));
  sim->Printer().SetText("max_length", "412");
  sim->Printer().SetText("tear_off", "-24");
  sim->Printer().SetText("sensor_select", "transmissive");
  sim->Printer().SetText("media_power_up", "none");
  sim->Printer().SetText("head_close", "calibration");
  sim->Printer().SetText("ppl", "zpl");
  sim->Printer().SetText("buzzer", "1");
  sim->Printer().SetText("speed", "8");
  sim->Printer().SetText("density", "9");
  sim->Printer().SetText("media_sensor", "black_mark");
  sim->Printer().SetText("reprint_after_error", "on");
  sim->Printer().SetKey(0x01DA, QByteArray::fromHex("00"));
  sim->Printer().SetText("heat_adj", "3");
  sim->Printer().SetKey(0x0114, QByteArray::fromHex("E8030000"));
  sim->Printer().SetText("code_page", "38");
  ReadAll();

  EXPECT_EQ(ErrorBoxes(), QStringList());
  EXPECT_EQ(Find<QComboBox>("cmbRibbon")->currentIndex(), 1);
  EXPECT_EQ(ComboText("cmbZPrintMode"), QStringLiteral("Cutter"));
  EXPECT_EQ(Find<QComboBox>("cmbCutterType")->currentIndex(), 1);
  // The length is stored in units eight times finer than the field shows, and the remainder is
  // dropped: 412 / 8 = 51.5 gives 51. The tear-off keeps its sign: -24 / 8 = -3.
  EXPECT_EQ(EditText("txtMaxiMumLen"), QStringLiteral("51"));
  EXPECT_EQ(EditText("txtTearOff"), QStringLiteral("-3"));
  EXPECT_EQ(ComboText("cmbSensorSelect"), core::LangCurrentText(QStringLiteral("cmbSensorSelect3")));
  EXPECT_EQ(ComboText("cmbZMediaPowerUp"), core::LangCurrentText(QStringLiteral("cmbZMediaPowerUp4")));
  // The head-close box shares its texts with the media power-up box, which is why a
  // cmbZMediaPowerUp key is expected here.
  EXPECT_EQ(ComboText("cmbZHeadClose"), core::LangCurrentText(QStringLiteral("cmbZMediaPowerUp2")));
  EXPECT_EQ(ComboText("cmbProtocol"), QStringLiteral("ZPL"));
  EXPECT_EQ(Caption("Label7"), QStringLiteral("0 to 30"));
  EXPECT_EQ(Find<QComboBox>("cmbBuzzerVolume")->currentIndex(), 1);
  EXPECT_EQ(ComboText("cmbPrintSpeed"), QStringLiteral("8"));
  EXPECT_EQ(EditText("txtDensity"), QStringLiteral("9"));
  EXPECT_EQ(ComboText("cmbPaperSensor"), core::LangCurrentText(QStringLiteral("cmbPaperSensor3")));
  EXPECT_EQ(ComboText("cmbReprintAfterError"), core::LangCurrentText(QStringLiteral("_Open")));
  EXPECT_EQ(Find<QComboBox>("cmbMilleageSwitch")->currentIndex(), 0);
  EXPECT_EQ(ComboText("cmbHeatAdj"), QStringLiteral("3"));
  EXPECT_EQ(EditText("txtAuthorizationCount"), QStringLiteral("1000"));
  // The test stores no resolution, so 203 is what the simulated printer answers by itself.
  EXPECT_EQ(ComboText("cmbDpi"), QStringLiteral("203"));
  EXPECT_EQ(ComboText("cmbCodepage"), QStringLiteral("38 : Latin : CP_1252"));
  ExpectProgressMoved(18);  // 16 on the common page, the resolution and the code page
  // The maximum is set for the model before the read, while the bar ends on the number of
  // parameters read: here it stops at 18 of 45.
  EXPECT_EQ(area->pgbReading->maximum(), 45);
  ExpectPortClosedOnce();
  ExpectIdle();
}

TEST_F(ReadAllFlow, BinaryModelFillsTheCommonPageFromTheStore) {
  OpenWindow(QStringLiteral("Pexa P6"), {QStringLiteral("-Agent")});
  // Values are hex bytes, low byte first where there are several. 9001 is 0x0190 = 400, shown as
  // length 50 after dividing by eight; 0800 is 8, shown as tear-off 1; 0C00 is speed 12 and 2600
  // is 0x26 = 38, the code page.
  for (const auto& [key, value] : std::vector<std::pair<std::uint16_t, const char*>>{{0x0139, "01"},
                                                                                     {0x0100, "01"},
                                                                                     {0x0106, "01"},
                                                                                     {0x00D2, "9001"},
                                                                                     {0x00D0, "0800"},
                                                                                     {0x01B2, "02"},
                                                                                     {0x00D1, "00"},
                                                                                     {0x00F1, "02"},
                                                                                     {0x0138, "02"},
                                                                                     {0x0194, "02"},
                                                                                     {0x00CA, "0C00"},
                                                                                     {0x00CB, "0F"},
                                                                                     {0x00CE, "02"},
                                                                                     {0x00EC, "01"},
                                                                                     {0x01DA, "01"},
                                                                                     {0x0114, "05000000"},
                                                                                     {0x0142, "2600"}})
    sim->Printer().SetKey(key, QByteArray::fromHex(value));
  // The heat adjustment is stored by its text key for this model too, so a binary model's read
  // mixes both kinds of question.
  sim->Printer().SetText("heat_adj", "-2");
  ReadAll();

  EXPECT_EQ(ErrorBoxes(), QStringList());
  EXPECT_EQ(ComboText("cmbRibbon"), QStringLiteral("ON"));
  EXPECT_EQ(ComboText("cmbZPrintMode"), core::LangCurrentText(QStringLiteral("cmbAction6")));
  // The print mode stored here leaves the cutter type disabled, whereas the text model's test has
  // the Cutter mode and reads a type.
  EXPECT_FALSE(Find<QComboBox>("cmbCutterType")->isEnabled());
  EXPECT_EQ(EditText("txtMaxiMumLen"), QStringLiteral("50"));
  EXPECT_EQ(EditText("txtTearOff"), QStringLiteral("1"));
  EXPECT_EQ(ComboText("cmbSensorSelect"), core::LangCurrentText(QStringLiteral("cmbSensorSelect4")));
  EXPECT_EQ(ComboText("cmbZMediaPowerUp"), core::LangCurrentText(QStringLiteral("cmbZMediaPowerUp4")));
  EXPECT_EQ(ComboText("cmbZHeadClose"), core::LangCurrentText(QStringLiteral("cmbZMediaPowerUp2")));
  EXPECT_EQ(ComboText("cmbProtocol"), QStringLiteral("EPL"));
  EXPECT_EQ(Caption("Label7"), QStringLiteral("0 to 15"));
  EXPECT_EQ(Find<QComboBox>("cmbBuzzerVolume")->currentIndex(), 2);
  EXPECT_EQ(ComboText("cmbPrintSpeed"), QStringLiteral("12"));
  EXPECT_EQ(EditText("txtDensity"), QStringLiteral("15"));
  EXPECT_EQ(ComboText("cmbPaperSensor"), core::LangCurrentText(QStringLiteral("cmbPaperSensor2")));
  EXPECT_EQ(ComboText("cmbReprintAfterError"), core::LangCurrentText(QStringLiteral("_Open")));
  EXPECT_EQ(Find<QComboBox>("cmbMilleageSwitch")->currentIndex(), 1);
  EXPECT_EQ(ComboText("cmbHeatAdj"), QStringLiteral("-2"));
  EXPECT_EQ(EditText("txtAuthorizationCount"), QStringLiteral("5"));
  EXPECT_EQ(ComboText("cmbDpi"), QStringLiteral("203"));
  EXPECT_EQ(ComboText("cmbCodepage"), QStringLiteral("38 : Latin : CP_1252"));
  // The count is the same 18 as for the text model although the maximum differs, 60 against 45:
  // the kind of question does not change how many parameters are counted.
  ExpectProgressMoved(18);
  EXPECT_EQ(area->pgbReading->maximum(), 60);
  ExpectPortClosedOnce();
  ExpectIdle();
}

// While the pages are read no other work may open or close the port: its
// close would end the read, its question would take the reader's reply.
TEST_F(ReadAllFlow, OtherWorkCannotTakeThePortWhileThePagesAreRead) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  // Both results start at 1 so that a handler that did not run cannot pass for a close that
  // returned 0. They are atomic because another thread writes them.
  std::atomic<int> otherOpen{1};
  std::atomic<int> otherClose{1};
  printer::Session& session = printer::CurrentSession();
  // The handler runs when the density is asked for, so the reader is then waiting for a reply and
  // holds the port. It captures locals by reference, which works because ReadAll returns before
  // they go out of scope.
  sim->Printer().Handlers().On(sim::FrameKind::TextCommand, "getval", "density", [&](sim::SimContext& ctx) {
    // Another thread than the reader's, in the middle of the read.
    std::thread other([&] {
      otherOpen = printer::PrtLibOpenPort(session, session.PortDescriptor());
      otherClose = printer::PrtLibClosePort(session);
    });
    // Joining before the reply keeps both attempts inside the read. It also requires the refused
    // open to return at once: if it waited for the port to come free, the reply would not be sent
    // and the read could not end.
    other.join();
    ctx.Reply("9");
  });
  ReadAll();
  EXPECT_EQ(otherOpen, printer::PortHeldByTransfer);
  EXPECT_EQ(otherClose, 0) << "a close that does nothing";
  EXPECT_EQ(ErrorBoxes(), QStringList()) << "the read went on to its end";
  EXPECT_EQ(Find<QLineEdit>("txtDensity")->text(), QStringLiteral("9"));
  ExpectPortClosedOnce();
  EXPECT_FALSE(session.PortOwnedByAnotherThread()) << "the hold ends with the read";
}

// Two kinds of silence are mixed, three key numbers and one text key, and the failures must come
// in reading order. The expected list has a single entry made of four joined lines, so one box per
// parameter would fail the test.
TEST_F(ReadAllFlow, OneSummaryNamesExactlyTheSilentParameters) {
  OpenWindow(QStringLiteral("Pexa P6"), {QStringLiteral("-Factory")});
  sim::Faults faults;
  // These are the maximum length, the density and the code page; the heat adjustment is silenced
  // by its text key below.
  faults.silentKeyNumbers = {0x00D2, 0x00CB, 0x0142};
  faults.silentTextKeys = {"heat_adj"};
  sim->Printer().SetFaults(faults);
  ReadAll();
  EXPECT_EQ(ErrorBoxes(), QStringList({FailureLine("lblMaximumLen") + FailureLine("lblDensity") +
                                       FailureLine("Label19") + FailureLine("edtlbl_Codepage")}));
  ExpectPortClosedOnce();
  ExpectIdle();
}

TEST_F(ReadAllFlow, TheSummaryKeepsEachCaptionApartFromItsText) {
  OpenWindow(QStringLiteral("Arvel A4-R"), {QStringLiteral("-Factory")});
  sim::Faults faults;
  faults.silentTextKeys = {"heat_adj"};
  sim->Printer().SetFaults(faults);
  ReadAll();
  // The line is spelled out here instead of being built with FailureLine, so the separator after
  // the caption and the closing line break are checked literally.
  EXPECT_EQ(ErrorBoxes(), QStringList({QStringLiteral("Heat adjustment: Cannot read data from the printer.\r\n")}));
}

TEST_F(ReadAllFlow, OutsideFactoryModeTheTipTakesThePlaceOfTheList) {
  // The existing language file is kept whole and one entry is appended. It is written before the
  // window opens, so that the texts loaded for this run contain the tip.
  env.WriteProgramFile(
      QStringLiteral("UtilityLanguage_1033.ini"),
      testenv::TestEnv::ReadFile(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_1033.ini")) +
          "readDataErrorTip=Some settings could not be read.\n");
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim::Faults faults;
  faults.silentTextKeys = {"density"};
  sim->Printer().SetFaults(faults);
  ReadAll();
  EXPECT_EQ(ErrorBoxes(), QStringList({QStringLiteral("Some settings could not be read.")}));
}

TEST_F(ReadAllFlow, APortThatCannotBeOpenedReadsNothingAndEndsIdle) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  // Opens are refused from here on, after the window has been set up, so the read's own open is
  // the one that fails.
  sim->RefuseOpens(true);
  ReadAll();
  EXPECT_EQ(ErrorBoxes(), QStringList({core::Language().errOpenPort}));
  EXPECT_TRUE(sim->Log().Frames().isEmpty());
  // value() with a default yields -1 for an empty record, so a bar that was not set at all fails
  // the comparison instead of reading past the list. A refused read still has to put the bar back
  // to 0.
  EXPECT_EQ(bar.value(bar.size() - 1, -1), 0);
  ExpectIdle();
}

// The model apply opens the port to ask the printer's protocol; when that
// open fails it has said so, and the read ends there: idle, with that one box,
// and no second open that would say it again.
TEST_F(ReadAllFlow, AnApplyThatCouldNotOpenThePortEndsTheReadWithItsOwnBox) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  // Taken after the window is open, because the check further down is about connections added by
  // the read and not about the total.
  const int connectedBefore = Connections(sim::SimEvent::Type::Connected);
  TakeFrames();
  config::Hooks().applyPrinterModel = [this] {
    area->btnSet->setEnabled(false);  // as the window's apply does: the pages are to be read again
    printer::CurrentSession().ReportError(core::Language().msgTitleError, core::Language().errOpenPort);
    // Returning false tells the read that the apply failed and has already shown its box.
    // ExpectIdle then also proves that the set button, disabled just above, is enabled again on
    // this path.
    return false;
  };
  ReadAll();
  EXPECT_EQ(ErrorBoxes(), QStringList({core::Language().errOpenPort}));
  EXPECT_EQ(Connections(sim::SimEvent::Type::Connected), connectedBefore) << "the port was opened again";
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(Reads().Tally().Count(), 0);
  ExpectIdle();
}

// Notes, with each box, whether the reading panel was still up.
class PanelAtBoxes : public platform::ScriptedDialogs {
 public:
  // Holds a reference to the caller's pointer, not a copy of it, so the recorder can be built
  // before the window exists and be given the panel later. The pointer variable must outlive this
  // object.
  explicit PanelAtBoxes(const QWidget*& panel) : panel_(panel) {}
  platform::MsgResult Message(const platform::MessageRequest& request) override {
    // A null pointer is recorded as false, the same as a hidden panel. The test therefore sets the
    // pointer before it clicks, or the entry would prove nothing.
    panelUp << (panel_ != nullptr && !panel_->isHidden());
    // The request goes on to the base class, so boxes are answered as in the other tests.
    return ScriptedDialogs::Message(request);
  }
  QList<bool> panelUp;

 private:
  const QWidget*& panel_;
};

// One way for a read to end with a box: the name becomes the test's suffix, and the function arms
// the simulator once the window is open.
struct EndCase {
  const char* name;
  std::function<void(testenv::SimDevice&)> fault;
};

class ReadAllEnd : public ReadAllFlow, public ::testing::WithParamInterface<EndCase> {};

// The reading panel shows the bar and its text whole while the pages are read,
// and is gone when the flow shows its result.
TEST_P(ReadAllEnd, TheReadingPanelIsReadableAndGoneBeforeTheResultBox) {
  const QWidget* panel = nullptr;
  PanelAtBoxes boxes(panel);
  // Put in place before the window opens. The locals are destroyed in reverse order, so the scope
  // ends before the recorder it refers to, and the recorder before the panel pointer.
  platform::ScopedDialogs scope(boxes);
  OpenWindow(QStringLiteral("Arvel A4-R"));
  window->show();
  GetParam().fault(*sim);
  panel = area->pnlReading;
  // Clicks the button directly, because the panel has to be looked at between the start and the
  // end of the read; WaitUntilIdle then lets the flow finish.
  area->btnGet->click();
  EXPECT_FALSE(area->pnlReading->isHidden()) << "shown when the read starts";
  const QSize hint = area->pgbReading->sizeHint();
  WaitUntilIdle();
  // Exactly one box is allowed from the opening of the window to the end of the read, and the
  // assertion guards the front() call after it.
  ASSERT_EQ(boxes.panelUp.size(), 1);
  EXPECT_FALSE(boxes.panelUp.front()) << "hidden before the box";
  // The size hint is what the bar needs to show its text, so a bar at least that wide and high is
  // not cut off.
  EXPECT_GE(area->pgbReading->width(), hint.width());
  EXPECT_GE(area->pgbReading->height(), hint.height());
  // A widget's geometry is relative to its parent, so the panel's own rectangle is taken from 0,0
  // and not from its place in the window.
  const QRect inPanel = area->pgbReading->geometry();
  EXPECT_TRUE(QRect(QPoint(0, 0), area->pnlReading->size()).contains(inPanel));
  EXPECT_TRUE(window->rect().contains(area->pnlReading->geometry())) << "placed within the window";
}

// Both endings produce one box by different routes: a silent parameter ends in the summary, a
// refused open in the port error. The names are used as test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReadAllEnd,
    ::testing::Values(EndCase{"Summary",
                              [](testenv::SimDevice& sim) {
                                sim::Faults faults;
                                faults.silentTextKeys = {"density"};
                                sim.Printer().SetFaults(faults);
                              }},
                      EndCase{"PortRefused", [](testenv::SimDevice& sim) { sim.RefuseOpens(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The progress thread shows each count as it comes and moves no clock: on the
// tests' virtual time a pause of its own would pass the reading thread's reply
// waits by.
TEST_F(ReadAllFlow, TheProgressThreadFollowsTheCountWithoutMovingTheClock) {
  config::ReadProgress progress;
  progress.BeginReadAll(45);
  QProgressBar progressBar;
  config::ui::ReadProgressThread thread(progress);
  thread.SetProgressBar(&progressBar);
  progressBar.setValue(-1);
  const std::uint64_t before = clock.ElapsedMs();
  thread.start();
  const auto waitForBar = [&progressBar](int value) {
    // QElapsedTimer measures real time, unlike the tests' clock, so the ten-second limit ends a
    // failed wait without touching the virtual time under test. Events are processed meanwhile
    // because this thread owns the bar.
    QElapsedTimer waited;
    waited.start();
    while (progressBar.value() != value && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return progressBar.value() == value;
  };
  ASSERT_TRUE(waitForBar(0));
  progress.Tally().CountParam();
  ASSERT_TRUE(waitForBar(1));
  progress.Tally().CountParam();
  // The finish follows the second count at once, so the thread may find both together. It must
  // still show the last count, 2, before it ends.
  progress.FinishReadAll();
  ASSERT_TRUE(waitForBar(2));
  while (!thread.wait(5)) QCoreApplication::processEvents();
  EXPECT_EQ(clock.ElapsedMs(), before);
}

TEST_F(ReadAllFlow, TheProgressMaximumFollowsTheModelOfEachRead) {
  OpenWindow(QStringLiteral("Brenno B4-203"));
  ReadAll();
  EXPECT_EQ(area->pgbReading->maximum(), 60);
  dialogs.Clear();
  // From here a second program run is imitated in one process. The window goes first, then the
  // program layer, the shared texts and the selected model are replaced, so the next maximum
  // cannot be left over from the first model.
  delete window;
  window = nullptr;
  program::FreeProgramLayerObjects();
  core::Context().Free<core::SharedTexts>();
  core::Context().Emplace<catalog::SelectedModel>();  // the next run's
  OpenWindow(QStringLiteral("Arvel A2"));
  ReadAll();
  EXPECT_EQ(area->pgbReading->maximum(), 45);
}

TEST_F(ReadAllFlow, FactoryModeAlsoReadsTheSerialNumberAndTheRibbonLength) {
  OpenWindow(QStringLiteral("Pexa P6"), {QStringLiteral("-Factory")});
  sim->Printer().SetText("serial_no", "PX6-000123");
  ReadAll();
  EXPECT_EQ(EditText("txtSN"), QStringLiteral("PX6-000123"));
  // The test does not store this length; it is the simulated printer's own answer.
  EXPECT_EQ(EditText("txtRibbonLength"), QStringLiteral("300000"));
  EXPECT_EQ(ErrorBoxes(), QStringList());
  // The next printer gives neither: none shows, not the first printer's.
  sim::Faults silent;
  // Both keys fall silent after a successful read, so the fields still hold the first values when
  // the second read starts. That read has to empty them, not merely skip them.
  silent.silentTextKeys = {"serial_no", "nfc_ribbon_info"};
  sim->Printer().SetFaults(silent);
  ReadAll();
  EXPECT_EQ(EditText("txtSN"), QString());
  // In Qt a null string equals an empty one, so this accepts a cleared field.
  EXPECT_EQ(EditText("txtRibbonLength"), QString());
}

// A page's Read adds to the count of the last read-all, and the next Read
// starts it afresh, also when its port cannot be opened.
TEST_F(ReadAllFlow, APagesReadAddsToTheLastReadAllsCountUntilTheNextRead) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  ReadAll();
  // An assertion, because the sums below build on this 18.
  ASSERT_EQ(Reads().Tally().Count(), 18);
  sim::Faults faults;
  faults.silentTextKeys = {"speed"};
  sim->Printer().SetFaults(faults);
  common->ReadButton()->click();
  // The silent speed still counts as a parameter handled, so the page adds its full 16: 18 + 16 =
  // 34. The other page's two then make 36.
  EXPECT_EQ(Reads().Tally().Count(), 18 + 16);
  EXPECT_EQ(Reads().Tally().ErrorText(), FailureLine("lblSpeed"));
  other->ReadButton()->click();
  EXPECT_EQ(Reads().Tally().ErrorText(), QString()) << "each Read starts without failures";
  EXPECT_EQ(Reads().Tally().Count(), 18 + 16 + 2);
  sim->RefuseOpens(true);
  ReadAll();
  EXPECT_EQ(Reads().Tally().Count(), 0);
}

TEST_F(ReadAllFlow, AReadAllReportsOnlyIntoTheProgressItIsHanded) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim::Faults faults;
  faults.silentTextKeys = {"density"};
  sim->Printer().SetFaults(faults);
  config::ReadProgress own;
  own.BeginReadAll(config::ProgressMaxFor(config::ProgramPageEnv().Pages()));
  // Called directly on the test's thread with a progress object of its own, bypassing the Read
  // button. The shared progress must therefore stay at zero with no error text.
  config::RunReadAll(own, {}, config::ProgramPageFlow());
  EXPECT_TRUE(own.ReadAllFinished());
  EXPECT_EQ(own.Tally().Count(), 18);
  EXPECT_EQ(own.Tally().ErrorText(), FailureLine("lblDensity"));
  EXPECT_EQ(Reads().Tally().Count(), 0);
  EXPECT_EQ(Reads().Tally().ErrorText(), QString());
  // This run is outside factory mode too, but it adds no tip to the language file, and the box
  // carries the list itself.
  EXPECT_EQ(ErrorBoxes(), QStringList({own.Tally().ErrorText()}));
}

TEST_F(ReadAllFlow, ThePageReadButtonsApplyTheModelOrDetectTheProtocol) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim->Printer().SetText("density", "13");
  applies = 0;
  // Discards what opening the window sent, so that the first frame examined below belongs to the
  // page's Read.
  TakeFrames();
  common->ReadButton()->click();
  EXPECT_EQ(applies, 1);
  EXPECT_EQ(EditText("txtDensity"), QStringLiteral("13"));
  const QStringList commonFrames = Describe(TakeFrames());
  EXPECT_EQ(commonFrames.front(), QStringLiteral("getval dpi"));
  EXPECT_TRUE(commonFrames.contains(QStringLiteral("getval density")));
  other->ReadButton()->click();
  // Still 1: the other page's button reads without applying the model, and its frames show that
  // the common page's density was not asked for again.
  EXPECT_EQ(applies, 1);
  EXPECT_FALSE(Describe(TakeFrames()).contains(QStringLiteral("getval density")));
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(area->pnlWaiting->isHidden());
}

// A page's Read whose protocol question the line cuts off says so once and
// reads nothing on a guessed protocol.
TEST_F(ReadAllFlow, APagesReadWhoseProtocolQuestionIsCutOffReadsNothing) {
  OpenWindow(QStringLiteral("Brenno B8-203"));
  TakeFrames();
  sim::Faults drop;
  // Strikes the very next frame, so it must be armed when nothing else is left to send before the
  // protocol question.
  drop.dropOnNextFrame = true;
  sim->Printer().SetFaults(drop);
  common->ReadButton()->click();
  EXPECT_EQ(ErrorBoxes(), QStringList({core::Language().errReadData}));
  // A single frame proves that the question was not repeated and that no parameter was asked for
  // after it.
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval printer_version"}));
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 1) << "as the model apply left it";
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(area->pnlWaiting->isHidden());
}

TEST_F(ReadAllFlow, APageFailureIsShownByItsReadButton) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim::Faults faults;
  faults.silentTextKeys = {"speed"};
  sim->Printer().SetFaults(faults);
  common->ReadButton()->click();
  // The box holds the failure line alone: a page's Read reports through its own button, without a
  // read-all having run.
  EXPECT_EQ(ErrorBoxes(), QStringList({FailureLine("lblSpeed")}));
}

// The port goes for good under a question of the read-all: the failed open
// says so once, the later questions ask for no other open, and the summary
// names what was not read.
TEST_F(ReadAllFlow, APortGoneForGoodMidwayIsSaidOnceByItsOpen) {
  OpenWindow(QStringLiteral("Arvel A4-R"), {QStringLiteral("-Factory")});
  const testenv::LineFault& gone = testenv::kLineFaults[std::size(testenv::kLineFaults) - 1];
  // The fault is picked by its position at the end of the table, so this stops the test if another
  // kind of fault ever takes that place.
  ASSERT_TRUE(gone.reopenRefused);
  testenv::ArmAtQuestion(*sim, gone, printer::BuildGetValCmd(printer::CmdName_density));
  ReadAll();
  const QStringList boxes = ErrorBoxes();
  // One box comes from the open that failed midway and one is the summary; a third would mean that
  // a later question tried to open the port again.
  ASSERT_EQ(boxes.size(), 2) << boxes.join(u'|').toStdString();
  EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
  // Only the beginning is compared, because the parameters after the density fail as well and
  // follow in the same box. Density comes first, since the questions before it were answered.
  EXPECT_TRUE(boxes.back().startsWith(FailureLine("lblDensity"))) << boxes.back().toStdString();
  ExpectIdle();
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
