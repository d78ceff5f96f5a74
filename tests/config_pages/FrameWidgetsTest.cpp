// The RFID test frame and the variable frames as the user meets them: keys
// typed into the edits, an edit left, the buttons clicked against the
// simulated printer, and what the edits, labels and boxes then show.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ConfigWorld.h"
#include "config_pages/ui/IntelligentVarFrame.h"
#include "config_pages/ui/RfidTestFrame.h"
#include "core/CurrentLanguage.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Session.h"
#include "platform/Dialogs.h"
#include "support/LineFaults.h"

namespace {

class FrameWidgets : public ConfigWorld {
 protected:
  void SetUp() override { Start(QStringLiteral("Arvel A4-R")); }

  template <typename W>
  static W* Child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Keys as the user types them, each through the edit's filter.
  static void Type(QLineEdit* edit, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(edit, &press);
    }
  }
  static void Leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }
  QStringList Boxes() {
    QStringList texts;
    for (const platform::MessageRequest& m : dialogs.Messages()) texts << m.text;
    dialogs.Clear();
    return texts;
  }
};

// Typed keys pass the digit filter; leaving the edit pulls the number into
// the edit's range and makes an empty edit "0".
TEST_F(FrameWidgets, TheRfidNumberEditsTakeDigitsAndAreClampedWhenLeft) {
  struct Clamp {
    const char* edit;
    const char* typed;
    const char* shown;
  };
  const Clamp cases[] = {
      {"edtWritePower", "35", "27"}, {"edtReadPower", "3a5", "27"}, {"edtReadPower", "-5", "5"},
      {"edtWritePower", "", "0"},    {"edtPosOffset", "1234", "1234"}, {"edtPosOffset", "", "0"},
      {"edtReadLength", "1", "2"},   {"edtReadLength", "20", "12"}, {"edtReadLength", "7", "7"},
      {"edtReadLength", "", "2"},    {"edtReadPower", "99999999999999999999", "27"},
      {"edtPosOffset", "99999999999999999999", "2147483647"},
  };
  config::ui::RfidTestFrame frame;
  for (const Clamp& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    auto* edit = Child<QLineEdit>(frame, c.edit);
    edit->clear();
    Type(edit, QString::fromLatin1(c.typed));
    Leave(edit);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(Describe(TakeFrames()), QStringList());
}

TEST_F(FrameWidgets, TheRfidLengthLabelShowsTheBytesOfAnEvenCountOfDigits) {
  config::ui::RfidTestFrame frame;
  auto* data = Child<QLineEdit>(frame, "edtRfid");
  auto* length = Child<QLabel>(frame, "lblRfidInputLength");
  for (const auto& [typed, shown] : {std::pair{"ABCD", "2"}, {"ABC", ""}, {"", "0"}, {"E28011606000020A", "8"}}) {
    data->setText(QString::fromLatin1(typed));
    EXPECT_EQ(length->text(), QString::fromLatin1(shown)) << typed;
  }
}

// The buttons: a read puts the printer's value in its edit, a set sends the
// edit and says so only when the printer holds it, a tag read by the mode
// chosen fills the data and its length.
TEST_F(FrameWidgets, TheRfidButtonsReadAndSetThroughTheEdits) {
  config::ui::RfidTestFrame frame;
  Child<QPushButton>(frame, "btnWritePower_Get")->click();
  EXPECT_EQ(Child<QLineEdit>(frame, "edtWritePower")->text(), QStringLiteral("22"));
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval rfid_write_power"}));

  auto* readPower = Child<QLineEdit>(frame, "edtReadPower");
  readPower->setText(QStringLiteral("25"));
  Child<QPushButton>(frame, "btnReadPower_Set")->click();
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"setval rfid_read_power 25", "getval rfid_read_power"}));
  EXPECT_EQ(Boxes(), QStringList({QStringLiteral("Set succeeded!")}));

  Child<QLineEdit>(frame, "edtReadLength")->setText(QStringLiteral("8"));
  Child<QPushButton>(frame, "btnRfid_Get")->click();
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"setval rfid_wr r,h,2,1,8"}));
  EXPECT_EQ(Child<QLineEdit>(frame, "edtRfid")->text(), QStringLiteral("E28011606000020A"));
  EXPECT_EQ(Child<QLabel>(frame, "lblRfidInputLength")->text(), QStringLiteral("8"));

  Child<QComboBox>(frame, "cbxRfid")->setCurrentIndex(1);
  Child<QLineEdit>(frame, "edtReadLength")->setText(QStringLiteral("2"));
  Child<QPushButton>(frame, "btnRfid_Get")->click();
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"setval rfid_wr r,h,0,2,2"}));
  EXPECT_EQ(Child<QLabel>(frame, "lblRfidInputLength")->text(), QStringLiteral("2"));
  EXPECT_EQ(Boxes(), QStringList());
}

// The tag's data goes once the port is open, before the printer is asked, so
// no earlier tag shows while this one is read.
TEST_F(FrameWidgets, ATagReadEmptiesTheDataBeforeItAsks) {
  config::ui::RfidTestFrame frame;
  auto* data = Child<QLineEdit>(frame, "edtRfid");
  data->setText(QStringLiteral("0BAD"));
  QStringList seen;
  clock.SetOnAdvance([&](std::uint32_t) { seen << data->text(); });
  Child<QLineEdit>(frame, "edtReadLength")->setText(QStringLiteral("8"));
  Child<QPushButton>(frame, "btnRfid_Get")->click();
  clock.SetOnAdvance({});
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_FALSE(seen.contains(QStringLiteral("0BAD")));
  EXPECT_EQ(data->text(), QStringLiteral("E28011606000020A"));
}

