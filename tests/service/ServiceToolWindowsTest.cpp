// The calibration, capture and test windows at the simulated printer on
// virtual time: captures saved and compared with golden files, ports closed
// when a window closes, the slow bad-dot read off the GUI thread, refusals
// before anything is sent, and the About box's texts and links.
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string_view>

#include "core/TextEdits.h"
#include "program/LanguageWorld.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "support/LineFaults.h"
#include "support/FocusKeys.h"
#include "support/TextPrefix.h"
#include "program/editions/ProgramEdition.h"
#include "platform/AppPaths.h"
#include "service/ui/AboutDialog.h"
#include "service/ui/BadDotsDialog.h"
#include "service/ui/CalibrationDialogs.h"
#include "service/ui/CodePageTestDialog.h"
#include "service/ui/ConfigDumpDialog.h"
#include "service/ui/HexConverterWindow.h"
#include "service/ui/KeyDownloadDialog.h"
#include "service/ui/LightPrintWindow.h"
#include "service/ui/WaveCaptureWindow.h"

namespace {

using namespace service::ui;

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

QByteArray Golden(const char* name) {
  return testenv::TestEnv::ReadFile(QStringLiteral(NV_SERVICE_GOLDEN "/") + QLatin1String(name));
}

class ToolWindows : public LanguageWorld {
 protected:
  QStringList PlainTexts() const {
    QStringList texts;
    for (const platform::MessageRequest& m : dialogs.Messages())
      if (m.icon == platform::MsgIcon::None) texts << m.text;
    return texts;
  }
  // Esc and the window manager's close leave a dialog whose job runs on the
  // screen; the job then ends as it would.
  void ExpectKeptWhileBusy(QDialog& dialog, const service::PortJobRunner& jobs) {
    ASSERT_TRUE(jobs.Busy());
    dialog.reject();
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(WaitFor([&jobs] { return !jobs.Busy(); }));
  }
  QTemporaryDir dir;
};

// The printer streams on after the cap: the capture ends there as End would
// end it (port closed, the save offered) and says that nothing after the cap
// was kept, instead of looking as if it still captured.
TEST_F(ToolWindows, ASensorWaveThatReachesItsCapEndsThereSaysSoAndIsSavedAsCsv) {
  Start(QStringLiteral("Arvel A2"), 2);
  WaveCaptureWindow window(nullptr, 3000);
  const QString path = dir.path() + QStringLiteral("/wave");
  dialogs.QueueFileAnswer({path});
  window.btnStart->click();
  EXPECT_FALSE(window.btnStart->isEnabled());
  ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); })) << "the cap ends the capture";
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(window.btnStart->isEnabled());
  EXPECT_FALSE(window.btnEnd->isEnabled());
  const QByteArray saved = testenv::TestEnv::ReadFile(path + QStringLiteral(".csv"));
  EXPECT_TRUE(saved.startsWith("0,312\r\n1,349\r\n")) << saved.left(40).toStdString();
  EXPECT_TRUE(saved.endsWith("\r\n"));
  EXPECT_LE(saved.size(), 3002);
  EXPECT_GT(saved.size(), 2900);
  EXPECT_FALSE(Text(kCaptureCapKey).isEmpty());
  EXPECT_EQ(PlainTexts(), (QStringList{Text(kCaptureCapKey), QStringLiteral("Save Successfully！")}));
}

