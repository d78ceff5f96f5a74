// The configuration panel's menu items and the test panel's boxes in the real
// main window against the simulated printer: the exact bytes each probe puts
// on the wire in both protocols, what it shows, that the port is closed after
// it also when the printer stays silent, the question before the disk is
// formatted, and the box that tells whether the ^LH settings reached the
// printer.
#include <QAction>
#include <QPushButton>

#include "WindowFixture.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "main_window/ui/TestPanel.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"

namespace {

const QByteArray kPrefix = QByteArray::fromHex("1B1C2620563120");

QByteArray Line(const char* text) { return kPrefix + QByteArray(text) + "\r\n"; }
// A key packet: the verb's line, then zone, key (low byte first), size and the value.
QByteArray Key(const char* verb, const char* zoneKeySizeValueHex) {
  return Line(verb) + QByteArray::fromHex(zoneKeySizeValueHex);
}

class MenuWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
  }

  static QList<QByteArray> Frames(testenv::SimDevice& sim) {
    QList<QByteArray> frames;
    for (const sim::SimFrame& frame : sim.Log().Frames()) frames << frame.bytes;
    sim.Log().Clear();
    return frames;
  }

  static void Trigger(MainWindow& window, const char* item) {
    QAction* action = window.findChild<QAction*>(QLatin1String(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  QStringList Boxes() const { return testenv::MessageTexts(dialogs_); }
};

struct ProbeCase {
  const char* name;
  const char* model;
  const char* item;
  QList<QByteArray> frames;
  const char* box;  // the information box's text; nullptr for none, "" for the success words
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class MenuProbes : public MenuWindow, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(MenuProbes, SendTheirBytesAndShowWhatCameBack) {
  const ProbeCase& c = GetParam();
  RunWithPrinter(QLatin1String(c.model), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim.Printer().SetText("paper_width", "104");
    Trigger(window, c.item);
    EXPECT_EQ(Frames(sim), c.frames);
    QStringList boxes;
    if (c.box != nullptr && *c.box != '\0') boxes << QLatin1String(c.box);
    if (c.box != nullptr && *c.box == '\0') {
      boxes << core::SharedText(QStringLiteral("Lang_Word_Set")) +
                   core::SharedText(QStringLiteral("Lang_Word_Success")) +
                   core::SharedText(QStringLiteral("Lang_Word_Exclamation"));
    }
    EXPECT_EQ(Boxes(), boxes);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuProbes,
    ::testing::Values(
        ProbeCase{"PaperWidthText", "Arvel A2", "mitemPaperWidth", {Line("getval \"paper_width\"")}, "104"},
        // The paper width is a text key in either protocol.
        ProbeCase{"PaperWidthKey", "Pexa P2", "mitemPaperWidth", {Line("getval \"paper_width\"")}, "104"},
        // This model names the switch eth_switch.
        ProbeCase{"EthSwitchText", "Arvel A2", "mitemNetSwitchGet", {Line("getval \"eth_switch\"")}, "on"},
        ProbeCase{"EthSwitchKey", "Pexa P2", "mitemNetSwitchGet", {Key("getkey", "01830001")}, "1"},
        ProbeCase{"WlanSwitchText", "Arvel A2", "mitemWSwitchGet", {Line("getval \"wlan_switch\"")}, "off"},
        ProbeCase{"WlanSwitchKey", "Pexa P2", "mitemWSwitchGet", {Key("getkey", "01840001")}, "0"},
        ProbeCase{"WlanKeyText", "Arvel A2", "mitemWKeyRequireGet", {Line("getval \"wlan_key_require\"")}, "YES"},
        ProbeCase{"WlanKeyKey", "Pexa P2", "mitemWKeyRequireGet", {Key("getkey", "01790001")}, "1"},
        ProbeCase{"EthOnText", "Arvel A2", "mitemNetSwitchSetOn",
                  {Line("setval \"eth_switch\" \"on\""), Line("do \"reset_printer\"")}, ""},
        // The binary key takes the switch as a number.
        ProbeCase{"EthOnKey", "Pexa P2", "mitemNetSwitchSetOn",
                  {Key("setkey", "0183000101"), Line("do \"reset_printer\"")}, ""},
        ProbeCase{"EthOffKey", "Pexa P2", "mitemNetSwitchSetOff",
                  {Key("setkey", "0183000100"), Line("do \"reset_printer\"")}, ""},
        ProbeCase{"ResetText", "Arvel A2", "mitemResetPrinter", {Line("do \"reset_printer\"")}, nullptr},
        ProbeCase{"ResetKey", "Pexa P2", "mitemResetPrinter", {Line("do \"reset_printer\"")}, nullptr},
        ProbeCase{"ClearReadBufferSendsNothing", "Arvel A2", "mitemClearReadBuffer_1", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuWindow, AProbeTheTextPrinterDoesNotAnswerShowsNothingAndClosesThePort) {
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    Trigger(window, "mitemPaperWidth");  // this printer keeps no paper width
    EXPECT_EQ(Frames(sim), QList<QByteArray>({Line("getval \"paper_width\"")}));
    EXPECT_TRUE(Boxes().isEmpty());
  });
}

TEST_F(MenuWindow, AProbeTheKeyPrinterDoesNotAnswerShowsNothingAndClosesThePort) {
  RunWithPrinter(QStringLiteral("Pexa P2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    sim::Faults faults;
    faults.silentKeyNumbers = {0x0083};
    sim.Printer().SetFaults(faults);
    Trigger(window, "mitemNetSwitchGet");
    EXPECT_EQ(Frames(sim), QList<QByteArray>({Key("getkey", "01830001")}));
    EXPECT_TRUE(Boxes().isEmpty());
  });
}

TEST_F(MenuWindow, ASwitchThatDoesNotReachThePrinterIsNotFollowedByAResetOrABox) {
  // The printer, and the part of the switch's command whose write fails.
  for (const auto& [model, refused] : {std::pair{"Pexa P2", "setkey"}, {"Arvel A2", "eth_switch"}}) {
    RunWithPrinter(QLatin1String(model), [&](MainWindow& window, testenv::SimDevice& sim) {
      sim.FailWritesContaining(refused);
      Trigger(window, "mitemNetSwitchSetOn");
      EXPECT_EQ(Frames(sim), QList<QByteArray>()) << model;
      EXPECT_TRUE(Boxes().isEmpty()) << model;
    });
  }
}

TEST_F(MenuWindow, TheDiskIsFormattedOnlyAfterTheQuestionIsAnsweredYes) {
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    const QString question = core::LangCurrentText(QStringLiteral("Lang_Ask_FormatDisk"));
    ASSERT_FALSE(question.isEmpty());
    dialogs_.QueueMessageAnswer(platform::MsgResult::Cancel);
    Trigger(window, "mitemFs_fatfs_format_disk");
    EXPECT_EQ(Boxes(), QStringList({question}));
    EXPECT_EQ(Frames(sim), QList<QByteArray>()) << "a refusal sends nothing";
    EXPECT_TRUE(sim.Log().Events().isEmpty()) << "nor opens the port";
    dialogs_.Clear();
    dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
    Trigger(window, "mitemFs_fatfs_format_disk");
    EXPECT_EQ(Frames(sim), QList<QByteArray>({Line("do \"fs_fatfs_format_disk\"")}));
  });
}

TEST_F(MenuWindow, TheLhButtonsSayWhetherThePrinterTookTheSettings) {
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    QPushButton* filter = window.Tests().Button(QStringLiteral("btnSetLhFilter"));
    QPushButton* reset = window.Tests().Button(QStringLiteral("btnSetLhReset"));
    window.TestPart().DoAct(filter);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText(QStringLiteral("msgSSC")) + QStringLiteral("\r\n") +
                                               core::LangCurrentText(QStringLiteral("msgSRP")));
    EXPECT_EQ(Frames(sim), QList<QByteArray>({Line("setval \"zpl_cmd_filter\" \"^LH\""),
                                              Line("do \"save_param_zone\""), Line("do \"reset_printer\"")}));
    dialogs_.Clear();
    sim.FailWritesContaining("zpl_cmd_reset");
    window.TestPart().DoAct(reset);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::Language().errWriteData);
    EXPECT_EQ(Frames(sim), QList<QByteArray>()) << "the refused setting ended the action: no save, no restart";
  });
}

