// The RFID test frame's and the intelligent variables' work against the
// simulated printer: the frames sent, what comes back and which box follows.
#include "ConfigWorld.h"
#include "config_pages/IntelligentVars.h"
#include "config_pages/RfidTest.h"
#include "config_pages/LangTexts.h"
#include "core/CurrentLanguage.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Dialogs.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace {

// Every test begins on the same simulated model. A test acts, then drains two records: the frames
// the printer got through Sent(), and the boxes shown through Boxes(). Both hand back only what
// came since their last call, so each expectation covers one step.
class Frames : public ConfigWorld {
 protected:
  void SetUp() override { Start(QStringLiteral("Arvel A4-R")); }
  QStringList Sent() { return Describe(TakeFrames()); }
  // Reading empties the record, so a second call in a row returns nothing. Keep the result in a
  // local when it is checked more than once.
  QStringList Boxes() {
    QStringList texts;
    for (const platform::MessageRequest& m : dialogs.Messages()) texts << m.text;
    dialogs.Clear();
    return texts;
  }
  static QString SetSucceeded() { return QStringLiteral("Set succeeded!"); }
  // As the frames show their notices: titled as the standard boxes.
  static core::TextLookup Texts() { return core::CaptionedTexts(config::NoticeKeyText); }
  // The setters return an outcome, and this turns it into a box. It has to run before Boxes() is
  // checked.
  static void Show(const core::Outcome& outcome) { core::PresentOutcome(outcome, Texts()); }
  // Getters return a value instead of an outcome, so they raise their boxes through this while
  // they run, and no Show() is needed after them.
  core::DialogPrompts prompts{Texts()};
};

// A set is a setval followed by a getval of the same key, and it succeeds only if the value read
// back matches. For "x" the printer keeps its old value, so the comparison fails and the write
// error appears.
TEST_F(Frames, RfidSettingsAreReadAndSetAndSuccessNeedsThePrinterToHoldTheValue) {
  EXPECT_EQ(config::GetRfidSetting(Device(), config::RfidSetting::WritePower, prompts), QStringLiteral("22"));
  EXPECT_EQ(Sent(), QStringList({"getval rfid_write_power"}));
  Show(config::SetRfidSetting(Device(), config::RfidSetting::ReadPower, QStringLiteral("25")));
  EXPECT_EQ(Sent(), QStringList({"setval rfid_read_power 25", "getval rfid_read_power"}));
  EXPECT_EQ(Boxes(), QStringList({SetSucceeded()}));
  EXPECT_EQ(sim->Printer().Text("rfid_read_power"), QByteArray("25"));

  // The printer ignores a malformed value: the frame says the write failed.
  Show(config::SetRfidSetting(Device(), config::RfidSetting::PosOffset, QStringLiteral("x")));
  const QStringList boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front(), core::Language().errWriteData);
}

TEST_F(Frames, APowerOutsideItsRangeIsRefusedBeforeThePortOpens) {
  // One above the limit, one below it, no text, and a digit followed by a letter.
  for (const char* power : {"28", "-1", "", "2x"}) {
    Show(config::SetRfidSetting(Device(), config::RfidSetting::WritePower, QString::fromLatin1(power)));
    EXPECT_EQ(Sent(), QStringList()) << power;
    EXPECT_EQ(Boxes(), QStringList({QStringLiteral("Enter a whole number from 0 to 27.")})) << power;
  }
}

TEST_F(Frames, ATagIsReadByEitherModeInEvenLengths) {
  // The length counts bytes, two hex digits each: 8 gives sixteen digits and 2 gives four. It is
  // the last field of the request, and the mode changes the two fields before it.
  EXPECT_EQ(config::ReadRfidTag(Device(), true, QStringLiteral("8"), prompts), QStringLiteral("E28011606000020A"));
  EXPECT_EQ(Sent(), QStringList({"setval rfid_wr r,h,2,1,8"}));
  EXPECT_EQ(config::ReadRfidTag(Device(), false, QStringLiteral("2"), prompts), QStringLiteral("E280"));
  EXPECT_EQ(Sent(), QStringList({"setval rfid_wr r,h,0,2,2"}));
  // 7 is in range but odd, 0 and 14 are even but out of range, and "a" is no number. A refused
  // length gives nullopt, not an empty text.
  for (const char* length : {"7", "0", "14", "a"}) {
    EXPECT_EQ(config::ReadRfidTag(Device(), true, QString::fromLatin1(length), prompts), std::nullopt) << length;
    EXPECT_EQ(Boxes(), QStringList({QStringLiteral("Enter an even number from 2 to 12.")})) << length;
  }
  EXPECT_EQ(Sent(), QStringList());
  Show(config::CalibrateRfid(Device()));
  EXPECT_EQ(Sent(), QStringList({"do rfid_calibrate"}));
  EXPECT_EQ(Boxes(), QStringList({SetSucceeded()}));
}