// The file dialog asked about the name it returned only: when the added ".csv"
// or ".txt" makes it another file that exists, the save asks before replacing
// that file, and a "No" leaves it as it was and saves nothing.
TEST_F(ToolWindows, ASaveThatAddsItsExtensionAsksBeforeReplacingAnotherFile) {
  Start(QStringLiteral("Arvel A2"), 2);
  const QString wave = dir.path() + QStringLiteral("/wave");
  const QString dump = dir.path() + QStringLiteral("/dump");
  const auto question = [](const QString& path) { return core::FormatPercent(Text("SaveFile_Replace"), {path}); };
  WaveCaptureWindow capture(nullptr, 3000);
  ConfigDumpDialog reader;
  reader.mmoReadData->setPlainText(QStringLiteral("PRINTER CONFIGURATION"));
  for (const auto& [answer, replaced] :
       {std::pair{platform::MsgResult::No, false}, std::pair{platform::MsgResult::Yes, true}}) {
    for (const QString& file : {wave + QStringLiteral(".csv"), dump + QStringLiteral(".txt")})
      testenv::TestEnv::WriteFile(file, "kept");
    dialogs.Clear();
    dialogs.QueueFileAnswer({wave});
    dialogs.QueueMessageAnswer(platform::MsgResult::Ok);  // the cap's notice
    dialogs.QueueMessageAnswer(answer);
    capture.btnStart->click();
    ASSERT_TRUE(WaitFor([&capture] { return !capture.Capturing(); })) << "the cap ends it and offers the save";
    dialogs.QueueFileAnswer({dump});
    dialogs.QueueMessageAnswer(answer);
    reader.btnSave->click();
    QStringList asked;
    for (const platform::MessageRequest& m : dialogs.Messages())
      if (m.icon == platform::MsgIcon::Question) asked << m.text;
    EXPECT_EQ(asked, (QStringList{question(wave + QStringLiteral(".csv")), question(dump + QStringLiteral(".txt"))}));
    const QByteArray savedWave = testenv::TestEnv::ReadFile(wave + QStringLiteral(".csv"));
    EXPECT_EQ(savedWave.startsWith("0,312\r\n"), replaced) << savedWave.left(20).toStdString();
    EXPECT_EQ(testenv::TestEnv::ReadFile(dump + QStringLiteral(".txt")).startsWith("PRINTER CONFIGURATION"), replaced);
    EXPECT_EQ(PlainTexts().size(), replaced ? 3 : 1) << "a save the user declined tells nothing more than the cap";
  }
  EXPECT_FALSE(QFile::exists(wave)) << "nothing is written under the name without the extension";
  EXPECT_FALSE(QFile::exists(dump));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ToolWindows, AWaveCaptureWithoutDataSaysSoAndClosingAWindowClosesItsPort) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup silent;
  silent.sensorSamplesPerPiece = 0;
  sim->Printer().SetServiceTools(silent);
  {
    WaveCaptureWindow window;
    window.btnStart->click();
    window.btnEnd->click();
    ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); }));
    EXPECT_EQ(PlainTexts(), QStringList{QStringLiteral("Data is null！")});
    EXPECT_TRUE(dialogs.Requests().size() == 1) << "no save dialog";
    window.btnStart->click();
    EXPECT_EQ(sim->OpenConnections(), 1);
    static_cast<QDialog&>(window).reject();
    EXPECT_EQ(sim->OpenConnections(), 0);
  }
  LightPrintWindow light;
  light.btnStart->click();
  EXPECT_EQ(sim->OpenConnections(), 1);
  static_cast<QDialog&>(light).reject();
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The line fails under the line that starts the printer's stream: a write the
// port refuses starts no capture; a connection the printer drops once it has
// the line ends the capture as End would. Either is said once, and the port is
// closed, where the window sat "capturing" a dead line until End told
// "Data is null！" or an empty file.
struct LostStreamStartCase {
  const char* name;
  const QByteArray& command;
  std::function<std::unique_ptr<CaptureWindow>()> make;
  QPushButton* (*start)(CaptureWindow&);
};

const LostStreamStartCase kLostStreamStartCases[] = {
    {"SensorWave", printer::CmdName_graph_sensor, [] { return std::make_unique<WaveCaptureWindow>(); },
     [](CaptureWindow& w) { return static_cast<WaveCaptureWindow&>(w).btnStart; }},
    {"LightPrint", printer::CmdName_dump_text_on, [] { return std::make_unique<LightPrintWindow>(); },
     [](CaptureWindow& w) { return static_cast<LightPrintWindow&>(w).btnStart; }},
};

class LostStreamStart : public ToolWindows,
                        public ::testing::WithParamInterface<std::tuple<LostStreamStartCase, testenv::LineFault>> {};

