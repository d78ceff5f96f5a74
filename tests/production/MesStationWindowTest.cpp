// The station window: captions and limits from their files, limit edits
// normalised and saved as they change, and a run from the start button with
// the operator's dialogs answered, the log in the memo.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>

#include "StationWorld.h"
#include "program/LanguageWorld.h"
#include "platform/IniFile.h"
#include "platform/ui/ModalRunner.h"
#include "production/StationLimits.h"
#include "production/ui/MesChoiceDialog.h"
#include "production/ui/MesStationWindow.h"
#include "support/FocusKeys.h"
#include "support/LineFaults.h"

namespace {

using namespace production;
using production::ui::MesStationWindow;

class StationWindow : public LanguageWorld {
 protected:
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(widget, &press);
    }
  }
  QString Saved(const char* key) const {
    return platform::IniFile(MesLimitsFilePath()).ReadString(kMesLimitsSection, QLatin1String(key));
  }
  // The machine code and the expected values the simulated printer's healthy readings meet.
  static void EnterPassingValues(MesStationWindow& window) {
    window.Edit(kMesDeviceIdKey)->setText(QStringLiteral("NV-0001"));
    window.Edit(QStringLiteral("Mes_firmware_crc"))->setText(QString::number(0xC0FFEE12u));
    window.Edit(QStringLiteral("Mes_bootloader_crc"))->setText(QString::number(0x8BADF00Du));
    window.Edit(QStringLiteral("Mes_Font_Crc"))->setText(QString::number(0x1234ABCDu));
  }
};

TEST_F(StationWindow, LimitEditsAreNormalisedAndSavedAsTheyChange) {
  Prepare(QStringLiteral("Arvel A2"), 2);
  MesStationWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Production test")) << "the caption of the button that opens it";
  EXPECT_EQ(Saved("Mes_Temp_Max"), QStringLiteral("10000")) << "opening writes the defaults";
  EXPECT_EQ(window.findChild<QPushButton*>("btn_Mes_StartTest")->text(), QStringLiteral("Start test"));
  QLineEdit* vMax = window.findChild<QLineEdit*>("edt_Mes_Vol_Max");
  ASSERT_NE(vMax, nullptr);
  EXPECT_EQ(vMax->text(), QStringLiteral("10000"));
  EXPECT_EQ(window.Edit(kMesDeviceIdKey)->text(), QString());

  vMax->setText(QStringLiteral("-5"));
  EXPECT_EQ(vMax->text(), QStringLiteral("0"));
  EXPECT_EQ(Saved("Mes_Vol_Max"), QStringLiteral("0")) << "saved without closing the window";
  vMax->setText(QStringLiteral("99999999999"));
  EXPECT_EQ(vMax->text(), QStringLiteral("4294967295"));
  vMax->clear();
  Type(vMax, QStringLiteral("4a2-"));
  EXPECT_EQ(vMax->text(), QStringLiteral("42")) << "typed letters and signs are dropped";
  window.Edit(kMesDeviceIdKey)->setText(QStringLiteral("ab-12"));
  EXPECT_EQ(Saved("Mes_DeviceId"), QStringLiteral("ab-12"));
  EXPECT_EQ(platform::IniFile(MesLimitsFilePath()).ReadSection(kMesLimitsSection).size(), 28);
}

// A limit edit shows the number its step will judge by: a file's text is
// normalised as typed text is, and the file then holds what the edit shows.
TEST_F(StationWindow, LimitsFromTheFileAreShownAsTheNumbersTheRunUses) {
  Prepare(QStringLiteral("Arvel A2"), 2);
  platform::IniFile(MesLimitsFilePath())
      .WriteStrings({{kMesLimitsSection, QStringLiteral("Mes_Vol_Max"), QStringLiteral("99999999999")},
                     {kMesLimitsSection, QStringLiteral("Mes_Temp_Min"), QStringLiteral("C0FFEE12")},
                     {kMesLimitsSection, QStringLiteral("Mes_Font_Length"), QStringLiteral("007")},
                     {kMesLimitsSection, kMesDeviceIdKey, QStringLiteral("007 A")}});
  MesStationWindow window;
  const std::pair<const char*, const char*> shown[] = {
      {"Mes_Vol_Max", "4294967295"}, {"Mes_Temp_Min", "0"}, {"Mes_Font_Length", "7"}, {"Mes_DeviceId", "007 A"}};
  for (const auto& [key, text] : shown) {
    EXPECT_EQ(window.Edit(QLatin1String(key))->text(), QLatin1String(text)) << key;
    EXPECT_EQ(Saved(key), QLatin1String(text)) << key;
  }
}

TEST_F(StationWindow, TabMovesOnFromALimitEdit) {
  Prepare(QStringLiteral("Arvel A2"), 2);
  MesStationWindow window;
  EXPECT_TRUE(testenv::TabLeaves(window, *window.findChild<QLineEdit*>("edt_Mes_Vol_Max")));
}