TEST(RfidDataLength, HalfTheDigitsOrNothingWhenOdd) {
  // Four digits make 2 bytes. An empty result means an odd count, since no digits at all still
  // give "0".
  EXPECT_EQ(config::RfidDataLengthText(QStringLiteral("ABCD")), QStringLiteral("2"));
  EXPECT_EQ(config::RfidDataLengthText(QStringLiteral("ABC")), QString());
  EXPECT_EQ(config::RfidDataLengthText(QString()), QStringLiteral("0"));
}

TEST_F(Frames, TheTenVariablesUseTheirOwnKeys) {
  for (int index = 1; index <= config::kIntelligentVarCount; ++index) {
    // The index counts from 1 but the key from 0, padded to two digits: index 1 is V00, index 2 is
    // V01.
    const QString key = QStringLiteral("V%1").arg(index - 1, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(config::GetIntelligentVar(Device(), index, prompts), QString()) << index;  // held empty
    Show(config::SetIntelligentVar(Device(), index, QStringLiteral("Val") + QString::number(index)));
    EXPECT_EQ(config::GetIntelligentVar(Device(), index, prompts), QStringLiteral("Val") + QString::number(index));
    // The first and last getval come from the two reads, and the pair between them from the set
    // and its read-back.
    EXPECT_EQ(Sent(), QStringList({"getval " + key, "setval " + key + " Val" + QString::number(index),
                                   "getval " + key, "getval " + key}));
    EXPECT_EQ(Boxes(), QStringList({SetSucceeded()}));
  }
}

// A tag request that cannot be sent is a write error, not an empty tag.
TEST_F(Frames, ATagRequestThatCannotBeSentSaysSo) {
  sim->FailWritesContaining("rfid_wr");
  // An empty text here, unlike the nullopt of a refused length: the input was valid but the
  // sending failed.
  EXPECT_EQ(config::ReadRfidTag(Device(), true, QStringLiteral("8"), prompts), QString());
  EXPECT_EQ(Boxes(), QStringList({core::Language().errWriteData}));
  EXPECT_EQ(Sent(), QStringList());
}

// An empty value counts as set only when the printer answers with it.
TEST_F(Frames, AnEmptyVariableIsNotSetWhenThePrinterDoesNotAnswer) {
  sim::Faults silent;
  // V00 is the key of index 1. Without an answer, the read-back could pass for the empty value
  // just written.
  silent.silentTextKeys = {"V00"};
  sim->Printer().SetFaults(silent);
  Show(config::SetIntelligentVar(Device(), 1, QString()));
  EXPECT_EQ(Sent(), QStringList({"setval V00 ", "getval V00"}));
  EXPECT_EQ(Boxes(), QStringList({core::Language().errWriteData}));
}

// Each setting shows the port's error box, as the main window shows the
// printer layer's reports, and nothing after it.
TEST_F(Frames, NoBoxSaysSetWhenThePortDoesNotOpen) {
  // Without this sink the session's open error would not reach the recorded boxes.
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  sim->RefuseOpens(true);
  Show(config::SetIntelligentVar(Device(), 1, QStringLiteral("A")));
  Show(config::SetRfidSetting(Device(), config::RfidSetting::ReadPower, QStringLiteral("5")));
  const QString portError = printer::PrinterIoText(QStringLiteral("_Err_OpenPort"));
  ASSERT_FALSE(portError.isEmpty());
  // One box per setting, both from the sink: Show() ran each time and added none.
  EXPECT_EQ(Boxes(), QStringList({portError, portError}));
  EXPECT_EQ(Sent(), QStringList());
}

}  // namespace