TEST_P(LostStreamStart, StartsNoCaptureAndSaysSoOnce) {
  const auto& [c, fault] = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  const std::unique_ptr<CaptureWindow> window = c.make();
  testenv::ArmAtQuestion(*sim, fault, printer::BuildCommandLine(printer::CmdVerbDo, c.command).trimmed());
  QPushButton* start = c.start(*window);
  start->click();
  ASSERT_TRUE(WaitFor([&window] { return !window->Capturing(); }));
  const bool tookTheLine = std::string_view(fault.name) == "LineDropped";
  EXPECT_EQ(ErrorBoxes(), QStringList{tookTheLine ? core::Language().errReadData : core::Language().errWriteData});
  EXPECT_TRUE(WaitFor([start] { return start->isEnabled(); }));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostStreamStart,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostStreamStartCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

// A key download keeps its dialog until it ends (Esc and the close button
// wait), so its result is told.
TEST_F(ToolWindows, ARunningKeyDownloadKeepsItsDialogUntilItsResult) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::Faults slow;
  slow.lateReplyMs = 300;
  sim->Printer().SetFaults(slow);
  const QString key = testenv::TestEnv::WriteFile(dir.path() + QStringLiteral("/printer.pub"), QByteArray(300, '<'));
  KeyDownloadDialog dialog;
  QDialog& asShown = dialog;  // Esc and the window manager's close reach it as a dialog
  dialog.show();
  dialog.txtFilePath_RFID->setText(key);
  dialog.btnDowmloadRFID->click();
  ExpectKeptWhileBusy(asShown, dialog.Jobs());
  EXPECT_EQ(PlainTexts(), QStringList{Text("msgUS")});
  asShown.reject();
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ToolWindows, TheConfigurationReaderKeepsItsDialogWhileItReads) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::Faults slow;
  slow.lateReplyMs = 300;
  sim->Printer().SetFaults(slow);
  ConfigDumpDialog dialog;
  QDialog& asShown = dialog;  // Esc and the window manager's close reach it as a dialog
  dialog.show();
  dialog.btnRead->click();
  EXPECT_FALSE(dialog.btnSave->isEnabled());
  ExpectKeptWhileBusy(asShown, dialog.Jobs());
  EXPECT_TRUE(dialog.mmoReadData->toPlainText().startsWith(QStringLiteral("PRINTER CONFIGURATION")));
  EXPECT_TRUE(dialog.btnSave->isEnabled());
  asShown.reject();
  EXPECT_FALSE(dialog.isVisible());
}

// The line fails under the configuration question: it is said once, and the
// text the reader showed stays for Save.
class LostConfigurationText : public ToolWindows, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostConfigurationText, IsSaidOnceAndKeepsWhatShowed) {
  Start(QStringLiteral("Arvel A2"), 2);
  ConfigDumpDialog dialog;
  dialog.show();
  dialog.mmoReadData->setPlainText(QStringLiteral("read before"));
  testenv::ArmAtQuestion(*sim, GetParam(),
                         printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_disp_configuration));
  dialog.btnRead->click();
  ASSERT_TRUE(WaitFor([&dialog] { return !dialog.Jobs().Busy(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{core::Language().errReadData});
  EXPECT_EQ(dialog.mmoReadData->toPlainText(), QStringLiteral("read before"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostConfigurationText, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct DumpCase {
  const char* name;
  bool hex;
  QList<QByteArray> pieces;
  const char* golden;
};

class LightPrintDump : public ToolWindows, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(LightPrintDump, TheDumpFileEqualsItsGoldenFile) {
  const DumpCase& c = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  setup.dumpPieces = c.pieces;
  setup.dumpPeriodMs = 100;
  sim->Printer().SetServiceTools(setup);
  LightPrintWindow window;
  (c.hex ? window.rdoHex : window.rdoText)->setChecked(true);
  window.btnStart->click();
  EXPECT_FALSE(window.gpbSaveType->isEnabled());
  window.btnEnd->click();
  EXPECT_FALSE(window.btnEnd->isEnabled()) << "the final wait runs off the GUI thread";
  ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); }));
  EXPECT_EQ(testenv::TestEnv::ReadFile(window.DumpPath()), Golden(c.golden));
  EXPECT_EQ(FormTexts(), QStringList{QStringLiteral("\r\n    ") + Text("SaveMessagebyExitPrintMode")});
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(window.gpbSaveType->isEnabled());
  EXPECT_TRUE(window.DumpPath().startsWith(platform::paths::UserDataDir()));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LightPrintDump,
    ::testing::Values(DumpCase{"TextWithABurstOverOneRead", false,
                               {"LABEL 1\r\n", QByteArray("\r\0", 2), QByteArray(1100, 'x'), QByteArray("\r\0A", 3)},
                               "HexDumpText.txt"},
                      DumpCase{"Hexadecimal", true,
                               {"LABEL 1\r\n", QByteArray("\r\0", 2), "ABCDEFGHIJKLMNOPQRST", QByteArray("\r\0A", 3)},
                               "HexDumpHex.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolWindows, ALightPrintWithoutOutputSaysTheFileIsEmpty) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  setup.dumpPieces = {QByteArray("\r\0", 2)};
  sim->Printer().SetServiceTools(setup);
  LightPrintWindow window;
  window.btnStart->click();
  window.btnEnd->click();
  ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); }));
  EXPECT_EQ(FormTexts(), QStringList{QStringLiteral("\r\n    ") + Text("saveEmptyFileTip")});
}