// A pass is the operator's click: Enter (a scanner's trailing CR) neither
// judges a step nor starts a run with whatever the code edit holds.
TEST_F(StationWindow, EnterNeitherJudgesAStepNorStartsARun) {
  const auto pressEnter = [](QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(widget, &press);
  };
  for (const bool withPass : {true, false}) {
    SCOPED_TRACE(withPass);
    production::ui::MesChoiceDialog dialog(withPass, QStringLiteral("Current test: Print test"));
    dialog.show();
    QCoreApplication::processEvents();
    pressEnter(dialog.Memo1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
  }
  Prepare(QStringLiteral("Arvel A2"), 2);
  MesStationWindow window;
  window.show();
  QCoreApplication::processEvents();
  int starts = 0;
  QObject::connect(window.btn_Mes_StartTest, &QPushButton::clicked, [&starts] { ++starts; });
  pressEnter(window.Edit(kMesDeviceIdKey));
  EXPECT_EQ(starts, 0);
}

TEST_F(StationWindow, ARunAsksTheOperatorAndLogsIntoTheMemo) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::StationFault once;
  once.kind = sim::StationFault::Kind::Failing;
  once.command = 202;
  once.toTry = 1;
  sim->Printer().Station().SetFaults({once});
  QStringList dialogs;
  platform::ui::ScopedModalHandler modal([&dialogs](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Production test")) << d.objectName().toStdString();
    dialogs << d.objectName() + QLatin1Char(':') + d.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    return d.objectName() == QLatin1String("frmMesError") ? 0 : 1;  // closed (Retry), else Pass
  });
  MesStationWindow window;
  EnterPassingValues(window);
  window.btn_Mes_StartTestClick();
  EXPECT_FALSE(window.btn_Mes_StartTest->isEnabled());
  ASSERT_TRUE(window.WaitIdle(20000));
  EXPECT_TRUE(window.btn_Mes_StartTest->isEnabled());
  ASSERT_EQ(dialogs.size(), 4);
  EXPECT_EQ(dialogs[0], QStringLiteral("frmMesError:USB host test: NG\nRetry the test or mark it NG?"));
  EXPECT_EQ(dialogs[3], QStringLiteral("frmMesDialog:Current test: Print test"));
  const QStringList memo = window.Memo1->toPlainText().split(u'\n');
  EXPECT_EQ(memo.first(), QStringLiteral("Write machine code: PASS"));
  EXPECT_TRUE(memo.contains(QStringLiteral("Value read: 3237998098")));
  EXPECT_EQ(memo.last(), QStringLiteral("Test finished. Connect the next printer."));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The line fails under a step's request: that step is NG and never PASS, the
// run ends there with one read error and no failed-step or judgement dialog
// on the dead line, nothing more is sent, the port is closed and the start
// button works again.
struct LostStepCase {
  const char* name;
  std::uint16_t command;  // the step whose request the line fails under
};

constexpr LostStepCase kLostStepCases[] = {
    {"MachineCode", 237}, {"Voltage", 5}, {"UsbHost", 202}, {"BuzzerJudged", 43}};

class LostStationLine : public StationWindow,
                        public ::testing::WithParamInterface<std::tuple<LostStepCase, testenv::LineFault>> {};

TEST_P(LostStationLine, EndsTheRunWithThatStepNg) {
  const auto& [c, fault] = GetParam();
  Start(QStringLiteral("Arvel A2"), 2);
  const auto steps = StationSteps();
  qsizetype struck = 0;
  while (steps[static_cast<std::size_t>(struck)].command != c.command) ++struck;
  // A flood follows the answer: that step is answered, the next request meets it.
  if (fault.afterTheAnswer) ++struck;
  const StationTexts texts = StationTexts::Load(core::Language());
  const QString caption = texts.Text(steps[static_cast<std::size_t>(struck)].caption);
  QStringList asked;
  platform::ui::ScopedModalHandler modal([&asked](QDialog& d) {
    asked << d.objectName() + QLatin1Char(':') + d.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    return static_cast<int>(d.objectName() == QLatin1String("frmMesError") ? OperatorChoice::Ng : OperatorChoice::Pass);
  });
  MesStationWindow window;
  EnterPassingValues(window);
  testenv::ArmAtQuestion(*sim, fault, MesBuildRequest(c.command));
  window.btn_Mes_StartTestClick();
  ASSERT_TRUE(window.WaitIdle(60000));

  const QStringList boxes = testenv::MessageTexts(dialogs);
  EXPECT_EQ(boxes, QStringList{core::Language().errReadData});
  for (const QString& dialog : asked) {
    EXPECT_FALSE(dialog.startsWith(QLatin1String("frmMesError"))) << dialog.toStdString();
    EXPECT_FALSE(dialog.contains(caption)) << dialog.toStdString();
  }
  const QStringList memo = window.Memo1->toPlainText().split(u'\n');
  EXPECT_FALSE(memo.contains(texts.Fmt(kMesItemPass, caption))) << memo.join(u'|').toStdString();
  EXPECT_TRUE(memo.contains(texts.Fmt(kMesItemNg, caption))) << memo.join(u'|').toStdString();
  EXPECT_EQ(memo.last(), texts.Text(kMesFinishAndNext));
  const QList<std::uint16_t> sent = sim->Printer().Station().Commands();
  EXPECT_LE(sent.size(), struck + 1) << "nothing sent after the step";
  EXPECT_EQ(sent, stationtest::AllCommands().first(sent.size()));
  EXPECT_TRUE(window.btn_Mes_StartTest->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostStationLine, ::testing::ValuesIn(testenv::UnderLineFaults(kLostStepCases)),
                         testenv::CaseAndFaultName());

}  // namespace
