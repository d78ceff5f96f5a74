// The printer panel and the test panel in the real main window against the
// simulated printer: the information read fills the version both places show,
// the state read lists its texts, a test button sends its command, and every
// way to the port is shut while a read-all or write-all holds it.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <functional>

#include "WindowFixture.h"
#include "config_pages/PageTexts.h"
#include "config_pages/PrinterBusy.h"
#include "core/AppContext.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/TestPanel.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "core/CurrentLanguage.h"
#include "main_window/PrinterPanelIo.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"

namespace {

class PrinterPanelWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
  }
  // Runs the program on the model's simulated printer, the model chosen.
  void RunOn(const QString& model, const std::function<void(MainWindow&, testenv::SimDevice&)>& body) {
    testenv::SimDevice sim(testenv::ModelPersonality(model));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram([&](MainWindow& window) {
      platform::VirtualClock clock;
      platform::ScopedClock scoped(clock);
      window.Models().SelectModelByName(model);
      window.Models().Combobox5Change();
      body(window, sim);
    });
  }
};

TEST_F(PrinterPanelWindow, InformationStateAndATestButtonAgainstThePrinter) {
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim.Log().Clear();
    mainwindow::PrinterPanel& panel = window.Printer();
    panel.btnGetPrinterInfo->click();
    EXPECT_EQ(panel.txtVersion->text(), QStringLiteral("BRE V20.7.04"));
    EXPECT_EQ(window.Firmware().edtPFwCurrVer->text(), panel.txtVersion->text())
        << "the firmware hint compares with it";
    EXPECT_EQ(panel.txtNO->text(), QStringLiteral("SN00000001"));
    EXPECT_EQ(panel.txtCutTimes1->text(), QStringLiteral("1234"));
    EXPECT_EQ(panel.txtMileage1->text(), QStringLiteral("0.75"));
    EXPECT_TRUE(panel.btnGetPrinterInfo->isEnabled());

    sim.Printer().SetText("printer_status", QByteArray::fromHex("FDFFFFFFFF"));
    panel.btnGetState->click();
    EXPECT_EQ(panel.REStatus->toPlainText(), QStringLiteral("Print head open"));

    QPushButton* configPage = window.Tests().Button(QStringLiteral("btnConfigPage"));
    ASSERT_FALSE(configPage->isHidden());
    sim.Log().Clear();
    configPage->click();
    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << QString::fromLatin1(frame.verb + ' ' + frame.Key());
    EXPECT_EQ(sent, QStringList({"getval printer_version", "do configguration_page"}));
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
  EXPECT_TRUE(dialogs_.Messages().empty());
}

// Another printer on the same port answers neither its serial number nor its
// cutter count: what shows is its own version beside nothing, not the first
// printer's numbers (which the factory Write would send on to this one).
TEST_F(PrinterPanelWindow, AnInformationReadShowsNoValueOfAnEarlierPrinter) {
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    mainwindow::PrinterPanel& panel = window.Printer();
    panel.btnGetPrinterInfo->click();
    ASSERT_EQ(panel.txtCutTimes1->text(), QStringLiteral("1234"));
    sim::Faults silent;
    silent.silentTextKeys = {"get_counter cut"};
    silent.silentKeyNumbers = {0x0001};
    sim.Printer().SetFaults(silent);
    panel.btnGetPrinterInfo->click();
    EXPECT_EQ(panel.txtVersion->text(), QStringLiteral("BRE V20.7.04"));
    EXPECT_EQ(panel.txtNO->text(), QString());
    EXPECT_EQ(panel.txtCutTimes1->text(), QString());
    EXPECT_EQ(panel.txtMileage1->text(), QString());
  });
}

// The line fails under the version question of an information read: the
// read asks nothing more and says so once, the protocol the printer was known
// by stays, the edits keep what the last read showed, and the button and the
// port are as after any read.
class LostVersionWindow : public PrinterPanelWindow, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostVersionWindow, KeepsTheModeAndWhatWasShown) {
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim.Printer().SetText("printer_version", "BRE V10.7.04");  // this printer speaks the text protocol
    mainwindow::PrinterPanel& panel = window.Printer();
    panel.btnGetPrinterInfo->click();
    ASSERT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    const QList<QLineEdit*> edits{panel.txtVersion, window.Firmware().edtPFwCurrVer, panel.txtNO, panel.txtCutTimes1,
                                  panel.txtMileage1};
    QStringList shown;
    for (const QLineEdit* edit : edits) shown << edit->text();
    ASSERT_EQ(shown.first(), QStringLiteral("BRE V10.7.04"));
    dialogs_.Clear();
    sim.Log().Clear();
    GetParam().arm(sim, printer::CmdName_printer_version);
    panel.btnGetPrinterInfo->click();
    EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::Language().errReadData});
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    for (const sim::SimFrame& frame : sim.Log().Frames())
      EXPECT_EQ(testenv::FrameText(frame), QStringLiteral("getval printer_version"));
    QStringList after;
    for (const QLineEdit* edit : edits) after << edit->text();
    EXPECT_EQ(after, shown);
    EXPECT_TRUE(panel.btnGetPrinterInfo->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostVersionWindow, ::testing::ValuesIn(testenv::LineFaultsBeforeTheOpen()),
                         [](const auto& info) { return std::string(info.param.name); });