// The printer streams on after the cap: the dump ends there as End would end
// it (port closed, the file reported) and says that nothing after the cap was
// kept; no block goes past the cap.
TEST_F(ToolWindows, ALightPrintDumpThatReachesItsCapEndsThereAndSaysSo) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  setup.dumpPieces = {QByteArrayLiteral("LABEL 1\r\n")};
  setup.dumpEndless = true;
  setup.dumpPeriodMs = 50;  // one piece a read
  sim->Printer().SetServiceTools(setup);
  LightPrintWindow window(nullptr, 200);
  window.btnStart->click();
  ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); })) << "the cap ends the capture";
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(window.btnStart->isEnabled());
  EXPECT_FALSE(window.btnEnd->isEnabled());
  EXPECT_TRUE(window.gpbSaveType->isEnabled());
  const QByteArray dump = testenv::TestEnv::ReadFile(window.DumpPath());
  EXPECT_TRUE(dump.startsWith("\r\nLABEL 1\r\n")) << dump.left(40).toStdString();
  EXPECT_LE(dump.size(), 200);
  EXPECT_GT(dump.size(), 100);
  EXPECT_EQ(PlainTexts(), QStringList{Text(kCaptureCapKey)});
  EXPECT_EQ(FormTexts(), QStringList{QStringLiteral("\r\n    ") + Text("SaveMessagebyExitPrintMode")});
  EXPECT_TRUE(ErrorBoxes().isEmpty());
}

// A dump file that takes no piece (here a folder stands in its place) ends the
// capture there, port closed, with an error naming the file; the printer's
// output is not reported as saved.
TEST_F(ToolWindows, ALightPrintDumpThatCannotBeWrittenEndsTheCaptureWithAnError) {
  Start(QStringLiteral("Arvel A2"), 2);
  LightPrintWindow window;
  platform::paths::EnsurePrivateDir(platform::paths::UserDataDir());
  QFile::remove(window.DumpPath());
  ASSERT_TRUE(QDir().mkpath(window.DumpPath()));
  window.btnStart->click();
  EXPECT_EQ(PlainTexts(), QStringList{QStringLiteral("clear file error!")}) << "the start goes on";
  ASSERT_TRUE(WaitFor([&window] { return !window.Capturing(); })) << "the first piece that finds no file ends it";
  EXPECT_EQ(sim->OpenConnections(), 0);
  EXPECT_TRUE(window.btnStart->isEnabled());
  EXPECT_FALSE(window.btnEnd->isEnabled());
  EXPECT_TRUE(window.gpbSaveType->isEnabled());
  const QStringList errors = ErrorBoxes();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.front().startsWith(QStringLiteral("ERRNO:,"))) << errors.front().toStdString();
  EXPECT_TRUE(errors.front().contains(window.DumpPath())) << errors.front().toStdString();
  EXPECT_TRUE(FormTexts().isEmpty()) << "nothing is said to be saved";
}

