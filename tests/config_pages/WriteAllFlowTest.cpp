// The write-all and the pages' own Set buttons end to end: the checks before
// the port opens, unlock (factory mode), the ticked parameters, save, reset,
// the outcome shown, and the port closed at the end.
#include "WindowWorld.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ParamIo.h"
#include "main_window/ui/RwFlagList.h"
#include "core/CurrentLanguage.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"
#include "support/LineFaults.h"

namespace {

class WriteAllFlow : public WindowWorld {
 protected:
  void ReadTextModel() {
    OpenWindow(QStringLiteral("Arvel A4-R"), {QStringLiteral("-Agent")});
    for (const auto& [key, value] : std::vector<std::pair<QByteArray, QByteArray>>{
             {"sw_ribbon", "on"}, {"print_mode", "tear"}, {"max_length", "412"}, {"tear_off", "-24"},
             {"sensor_select", "auto"}, {"media_power_up", "feed"}, {"head_close", "feed"}, {"ppl", "zpl"},
             {"buzzer", "2"}, {"speed", "5"}, {"density", "8"}, {"media_sensor", "gap"},
             {"reprint_after_error", "on"}, {"heat_adj", "0"}, {"code_page", "38"}})
      sim->Printer().SetText(key, value);
    ReadAll();
    ASSERT_EQ(ErrorBoxes(), QStringList());
    dialogs.Clear();
    TakeFrames();
  }

  void ReadBinaryModel(const QStringList& args) {
    OpenWindow(QStringLiteral("Pexa P6"), args);
    sim->Printer().SetText("serial_no", "PX6-000123");
    ReadAll();
    ASSERT_EQ(ErrorBoxes(), QStringList());
    dialogs.Clear();
    TakeFrames();
  }

  QStringList SetAll() {
    area->btnSet->click();
    return Describe(TakeFrames());
  }