// The line fails under a later question of an information read (a printer
// on the key protocol): the edits of the questions before it show the new
// answers, its own and the later ones keep what the last read showed, and it
// is said once.
struct LostLaterWindowCase {
  const char* name;
  mainwindow::InfoQuestion question;
  QByteArray write;       // the bytes of the question's write
  bool keyReply = false;  // a value of known size, whose reader opens no port again
};

// clang-format off
const LostLaterWindowCase kLostLaterWindowCases[] = {
    {"SerialNo", mainwindow::InfoQuestion::SerialNo,
     printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_serial_no, printer::KeyTextSize), true},
    {"CutCount", mainwindow::InfoQuestion::CutCount, printer::BuildGetValCmd(printer::CmdName_get_counter_cut)},
    {"Mileage", mainwindow::InfoQuestion::Mileage, printer::BuildGetValCmd(printer::CmdName_get_counter_heat)},
};
// clang-format on

class LostLaterWindow : public PrinterPanelWindow,
                        public ::testing::WithParamInterface<std::tuple<LostLaterWindowCase, testenv::LineFault>> {};

TEST_P(LostLaterWindow, ShowsWhatCameBeforeAndKeepsTheRest) {
  const auto& [c, fault] = GetParam();
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    mainwindow::PrinterPanel& panel = window.Printer();
    panel.btnGetPrinterInfo->click();
    ASSERT_EQ(printer::CurrentSession().ProtocolMode(), 1);
    const QList<QLineEdit*> answers{panel.txtNO, panel.txtCutTimes1, panel.txtMileage1};
    QStringList before;
    for (const QLineEdit* edit : answers) before << edit->text();
    ASSERT_EQ(before, QStringList({"SN00000001", "1234", "0.75"}));
    sim.Printer().SetText("printer_version", "BRE V20.7.05");
    sim.Printer().SetKey(printer::KeyNo_serial_no, QByteArray("SN00000002").leftJustified(printer::KeyTextSize, '\0'));
    sim.Printer().SetText("get_counter cut", "4321");
    sim.Printer().SetText("get_counter heat", "1500");
    const QStringList fresh{"SN00000002", "4321", "1.50"};
    dialogs_.Clear();
    testenv::ArmAtQuestion(sim, fault, c.write);
    panel.btnGetPrinterInfo->click();

    const QStringList boxes = testenv::MessageTexts(dialogs_);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    if (fault.reopenRefused && !c.keyReply)
      EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
    else
      EXPECT_EQ(boxes.front(), core::Language().errReadData);
    EXPECT_EQ(panel.txtVersion->text(), QStringLiteral("BRE V20.7.05"));
    EXPECT_EQ(window.Firmware().edtPFwCurrVer->text(), QStringLiteral("BRE V20.7.05"));
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 1);
    // A flood after a whole key value is met by the next question.
    const int lost = static_cast<int>(c.question) + (fault.afterTheAnswer && c.keyReply ? 1 : 0);
    for (int i = 0; i < answers.size(); ++i)
      EXPECT_EQ(answers[i]->text(), i < lost ? fresh[i] : before[i]) << answers[i]->objectName().toStdString();
    EXPECT_TRUE(panel.btnGetPrinterInfo->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostLaterWindow, ::testing::ValuesIn(testenv::UnderLineFaults(kLostLaterWindowCases)),
                         testenv::CaseAndFaultName());