// Frame 10 works with V09; its edit takes letters and digits, sixteen at most.
TEST_F(FrameWidgets, AVariableFrameFiltersItsEditAndUsesItsOwnKey) {
  config::ui::IntelligentVarPage page;
  ASSERT_EQ(page.IntelligentVarFrames().size(), 10);
  config::ui::IntelligentVarFrame* tenth = page.IntelligentVarFrames().back();
  Type(tenth->txtIntelligentVar, QStringLiteral("Ab-1 _2ZzABCDEFGHIJKLM"));
  EXPECT_EQ(tenth->txtIntelligentVar->text(), QStringLiteral("Ab12ZzABCDEFGHIJ"));
  tenth->btnSetIntelligentVar->click();
  EXPECT_EQ(Boxes(), QStringList({QStringLiteral("Set succeeded!")}));
  tenth->txtIntelligentVar->clear();
  tenth->btnGetIntelligentVar->click();
  EXPECT_EQ(tenth->txtIntelligentVar->text(), QStringLiteral("Ab12ZzABCDEFGHIJ"));
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"setval V09 Ab12ZzABCDEFGHIJ", "getval V09", "getval V09"}));
}

// A Read shows what the printer holds, an empty value too; a question left
// unanswered keeps the edit and says the read failed.
TEST_F(FrameWidgets, AVariableReadShowsThePrintersValueOrSaysItFailed) {
  config::ui::IntelligentVarPage page;
  config::ui::IntelligentVarFrame* first = page.IntelligentVarFrames().front();
  first->txtIntelligentVar->setText(QStringLiteral("Typed"));
  first->btnGetIntelligentVar->click();
  EXPECT_EQ(first->txtIntelligentVar->text(), QString());
  EXPECT_EQ(Boxes(), QStringList());
  sim::Faults silent;
  silent.silentTextKeys = {"V00"};
  sim->Printer().SetFaults(silent);
  first->txtIntelligentVar->setText(QStringLiteral("Typed"));
  first->btnGetIntelligentVar->click();
  EXPECT_EQ(first->txtIntelligentVar->text(), QStringLiteral("Typed"));
  EXPECT_EQ(Boxes(), QStringList({core::Language().errReadData}));
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval V00", "getval V00"}));
}

// The line fails under a frame button's question: one error box says so, no
// success follows, the edit the question would have filled keeps what it
// showed, and the port is closed.
struct LostFrameCase {
  const char* name;
  QByteArray write;  // the question the line fails under
  const char* button;
  const char* edit;  // typed in first; a read must leave it as it was
  const char* typed;
};

// clang-format off
// Made when the tests register, after the command constants of other files.
std::vector<LostFrameCase> LostFrameCases() {
  return {
      {"RfidRead", printer::BuildGetValCmd(printer::CmdName_rfid_write_power), "btnWritePower_Get", "edtWritePower",
       "7"},
      {"RfidSetValue", "setval \"rfid_read_power\"", "btnReadPower_Set", "edtReadPower", "25"},
      {"RfidSetReadBack", printer::BuildGetValCmd(printer::CmdName_rfid_read_power), "btnReadPower_Set",
       "edtReadPower", "25"},
      {"RfidTag", "\"rfid_wr\"", "btnRfid_Get", "edtReadLength", "8"},
      {"VariableRead", printer::BuildGetValCmd("\"V00\""), "btnGetIntelligentVar", "txtIntelligentVar", "Typed"},
      {"VariableSetReadBack", printer::BuildGetValCmd("\"V00\""), "btnSetIntelligentVar", "txtIntelligentVar",
       "Typed"},
  };
}
// clang-format on

class LostFrameQuestion : public FrameWidgets,
                          public ::testing::WithParamInterface<std::tuple<LostFrameCase, testenv::LineFault>> {};

TEST_P(LostFrameQuestion, IsOneErrorAndLeavesTheEdit) {
  const auto& [c, fault] = GetParam();
  printer::CurrentSession().SetErrorSink(platform::ShowError);  // as the main window does
  config::ui::RfidTestFrame rfid;
  config::ui::IntelligentVarPage variables;
  const auto child = [&]<typename W>(const char* name) {
    W* found = rfid.findChild<W*>(QString::fromLatin1(name));
    return found != nullptr ? found : Child<W>(variables, name);
  };
  QLineEdit* edit = child.template operator()<QLineEdit>(c.edit);
  edit->setText(QString::fromLatin1(c.typed));
  dialogs.Clear();
  testenv::ArmAtQuestion(*sim, fault, c.write);
  child.template operator()<QPushButton>(c.button)->click();

  const auto& messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().icon, platform::MsgIcon::Error) << messages.front().text.toStdString();
  EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostFrameQuestion, ::testing::ValuesIn(testenv::UnderLineFaults(LostFrameCases())),
                         testenv::CaseAndFaultName());

}  // namespace