TEST_F(ToolWindows, BadDotsArriveAfterTwoVirtualMinutesWhileTheWindowAnswers) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  setup.badDotsDelayMs = 120000;
  sim->Printer().SetServiceTools(setup);
  sim->Printer().SetText("bad_dots", "12");
  BadDotsDialog window;
  const std::uint64_t before = clock.ElapsedMs();
  window.btnGet->click();
  EXPECT_TRUE(window.pnlBaddotsTips->isVisibleTo(&window)) << "the click returned while the printer measures";
  EXPECT_FALSE(window.btnGet->isEnabled());
  ASSERT_TRUE(window.Jobs().WaitIdle(10000));
  EXPECT_GE(clock.ElapsedMs() - before, 120000u);
  EXPECT_EQ(window.edtBadDots->text(), QStringLiteral("12"));
  EXPECT_FALSE(window.pnlBaddotsTips->isVisibleTo(&window));
  EXPECT_TRUE(window.btnGet->isEnabled());
  sim->Printer().SetText("bad_dots", "ERROR");
  window.btnGet->click();
  ASSERT_TRUE(window.Jobs().WaitIdle(10000));
  EXPECT_EQ(window.edtBadDots->text(), QString());
  EXPECT_EQ(ErrorBoxes(), QStringList{window.windowTitle() + QStringLiteral(":") + core::Language().errReadData +
                                      QStringLiteral("\r\n")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Boxes that run the event loop while they show, as a modal box does, and
// count how deep they nest (a few levels at most: past that they return at once).
class ModalLoopDialogs : public platform::ScriptedDialogs {
 public:
  platform::MsgResult Message(const platform::MessageRequest& request) override {
    const int depth = ++depth_;
    deepest = std::max(deepest, depth);
    if (depth <= 3) WaitFor([] { return false; }, 50);
    --depth_;
    return ScriptedDialogs::Message(request);
  }
  int deepest = 0;

 private:
  int depth_ = 0;
};

// The printer goes away during the code-page test: the step the line fails
// under ends the test with its box, and no step runs while that box shows.
TEST_F(ToolWindows, ACodePageStepsBoxHoldsTheNextStepBack) {
  Start(QStringLiteral("Arvel A2"), 2);
  ModalLoopDialogs modal;
  platform::ScopedDialogs scoped(modal);
  CodePageTestDialog window;
  window.LoadCodePageList();
  const int count = window.cmbCodepage->count();
  ASSERT_GE(count, 3);
  window.cmbCodepage->setCurrentIndex(count - 3);
  window.txtPrintTime->setText(QStringLiteral("1"));
  window.Button1->click();
  sim::Faults drop;
  drop.dropOnNextFrame = true;
  sim->Printer().SetFaults(drop);
  sim->RefuseOpens(true);
  ASSERT_TRUE(WaitFor([&modal] { return !modal.Messages().empty(); }));
  WaitFor([] { return false; }, 50);  // a step that still ran would show its box now
  EXPECT_EQ(modal.deepest, 1) << "a step ran inside another step's box";
  EXPECT_EQ(testenv::MessageTexts(modal), QStringList{core::Language().errWriteData});
  EXPECT_TRUE(window.Button1->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// A model that names its code pages has captions without a colon: each step
// sets the page by the list's value, as the configuration page writes it.
TEST_F(ToolWindows, ACodePageTestOnAModelThatNamesItsPagesSendsTheListValue) {
  Start(QStringLiteral("Gorran M4"), 2);
  CodePageTestDialog window;
  window.LoadCodePageList();
  const int start = window.cmbCodepage->findText(QStringLiteral("CP_866"));
  ASSERT_GE(start, 0);
  window.cmbCodepage->setCurrentIndex(start);
  window.txtPrintTime->setText(QStringLiteral("1"));
  window.Button1->click();
  ASSERT_TRUE(WaitFor([this] { return !dialogs.Messages().empty(); }));
  EXPECT_EQ(ErrorBoxes(), QStringList());
  EXPECT_EQ(dialogs.Messages().back().text, QStringLiteral("全部执行完成"));
  const QStringList frames = TakeFrames();
  ASSERT_GE(frames.size(), 2);
  EXPECT_EQ(frames.mid(0, 2), (QStringList{"setval code_page 866", "do configguration_page"}));
  EXPECT_EQ(frames.filter(QStringLiteral("setval code_page ")).size(), window.cmbCodepage->count() - start);
  window.Button2->click();
}

// The line refuses a step of the code-page test: the test ends there and says
// so once, where it stepped on through a dead line to "all done".
struct LostCodePageStepCase {
  const char* name;
  const char* model;
  int mode;
  QByteArray (*write)();  // the bytes of the step's write the line fails under
};

// clang-format off
const LostCodePageStepCase kLostCodePageStepCases[] = {
    {"TextSet", "Arvel A2", 2, [] { return printer::BuildCommandLine(printer::CmdVerbSetVal, printer::CmdName_code_page); }},
    {"TextPrint", "Arvel A2", 2,
     [] { return printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_configguration_page); }},
    {"KeySave", "Elvot L1", 1,
     [] { return printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_save_param_zone); }},
};
// clang-format on

class LostCodePageStep : public ToolWindows,
                         public ::testing::WithParamInterface<std::tuple<LostCodePageStepCase, testenv::LineFault>> {};

TEST_P(LostCodePageStep, EndsTheTestWithOneWriteError) {
  const auto& [c, fault] = GetParam();
  Start(QLatin1String(c.model), c.mode);
  CodePageTestDialog window;
  window.LoadCodePageList();
  ASSERT_GT(window.cmbCodepage->count(), 1);
  window.cmbCodepage->setCurrentIndex(0);
  window.txtPrintTime->setText(QStringLiteral("1"));
  testenv::ArmAtQuestion(*sim, fault, c.write().trimmed());
  window.Button1->click();
  ASSERT_TRUE(WaitFor([this] { return !dialogs.Messages().empty(); }));
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{core::Language().errWriteData});
  EXPECT_TRUE(window.Button1->isEnabled());
  EXPECT_FALSE(window.Button2->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostCodePageStep,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostCodePageStepCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

TEST_F(ToolWindows, TextsThatAreNoWholeNumberAreRefusedBeforeAnythingIsSent) {
  Start(QStringLiteral("Arvel A2"), 2);
  PressureCalibrationDialog pressure;
  pressure.txtZ->setText(QStringLiteral("-"));
  pressure.btnSet->click();
  ArmModeDialog arm;
  arm.txtArmBlowTime->setText(QStringLiteral("-"));
  arm.btnSet->click();
  EXPECT_EQ(ErrorBoxes(), QStringList(2, core::NotWholeNumberText(QStringLiteral("-"))));
  EXPECT_TRUE(sim->Log().Events().isEmpty());
  pressure.txtZ->clear();
  pressure.btnSet->click();
  EXPECT_EQ(pressure.txtZ->text(), QStringLiteral("100"));
  EXPECT_EQ(TakeFrames(), QStringList{"setval pressure_calibration 0,0,100"});
  EXPECT_EQ(dialogs.Messages().back().text, QStringLiteral("Set succeeded!"));
}

// Leaving an edit checks it, whether or not it was typed in since it got the
// focus: an empty one shows the value it stands for.
TEST_F(ToolWindows, LeavingACalibrationEditUntouchedChecksIt) {
  Start(QStringLiteral("Arvel A2"), 2);
  PressureCalibrationDialog pressure;
  ArmModeDialog arm;
  struct Case {
    QWidget* window;
    QLineEdit* edit;
    const char* shown;
  };
  for (const Case& c : {Case{&pressure, pressure.txtZ, "100"}, Case{&pressure, pressure.txtX, "0"},
                        Case{&arm, arm.txtArmBlowTime, "0"}}) {
    SCOPED_TRACE(c.edit->objectName().toStdString());
    c.edit->clear();
    ASSERT_TRUE(testenv::TabLeaves(*c.window, *c.edit));
    EXPECT_EQ(c.edit->text(), QLatin1String(c.shown));
  }
}

// The automatic calibration refuses an empty or pasted non-number length with
// a box that names the field, before the port is opened; whole numbers go.
TEST_F(ToolWindows, TheAutoCalibrationRefusesLengthsThatAreNoWholeNumber) {
  Start(QStringLiteral("Arvel A2"), 2);
  AdvancedCalibrationDialog dialog;
  const struct {
    const char* paper;
    const char* gap;
    const char* box;
  } refused[] = {{"", "3", "Please enter the Paper height."},
                 {"40", "", "Please enter the Gap length."},
                 {"40", "3a", "The Gap length must be a whole number."}};
  for (const auto& c : refused) {
    dialog.Edit6->setText(QLatin1String(c.paper));
    dialog.Edit7->setText(QLatin1String(c.gap));
    dialog.btnSet->click();
  }
  QStringList boxes;
  for (const auto& c : refused) boxes << QLatin1String(c.box);
  EXPECT_EQ(ErrorBoxes(), boxes);
  EXPECT_TRUE(sim->Log().Events().isEmpty()) << "the port was not opened";
  dialog.Edit6->setText(QStringLiteral("40"));
  dialog.Edit7->setText(QStringLiteral("3"));
  dialog.btnSet->click();
  EXPECT_EQ(TakeFrames(), (QStringList{"setval calibration_paper_len 40", "setval calibration_gap_len 3"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// A pasted line break passes for a whole number (blanks around one are
// allowed) but cannot ride inside the setval line's quotes: each calibration
// dialog refuses it before the port opens, where it once sent the other values
// and then failed. Ordinary texts still go out byte for byte.
TEST_F(ToolWindows, CalibrationTextsWithALineBreakAreRefusedBeforeThePortOpens) {
  Start(QStringLiteral("Arvel A2"), 2);
  AdvancedCalibrationDialog advanced;
  PressureCalibrationDialog pressure;
  ArmModeDialog arm;
  const struct {
    QLineEdit* edit;
    QString ordinary;
    QString refused;
    QPushButton* set;
  } cases[] = {{advanced.Edit6, "40", "40\r\n", advanced.btnSet},
               {advanced.Edit7, "3", "\n3", advanced.btnSet},
               {pressure.txtX, "1", "1\r", pressure.btnSet},
               {pressure.txtZ, "250", "250\n", pressure.btnSet},
               {arm.txtArmBlowTime, "300", "\r\n300", arm.btnSet}};
  for (const auto& c : cases) c.edit->setText(c.ordinary);
  QStringList boxes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit->objectName().toStdString());
    c.edit->setText(c.refused);
    ASSERT_EQ(c.edit->text(), c.refused);
    c.set->click();
    EXPECT_EQ(c.edit->text(), c.refused) << "the dialog keeps the text to be corrected";
    c.edit->setText(c.ordinary);
    boxes << Text("Lang_Err_TextNotSendable");
  }
  EXPECT_EQ(ErrorBoxes(), boxes);
  EXPECT_TRUE(sim->Log().Events().isEmpty()) << "the port was never opened";

  for (QPushButton* set : {advanced.btnSet, pressure.btnSet, arm.btnSet}) set->click();
  QByteArray wire;
  for (const sim::SimFrame& frame : sim->Log().Frames()) wire += frame.bytes;
  QByteArray golden;
  for (const char* line : {"setval \"calibration_paper_len\" \"40\"", "setval \"calibration_gap_len\" \"3\"",
                           "setval \"pressure_calibration\" \"1,0,250\"", "setval \"arm_mode\" \"0\"",
                           "setval \"blow_time\" \"300\""})
    golden += testenv::kTextPrefix + line + "\r\n";
  EXPECT_EQ(wire, golden);
  EXPECT_EQ(ErrorBoxes(), boxes) << "no new error";
}

TEST_F(ToolWindows, TheHexadecimalConverterKeepsItsOutputOnABadPair) {
  Start(QStringLiteral("Arvel A2"), 2);
  HexConverterWindow window;
  window.mmoS1->setPlainText(QStringLiteral(" 41 42 4 "));
  window.S2D->click();
  EXPECT_EQ(window.mmoD1->toPlainText(), QStringLiteral("AB"));
  window.mmoS1->setPlainText(QStringLiteral("41\n42"));
  window.S2D->click();
  EXPECT_EQ(window.mmoD1->toPlainText(), QStringLiteral("AB"));
  EXPECT_EQ(ErrorBoxes(), QStringList{QStringLiteral("Command Error!")});
}

// Records the links the About box hands to the desktop.
class LinkRecorder : public QObject {
  Q_OBJECT
 public:
  LinkRecorder() {
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  ~LinkRecorder() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QStringList opened;
 public slots:
  void Open(const QUrl& url) { opened << url.toString(); }
};

struct AboutCase {
  const char* name;
  const char* model;
  int useWebsite;
  const char* website;
  const char* email;
  QStringList opened;
  bool contactLogo = false;  // the contact block's logo lies in the program folder
};

class AboutLinks : public ToolWindows, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutLinks, TheWebSiteAndTheMailAddressOpenOnlyTheirOwnKindOfLink) {
  const AboutCase& c = GetParam();
  Prepare(QLatin1String(c.model), 2);
  program::Edition& edition = program::EmplaceProgramEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"));
  edition.UseWebsite = c.useWebsite;
  edition.Website = QLatin1String(c.website);
  edition.UseEmail = 1;
  edition.Email = QLatin1String(c.email);
  if (c.contactLogo) {
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::white);
    ASSERT_TRUE(QDir().mkpath(platform::paths::ProgramDir() + QStringLiteral("icon")));
    ASSERT_TRUE(logo.save(platform::paths::ProgramDir() + QStringLiteral("icon/LGPic1.png"), "PNG"));
  }
  LinkRecorder links;
  AboutDialog about;
  about.lblWS1Click();
  about.lblE1Click();
  EXPECT_EQ(links.opened, c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, AboutLinks,
    ::testing::Values(
        AboutCase{"LanguageTexts", "Arvel A2", 2, "", "help@example.org",
                  {"https://www.example.com", "mailto:help@example.org"}},
        AboutCase{"OwnSiteWithoutScheme", "Arvel A2", 1, "www.example.org", "mailto:sales@example.org",
                  {"http://www.example.org", "mailto:sales@example.org"}},
        AboutCase{"OwnEmptySite", "Arvel A2", 1, "", "not an address", {}},
        AboutCase{"FileLinkRefused", "Arvel A2", 1, "file:///etc/passwd", "a@b", {"mailto:a@b"}},
        AboutCase{"ScriptRefused", "Arvel A2", 1, "javascript:alert(1)", "", {}},
        AboutCase{"ContactBlockModel", "Quorra QL-40", 1, "https://ignored.example", "ignored@example.org",
                  {"https://www.example.com", "mailto:support@example.com"}, true},
        // Without its logo the block is not applied: the edition's own values stand.
        AboutCase{"ContactBlockModelWithoutItsLogo", "Quorra QL-40", 1, "https://own.example", "own@example.org",
                  {"https://own.example", "mailto:own@example.org"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolWindows, TheAboutBoxTakesEachTextFromTheEditionOrTheLanguage) {
  Prepare(QStringLiteral("Arvel A2"), 2);
  program::Edition& edition = program::EmplaceProgramEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"));
  edition.UseVersion = 1;
  edition.Version = QStringLiteral("9.9");
  edition.UseCopyright = 1;
  edition.Copyright = QString();
  edition.ShowLogo = 0;
  edition.UseAboutName = 2;
  AboutDialog about;
  EXPECT_EQ(about.windowTitle(), Text("FormAbout_Caption"));
  EXPECT_EQ(about.lblVersion->text(), Text("FormAbout_lblVersion") + QStringLiteral("9.9"));
  EXPECT_EQ(about.lblCR->text(), QString()) << "the edition's own empty text wins";
  EXPECT_EQ(about.lblT1->text(), Text("FormAbout_lblT1"));
  EXPECT_EQ(about.lblUnit->text(), core::LangGlobalText(QStringLiteral("AboutName")));
  EXPECT_EQ(edition.AboutName, about.lblUnit->text()) << "the edition keeps the language's title";
  EXPECT_TRUE(about.Image1->isHidden());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The line fails under a calibration dialog's write: the write error is said
// once, no success follows, nothing more is sent and the port is closed.
struct LostCalibrationCase {
  const char* name;
  const QByteArray* key;      // the value the line fails under
  const QByteArray* notSent;  // the value after it, or none
  void (*set)();              // fills the dialog's edits and presses its Set
};

// clang-format off
const LostCalibrationCase kLostCalibrationCases[] = {
    {"PaperLength", &printer::CmdName_calibration_paper_len, &printer::CmdName_calibration_gap_len, [] {
       service::ui::AdvancedCalibrationDialog dialog;
       dialog.Edit6->setText(QStringLiteral("40"));
       dialog.Edit7->setText(QStringLiteral("3"));
       dialog.btnSet->click();
     }},
    {"GapLength", &printer::CmdName_calibration_gap_len, nullptr, [] {
       service::ui::AdvancedCalibrationDialog dialog;
       dialog.Edit6->setText(QStringLiteral("40"));
       dialog.Edit7->setText(QStringLiteral("3"));
       dialog.btnSet->click();
     }},
    {"Pressure", &printer::CmdName_pressure_calibration, nullptr, [] {
       service::ui::PressureCalibrationDialog dialog;
       dialog.txtX->setText(QStringLiteral("1"));
       dialog.txtY->setText(QStringLiteral("1"));
       dialog.txtZ->setText(QStringLiteral("100"));
       dialog.btnSet->click();
     }},
    {"ArmMode", &printer::CmdName_arm_mode, &printer::CmdName_blow_time, [] {
       service::ui::ArmModeDialog dialog;
       dialog.txtArmBlowTime->setText(QStringLiteral("300"));
       dialog.btnSet->click();
     }},
    {"BlowTime", &printer::CmdName_blow_time, nullptr, [] {
       service::ui::ArmModeDialog dialog;
       dialog.txtArmBlowTime->setText(QStringLiteral("300"));
       dialog.btnSet->click();
     }},
};
// clang-format on

// A line that drops once the last write's bytes have left is a printer that
// took it, which only a later write finds out.
bool MeetsACalibration(const LostCalibrationCase& c, const testenv::LineFault& fault) {
  return testenv::StrikesAWrite(c, fault) && (c.notSent != nullptr || std::string_view(fault.name) != "LineDropped");
}

class LostCalibration : public ToolWindows,
                        public ::testing::WithParamInterface<std::tuple<LostCalibrationCase, testenv::LineFault>> {};

TEST_P(LostCalibration, IsAWriteErrorOnceAndSendsNothingMore) {
  const auto& [c, fault] = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  testenv::ArmAtQuestion(*sim, fault, *c.key);
  c.set();
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{core::Language().errWriteData});
  EXPECT_EQ(ErrorBoxes().size(), 1);
  if (c.notSent != nullptr) {
    const QString frames = TakeFrames().join(u'|');
    EXPECT_FALSE(frames.contains(QString::fromLatin1(*c.notSent).remove(u'"'))) << frames.toStdString();
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostCalibration,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostCalibrationCases, MeetsACalibration)),
                         testenv::CaseAndFaultName());

}  // namespace

#include "ServiceToolWindowsTest.moc"