  QString SuccessText() const {
    const auto forms = dialogs.Forms();
    return forms.empty() ? QString() : forms.back().text;
  }
  static QString Lang(const char* key) { return config::LangText(QString::fromLatin1(key)); }
};

TEST_F(WriteAllFlow, TextModelSendsTheTickedRowsThenResets) {
  ReadTextModel();
  EXPECT_EQ(SetAll(), QStringList({"getval dpi", "setval sw_ribbon on", "setval print_mode tear",
                                   "setval max_length 412", "setval tear_off -24", "setval media_power_up feed",
                                   "setval head_close feed", "setval ppl zpl", "setval speed 5", "setval density 8",
                                   "setval reprint_after_error on", "setkey 0x01DA/1=00 z1", "setval heat_adj 0",
                                   "setval media_sensor gap", "setval sensor_select auto", "setval buzzer 2",
                                   "setkey 0x0114/4=00000000 z1", "setval code_page 38", "do reset_printer"}));
  EXPECT_EQ(SuccessText(), Lang("msgSSC") + QStringLiteral("\r\n") + Lang("msgSRP"));
  EXPECT_EQ(ErrorBoxes(), QStringList());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(WriteAllFlow, FactoryModeUnlocksFirstAndSavesBeforeTheReset) {
  ReadBinaryModel({QStringLiteral("-Factory")});
  Find<QLineEdit>("txtSN")->setText(QStringLiteral("PX6-000124"));
  const QStringList frames = SetAll();
  ASSERT_GE(frames.size(), 5);
  EXPECT_EQ(frames[0], QStringLiteral("getkey 0x00FD/2"));
  EXPECT_EQ(frames[1], QStringLiteral("do unlock_para"));
  EXPECT_EQ(frames.mid(frames.size() - 4),
            QStringList({"setkey 0x0142/2=0100 z0", "setval serial_no px6-000124", "do save_param_zone",
                         "do reset_printer"}));
  for (const QString& f : frames.mid(2, frames.size() - 6)) {
    const bool key = f.startsWith(QStringLiteral("setkey "));
    EXPECT_TRUE(key || f == u"setval heat_adj 0") << f.toStdString();
    EXPECT_TRUE(!key || f.endsWith(QStringLiteral(" z0"))) << f.toStdString();
  }
  EXPECT_EQ(SuccessText(), Lang("msgSSC") + QStringLiteral("\r\n") + Lang("msgSRP"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The serial number read is the printer's already: sent again it would undo
// one the printer panel wrote since. A printer that gives none shows none, and
// no earlier printer's number goes to it.
TEST_F(WriteAllFlow, TheSerialNumberGoesOnlyWhenTypedAndNeverAnEarlierPrintersOne) {
  ReadBinaryModel({QStringLiteral("-Factory")});
  ASSERT_EQ(Find<QLineEdit>("txtSN")->text(), QStringLiteral("PX6-000123"));
  const QString all = SetAll().join(u'|');
  EXPECT_FALSE(all.contains(QStringLiteral("setval serial_no"))) << all.toStdString();
  sim::Faults silent;
  silent.silentTextKeys = {"serial_no"};
  sim->Printer().SetFaults(silent);
  ReadAll();
  sim->Printer().SetFaults({});
  EXPECT_EQ(Find<QLineEdit>("txtSN")->text(), QString());
  const QString after = SetAll().join(u'|');
  EXPECT_FALSE(after.contains(QStringLiteral("setval serial_no"))) << after.toStdString();
}

TEST_F(WriteAllFlow, OutsideFactoryModeNothingIsUnlocked) {
  ReadBinaryModel({});
  const QStringList frames = SetAll();
  EXPECT_FALSE(frames.contains(QStringLiteral("do unlock_para")));
  EXPECT_FALSE(frames.join(u'|').contains(QStringLiteral("serial_no")));
  EXPECT_EQ(frames.mid(frames.size() - 2), QStringList({"do save_param_zone", "do reset_printer"}));
}

TEST_F(WriteAllFlow, AnEmptyDensityFailsItsCheck) {
  OpenWindow(QStringLiteral("Arvel A2"));
  EXPECT_EQ(SetAll(), QStringList());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text, QStringLiteral("The print density must be a whole number from 0 to 30."));
}

TEST_F(WriteAllFlow, ACheckThatFailsStopsBeforeThePortOpens) {
  ReadTextModel();
  const int connections = Connections(sim::SimEvent::Type::Connected);
  Find<QLineEdit>("txtDensity")->setText(QStringLiteral("99"));
  EXPECT_EQ(SetAll(), QStringList());
  EXPECT_EQ(Connections(sim::SimEvent::Type::Connected), connections);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().icon, platform::MsgIcon::Information);
  EXPECT_EQ(dialogs.Messages().front().text, config::LangFormat(QStringLiteral("Lang_Density_Range"), {"0", "30"}));
  EXPECT_EQ(SuccessText(), QString());
}

TEST_F(WriteAllFlow, AFailedSendIsReportedInsteadOfSuccess) {
  ReadTextModel();
  sim->FailWritesContaining("\"density\"");
  const QStringList frames = SetAll();
  EXPECT_FALSE(frames.contains(QStringLiteral("setval density 8")));
  EXPECT_EQ(frames.back(), QStringLiteral("do reset_printer"));
  EXPECT_EQ(ErrorBoxes(),
            QStringList({core::Language().errWriteData + QStringLiteral("\r\n") + Caption("lblDensity")}));
  EXPECT_EQ(SuccessText(), QString());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(WriteAllFlow, WithoutAProtocolModeNothingIsWritten) {
  OpenWindow(QStringLiteral("Wistra W2"));
  sim::Faults silent;
  silent.silentTextKeys = {"printer_version"};
  sim->Printer().SetFaults(silent);
  printer::CurrentSession().SetProtocolMode(0);
  Find<QLineEdit>("txtDensity")->setText(QStringLiteral("10"));
  TakeFrames();
  EXPECT_EQ(SetAll(), QStringList({"getval printer_version", "getval dpi"}));
  EXPECT_EQ(ErrorBoxes(), QStringList({Lang("FormDownloadFont_ErrIO")}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(WriteAllFlow, OneLineSuccessForTheModelsThatAskForIt) {
  OpenWindow(QStringLiteral("Kolva KV-2"));
  ReadAll();
  SetAll();
  EXPECT_EQ(SuccessText(), Lang("msgSSC"));
}

TEST_F(WriteAllFlow, APagesSetButtonWritesThatPageOnly) {
  ReadTextModel();
  common->SetButton()->click();
  const QStringList commonFrames = Describe(TakeFrames());
  EXPECT_FALSE(commonFrames.join(u'|').contains(QStringLiteral("code_page")));
  EXPECT_TRUE(commonFrames.contains(QStringLiteral("setval density 8")));
  EXPECT_EQ(commonFrames.back(), QStringLiteral("do reset_printer"));
  other->SetButton()->click();
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval dpi", "setval code_page 38", "do reset_printer"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The code page in the text protocol: a model that names its tables goes by
// the list's value, a model of the value list by the name between the
// caption's colons; each way reads what the printer holds and writes the
// choice back as the printer names it.
struct CodePageCase {
  const char* model;
  const char* held;     // what the printer answers
  const char* shown;    // the caption that answer selects
  const char* chosen;   // the caption the user then picks
  const char* written;  // the setval it gives
};

class CodePageByModel : public WriteAllFlow, public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(CodePageByModel, IsReadAndWrittenAsThePrinterNamesIt) {
  const CodePageCase& c = GetParam();
  OpenWindow(QString::fromLatin1(c.model));
  sim->Printer().SetText("code_page", c.held);
  ReadAll();
  dialogs.Clear();
  auto* codePage = Find<QComboBox>("cmbCodepage");
  EXPECT_EQ(codePage->currentText(), QString::fromLatin1(c.shown));
  const int chosen = codePage->findText(QString::fromLatin1(c.chosen));
  ASSERT_GE(chosen, 0);
  codePage->setCurrentIndex(chosen);
  TakeFrames();
  other->SetButton()->click();
  EXPECT_TRUE(Describe(TakeFrames()).contains(QString::fromLatin1(c.written)));
  EXPECT_EQ(ErrorBoxes(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Models, CodePageByModel,
    ::testing::Values(CodePageCase{"Gorran M4", "1252", "CP_1252", "CP_866", "setval code_page 866"},
                      CodePageCase{"Rendle R40", "DOS437", "CP_437", "CP_850", "setval code_page 850"},
                      CodePageCase{"Gorran M6", "Baltic", "8 : Baltic : CP_775", "4 : Greek : CP_737",
                                   "setval code_page Greek"}),
    [](const auto& info) { return QString::fromLatin1(info.param.model).remove(u' ').toStdString(); });

struct PageCheckCase {
  const char* name;
  const char* problem;  // what the page's check answers; empty: the values may be written
};

class PageCheck : public WriteAllFlow, public ::testing::WithParamInterface<PageCheckCase> {};

// A page that checks its values before its own Set: a refusal is shown and
// nothing is written; a pass writes the page.
TEST_P(PageCheck, ARefusalIsShownAndWritesNothing) {
  ReadTextModel();
  const QString problem = QString::fromUtf8(GetParam().problem);
  config::PageHandlers page;
  page.checkBeforeSet = [problem](const config::PageEnv&) { return problem; };
  page.write = [](const config::PageEnv&, config::WritePlan& plan) {
    plan.SetVal("\"eth_ip\"", QStringLiteral("10.0.0.9"), QStringLiteral("IP"));
  };
  config::RegisterPage(config::Page::Ethernet, page);
  area->SetParam(config::Page::Ethernet);
  const QStringList frames = Describe(TakeFrames());
  if (problem.isEmpty()) {
    EXPECT_TRUE(frames.contains(QStringLiteral("setval eth_ip 10.0.0.9")));
    EXPECT_TRUE(dialogs.Messages().empty());
  } else {
    EXPECT_FALSE(frames.join(u'|').contains(QStringLiteral("setval"))) << frames.join(u'|').toStdString();
    EXPECT_FALSE(frames.contains(QStringLiteral("do reset_printer")));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, problem);
    EXPECT_EQ(dialogs.Messages().front().title, core::Language().msgTitleWarn);
    EXPECT_EQ(dialogs.Messages().front().icon, platform::MsgIcon::Information);
    EXPECT_EQ(SuccessText(), QString());
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, PageCheck,
                         ::testing::Values(PageCheckCase{"Passes", ""},
                                           PageCheckCase{"Refuses", "Ip/Mask/Gateway/ The address is not valid."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteAllFlow, UntickingEveryFlagLeavesOnlyTheRowsWithoutOne) {
  ReadTextModel();
  mainwindow::RwFlagList flags;
  flags.StartUp(window, false, false);
  mainwindow::mitemRwFlagSelAllToNClick(flags);
  EXPECT_EQ(SetAll(), QStringList({"getval dpi", "setkey 0x01DA/1=00 z1", "setkey 0x0114/4=00000000 z1",
                                   "setval code_page 38", "do reset_printer"}));
}

// The line fails under one page's write: the write-all (or the page's own Set)
// ends in the write error and never in the success box, the port is closed and
// the buttons work again.
struct LostWriteCase {
  const char* name;
  bool keyModel;
  QByteArray write;  // the write the line fails under
  bool pageSet;      // the other page's own Set, else the write-all
};

// clang-format off
// Made when the tests register, after the command constants of other files.
std::vector<LostWriteCase> LostWriteCases() {
  return {
      {"CommonPage", false, "\"density\"", false},
      {"LastPage", false, "setval \"code_page\"", false},
      {"KeyPage", true, printer::BuildKeyHeader(printer::KeyVerbSet, 0, printer::KeyNo_code_page, 2), false},
      {"PageSet", false, "setval \"code_page\"", true},
  };
}
// clang-format on

class LostWrite : public WriteAllFlow,
                  public ::testing::WithParamInterface<std::tuple<LostWriteCase, testenv::LineFault>> {};

TEST_P(LostWrite, EndsInTheWriteErrorAndNeverInSuccess) {
  const auto& [c, fault] = GetParam();
  if (c.keyModel)
    ReadBinaryModel({QStringLiteral("-Factory")});
  else
    ReadTextModel();
  testenv::ArmAtQuestion(*sim, fault, c.write);
  if (c.pageSet)
    other->SetButton()->click();
  else
    area->btnSet->click();
  EXPECT_EQ(SuccessText(), QString());
  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_TRUE(boxes.front().startsWith(core::Language().errWriteData)) << boxes.front().toStdString();
  EXPECT_TRUE(area->btnSet->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostWrite,
                         ::testing::ValuesIn(testenv::UnderLineFaults(LostWriteCases(), testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

// The line fails under the resolution question before the write-all: it is
// said once and nothing is written, with the values of the pages in mm or
// inches converted on a resolution the printer never gave.
class LostWriteResolution : public WriteAllFlow, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostWriteResolution, WritesNothing) {
  const testenv::LineFault& fault = GetParam();
  ReadTextModel();
  testenv::ArmAtQuestion(*sim, fault, printer::BuildGetValCmd(printer::CmdName_dpi));
  const QStringList sent = SetAll();
  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_EQ(dialogs.Messages().front().icon, platform::MsgIcon::Error);
  for (const QString& frame : sent) EXPECT_TRUE(frame.startsWith(QStringLiteral("getval "))) << frame.toStdString();
  EXPECT_EQ(SuccessText(), QString());
  EXPECT_TRUE(area->btnSet->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostWriteResolution, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