// The line fails under the state question: the failure is said once and the
// list stays empty (a printer that stays silent leaves it empty without a
// word). A flood after the five state bytes does not touch them.
class LostStateWindow : public PrinterPanelWindow, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostStateWindow, SaysTheFailureOnceAndListsNothing) {
  const testenv::LineFault& fault = GetParam();
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim.Printer().SetText("printer_status", QByteArray::fromHex("FDFFFFFFFF"));
    mainwindow::PrinterPanel& panel = window.Printer();
    dialogs_.Clear();
    testenv::ArmAtQuestion(sim, fault, printer::BuildGetValCmd(printer::CmdName_printer_status));
    panel.btnGetState->click();
    if (fault.afterTheAnswer) {
      EXPECT_EQ(panel.REStatus->toPlainText(), QStringLiteral("Print head open"));
      EXPECT_TRUE(dialogs_.Messages().empty());
    } else {
      EXPECT_EQ(panel.REStatus->toPlainText(), QString());
      EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::Language().errReadData});
    }
    EXPECT_TRUE(panel.btnGetState->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostStateWindow, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The line fails under the version question that settles a test button's
// protocol, or the port does not open for it at all: the click ends there
// with one box, sends nothing more and leaves the port closed (the action
// would otherwise go out on a guessed protocol after the failure was said).
struct LostSettleCase {
  const char* name;
  const char* button;
};

const LostSettleCase kLostSettleCases[] = {
    {"Calibrate", "btnCalibrateSensor"},
    {"FactoryDefault", "btnFactoryDefault"},
};

class LostSettleWindow : public PrinterPanelWindow,
                         public ::testing::WithParamInterface<std::tuple<LostSettleCase, testenv::LineFault>> {};

TEST_P(LostSettleWindow, EndsTheClickAfterOneBox) {
  const auto& [c, fault] = GetParam();
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim.Printer().SetText("printer_version", "BRE V10.7.04");  // the text protocol
    window.Printer().btnGetPrinterInfo->click();
    ASSERT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    QPushButton* button = window.Tests().Button(QLatin1String(c.button));
    ASSERT_FALSE(button->isHidden());
    dialogs_.Clear();
    sim.Log().Clear();
    if (fault.reopenRefused)
      sim.RefuseOpens(true);
    else
      fault.arm(sim, printer::CmdName_printer_version);
    button->click();

    const QStringList boxes = testenv::MessageTexts(dialogs_);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    if (fault.reopenRefused)
      EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
    else
      EXPECT_EQ(boxes.front(), core::Language().errReadData);
    for (const sim::SimFrame& frame : sim.Log().Frames())
      EXPECT_EQ(testenv::FrameText(frame), QStringLiteral("getval printer_version"));
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostSettleWindow, ::testing::ValuesIn(testenv::UnderLineFaults(kLostSettleCases)),
                         testenv::CaseAndFaultName());

TEST_F(PrinterPanelWindow, AStateQuestionLeftUnansweredListsNothingWithoutABox) {
  RunOn(QStringLiteral("Brenno B4C"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim::Faults silent;
    silent.silentTextKeys = {"printer_status"};
    sim.Printer().SetFaults(silent);
    dialogs_.Clear();
    window.Printer().btnGetState->click();
    EXPECT_EQ(window.Printer().REStatus->toPlainText(), QString());
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

// The factory's Write refuses a serial number the printer's code page cannot
// carry, says why, and sends nothing (no "SN?1" stored as a success).
TEST_F(PrinterPanelWindow, AFactorySerialNumberOutsideTheCodePageIsRefusedAndSaid) {
  const QString model = QStringLiteral("Arvel A2");
  RunWithPrinter(
      model, testenv::ModelPersonality(model),
      [&](MainWindow& window, testenv::SimDevice& sim) {
        mainwindow::PrinterPanel& panel = window.Printer();
        ASSERT_FALSE(panel.Button11->isHidden());
        panel.txtNO->setText(QStringLiteral("SN\u4E2D1"));
        panel.Button11->click();
        EXPECT_TRUE(sim.Log().Frames().isEmpty());
        const std::vector<platform::MessageRequest> boxes = dialogs_.Messages();
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, config::TextNotInCodePageText());
        EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Error);
      },
      {QStringLiteral("-Factory")});
}

TEST_F(PrinterPanelWindow, EveryWayToThePortIsShutWhileAFlowHoldsIt) {
  RunProgram([](MainWindow& window) {
    config::PrinterBusy& busy = core::Context().Get<config::PrinterBusy>();
    const QList<QWidget*> ways{window.Printer().Combobox5, window.Printer().grbPrinterInfo,
                               window.Printer().grbPrinterState, window.Tests().sboxTest,
                               window.Config().btnMore, window.Config().btnLoad,
                               window.Config().btnSave, window.System().cbbLanguageList};
    busy.Take();
    for (QWidget* way : ways) EXPECT_FALSE(way->isEnabled()) << way->objectName().toStdString();
    busy.Take();
    busy.Give();
    EXPECT_FALSE(window.Printer().Combobox5->isEnabled()) << "a second holder keeps it shut";
    busy.Give();
    for (QWidget* way : ways) EXPECT_TRUE(way->isEnabled()) << way->objectName().toStdString();
  });
}

TEST_F(PrinterPanelWindow, ServiceDialogButtonsStayDisabledUntilTheirDialogIsRegistered) {
  RunProgram([](MainWindow& window) {
    window.Models().SelectModelByName(QStringLiteral("Brenno B4-203"));
    window.ApplyPrinterModel();
    QPushButton* badDots = window.Tests().Button(QStringLiteral("btnBaddots"));
    EXPECT_FALSE(badDots->isHidden());
    EXPECT_FALSE(badDots->isEnabled());
    EXPECT_TRUE(window.Tests().Button(QStringLiteral("btnFactoryDefault"))->isEnabled());
  });
}

}  // namespace