// The line fails under the setting or the save of a ^LH button: nothing more
// goes out (the restart would open the port again and restart the printer
// after a setting it never got), and one box says the printer did not take
// them, never the success box; the port is closed.
struct LostLhCase {
  const char* name;
  const char* button;
  QByteArray write;  // the write the line fails under
};

const LostLhCase kLostLhCases[] = {
    {"Setting", "btnSetLhFilter", "\"zpl_cmd_filter\""},
    {"Save", "btnSetLhReset", "\"save_param_zone\""},
};

class LostLhWrite : public MenuWindow,
                    public ::testing::WithParamInterface<std::tuple<LostLhCase, testenv::LineFault>> {};

TEST_P(LostLhWrite, EndsInOneWriteErrorAndNeverInSuccess) {
  const auto& [c, fault] = GetParam();
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    dialogs_.Clear();
    testenv::ArmAtQuestion(sim, fault, c.write);
    window.TestPart().DoAct(window.Tests().Button(QLatin1String(c.button)));
    EXPECT_EQ(Boxes(), QStringList{core::Language().errWriteData});
    EXPECT_EQ(sim.OpenConnections(), 0);
    const QList<QByteArray> frames = Frames(sim);
    EXPECT_FALSE(frames.contains(Line("do \"reset_printer\""))) << "the printer restarted after the failed write";
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostLhWrite,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostLhCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

}  // namespace
