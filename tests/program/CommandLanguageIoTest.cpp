// The command language and the control-code set against the simulated
// printer on virtual time: read and written in both protocols for each model
// group, what the printer receives in which order, and success shown only
// when the printer took the change.
#include <QByteArray>

#include "LanguageWorld.h"
#include "core/ui/NoticeBoxes.h"
#include "program/CommandLanguageIo.h"
#include "program/ProgramListContext.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "support/LineFaults.h"

namespace {

// The question still reaches the printer and shows up among the frames, but no value comes back
// for this key.
sim::Faults SilentKey(std::uint16_t key) {
  sim::Faults faults;
  faults.silentKeyNumbers = {key};
  return faults;
}

// The same for a setting asked by name. A text read takes this silence as an empty answer, where a
// key read fails.
sim::Faults SilentText(const QByteArray& key) {
  sim::Faults faults;
  faults.silentTextKeys = {key};
  return faults;
}

// Tests call Start first to choose model and mode, then give the language a known value through
// TakeWrittenPpl, which announces no read. Where frames are compared, the log is cleared last, so
// that they belong to the tested call alone.
class CommandLanguageIo : public LanguageWorld {
 protected:
  static program::CommandLanguageEnv Env() { return program::ProgramCommandLanguageEnv(); }
  // The writes' notices shown as the windows show them; true when done.
  static bool Present(const core::Outcome& outcome) {
    return core::PresentOutcome(outcome, program::CommandLanguageTexts());
  }
  // WriteDplControlSet shows its notices through these itself, while WritePrinterLanguage hands
  // back an outcome that Present shows.
  core::DialogPrompts prompts{program::CommandLanguageTexts()};
  // ReadPrinterLanguage on a port the caller opened, as the window calls it.
  bool ReadOnOpenPort() {
    EXPECT_TRUE(printer::OpenCurrentPort());
    const bool read = program::ReadPrinterLanguage(Env()).read;
    printer::CloseCurrentPort();
    return read;
  }
  int ReadAnnouncements() const { return *reads_; }
  void CountReads() {
    // Call it once per test: a second connection would count each read twice.
    QObject::connect(&Language(), &program::CommandLanguage::PplRead, [count = reads_] { ++*count; });
  }

 private:
  // Shared with the connected lambda, so the counter stays alive as long as the connection, even
  // after the fixture's members are gone.
  std::shared_ptr<int> reads_ = std::make_shared<int>(0);
};

// One model and mode with what the printer holds, and what the read should make of it. A null
// value leaves the simulated printer's setting as Start left it.
struct ReadCase {
  const char* name;
  const char* model;
  int mode;
  const char* keyValue;   // what key 312 holds (hex), or nullptr
  const char* textValue;  // what "ppl" holds, or nullptr
  bool silentKey;
  bool read;
  const char* ppl;  // after the read; the language before it was "epl"
  QStringList frames;
};

// gtest finds this by overload and prints the case name in a failure instead of the raw bytes of
// the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadByGroup : public CommandLanguageIo, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadByGroup, EachGroupReadsItsOwnWay) {
  const ReadCase& c = GetParam();
  Start(QLatin1String(c.model), c.mode);
  if (c.keyValue) sim->Printer().SetKey(0x0138, QByteArray::fromHex(c.keyValue));
  if (c.textValue) sim->Printer().SetText("ppl", c.textValue);
  if (c.silentKey) sim->Printer().SetFaults(SilentKey(0x0138));
  // Starts from "epl", so a case that expects "epl" afterwards shows that the read left the
  // language alone.
  Language().TakeWrittenPpl(QStringLiteral("epl"));
  CountReads();
  sim->Log().Clear();

  EXPECT_EQ(ReadOnOpenPort(), c.read);
  EXPECT_EQ(Language().Ppl(), QLatin1String(c.ppl));
  EXPECT_EQ(ReadAnnouncements(), c.read ? 1 : 0) << "the common page follows only a read";
  EXPECT_EQ(TakeFrames(), c.frames);
}

// 0x0138 is key 312, the one that holds the language code.
const QStringList kKeyRead = {"getkey 0x0138/1"};
const QStringList kTextRead = {"getval ppl"};

// A read that succeeds and a language that changes are two things. Code 00 on the group two model
// stands for no language, so "epl" stays, yet the read returns true and is announced once; with no
// byte at all it returns false. Code 01 means "tspl" for Cassum C2 and "zpl" for Cassum C5. Cassum
// C2 is asked by key even in mode 2, and Ketra K2 is not asked at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadByGroup,
    ::testing::Values(ReadCase{"GroupTwoCodeOneIsTspl", "Cassum C2", 1, "01", nullptr, false, true, "tspl", kKeyRead},
                      ReadCase{"OtherCodeOneIsZpl", "Cassum C5", 1, "01", nullptr, false, true, "zpl", kKeyRead},
                      ReadCase{"OtherCodeZeroIsAuto", "Cassum C5", 1, "00", nullptr, false, true, "auto", kKeyRead},
                      ReadCase{"GroupTwoCodeZeroKeeps", "Cassum C2", 1, "00", nullptr, false, true, "epl", kKeyRead},
                      ReadCase{"OtherCodeSixKeeps", "Cassum C5", 1, "06", nullptr, false, true, "epl", kKeyRead},
                      ReadCase{"GroupTwoInTextModeStillByKey", "Cassum C2", 2, "04", nullptr, false, true, "dpl",
                               kKeyRead},
                      ReadCase{"NoByteChangesNothing", "Cassum C5", 1, nullptr, nullptr, true, false, "epl", kKeyRead},
                      ReadCase{"TextTscIsTspl", "Arvel A2", 2, nullptr, "tsc", false, true, "tspl", kTextRead},
                      ReadCase{"TextUpperCaseLowered", "Ostra O4", 2, nullptr, "DPL", false, true, "dpl", kTextRead},
                      ReadCase{"TextModelOutsideTheListAsksNothing", "Ketra K2", 2, nullptr, "dpl", false, false, "epl",
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unanswered getval counts as a read with an empty value, so "zpl" is overwritten by the empty
// string. Callers can't take a true result to mean that a language is known.
TEST_F(CommandLanguageIo, TextReadTakesAnEmptyReplyToo) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Printer().SetFaults(SilentText("ppl"));
  Language().TakeWrittenPpl(QStringLiteral("zpl"));
  EXPECT_TRUE(ReadOnOpenPort());
  EXPECT_EQ(Language().Ppl(), QString());
}

// A language question the line fails under, by key or by name.
struct LanguageStrike {
  const char* name;
  const char* model;
  int mode;
  QByteArray question;  // bytes of the write the fault strikes at
  bool knownSize;       // a key reply: one taken whole is the answer, and a flood after it is no fault of it
};

void PrintTo(const LanguageStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const LanguageStrike kLanguageStrikes[] = {
    {"Key", "Cassum C5", 1, printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_ppl, 1), true},
    {"Text", "Arvel A2", 2, printer::BuildGetValCmd(printer::CmdName_ppl), false},
};
// clang-format on

class LanguageReadLineFaults : public CommandLanguageIo,
                               public ::testing::WithParamInterface<std::tuple<LanguageStrike, testenv::LineFault>> {};

// A failed line is no answer: nothing is taken, and the read says how the
// line failed, which a silent printer's read does not.
TEST_P(LanguageReadLineFaults, AFailedLineIsToldAndTakesNothing) {
  // Each case is a pair of a question and a fault; UnderLineFaults combines them.
  const auto& [strike, fault] = GetParam();
  Start(QLatin1String(strike.model), strike.mode);
  // The printer holds a value for both ways of asking, so a read that comes back without one owes
  // that to the line.
  sim->Printer().SetKey(printer::KeyNo_ppl, QByteArray(1, '\2'));
  sim->Printer().SetText("ppl", "dpl");
  Language().TakeWrittenPpl(QStringLiteral("epl"));
  CountReads();
  ASSERT_TRUE(printer::OpenCurrentPort());
  // Either way the fault is armed after the port was opened, so the opening succeeds and the read
  // is what meets it.
  if (fault.needsOpenPort)
    fault.arm(*sim, strike.question);
  else
    testenv::ArmAtQuestion(*sim, fault, strike.question);
  // Called directly rather than through ReadOnOpenPort, which drops the status checked below.
  const program::LanguageRead read = program::ReadPrinterLanguage(Env());
  printer::CloseCurrentPort();

  EXPECT_FALSE(read.read);
  EXPECT_TRUE(read.status.LineFailed()) << read.status.Code();
  EXPECT_EQ(Language().Ppl(), QStringLiteral("epl"));
  EXPECT_EQ(ReadAnnouncements(), 0);
}

INSTANTIATE_TEST_SUITE_P(Questions, LanguageReadLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLanguageStrikes,
                                                                      [](const LanguageStrike& c,
                                                                         const testenv::LineFault& fault) {
                                                                        // Drops just the key question under a fault that
                                                                        // comes after the answer: its one byte is complete
                                                                        // by then, and the read rightly succeeds. The text
                                                                        // question has no known size, so it stays under each
                                                                        // fault, including those after the answer.
                                                                        return !(c.knownSize && fault.afterTheAnswer);
                                                                      })),
                         testenv::CaseAndFaultName{});

// Counterpart to the line faults above. Both give read as false, and only status.LineFailed()
// tells a printer that did not answer from a line that broke.
TEST_F(CommandLanguageIo, ASilentPrinterIsNoFailedLine) {
  Start(QStringLiteral("Cassum C5"), 1);
  sim->Printer().SetFaults(SilentKey(printer::KeyNo_ppl));
  ASSERT_TRUE(printer::OpenCurrentPort());
  const program::LanguageRead byKey = program::ReadPrinterLanguage(Env());
  printer::CloseCurrentPort();
  EXPECT_FALSE(byKey.read);
  EXPECT_FALSE(byKey.status.LineFailed()) << byKey.status.Code();
}

// The combo text is the upper-case caption the user picks, frames is the full exchange in order,
// and ppl is the lower-case name the program keeps afterwards.
struct WriteCase {
  const char* name;
  const char* model;
  int mode;
  QStringList args;
  const char* combo;
  QStringList frames;
  const char* ppl;  // afterwards; "zpl" before
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteLanguage : public CommandLanguageIo, public ::testing::WithParamInterface<WriteCase> {};

// The order on the wire matters: the value is set, then asked back, and only a confirmed value
// goes on to the save and the restart. A restart sent earlier would cut off the question that
// confirms the write.
TEST_P(WriteLanguage, SendsSavesRestartsAndReportsSuccess) {
  const WriteCase& c = GetParam();
  Start(QLatin1String(c.model), c.mode, c.args);
  Language().TakeWrittenPpl(QStringLiteral("zpl"));
  sim->Log().Clear();
  // Shared with the lambda below, because the connection has no receiver object and can outlast
  // this test body.
  auto written = std::make_shared<QString>();
  QObject::connect(&Language(), &program::CommandLanguage::PplWritten, [this, written](const QString& ppl) {
    *written = ppl;
    // PplWritten must be emitted before the port is closed: one connection is open here, and none
    // is left at the end of the test.
    EXPECT_EQ(sim->OpenConnections(), 1) << "the files page follows while the port is open";
  });

  EXPECT_TRUE(Present(program::WritePrinterLanguage(Env(), QLatin1String(c.combo))));

  EXPECT_EQ(TakeFrames(), c.frames);
  EXPECT_EQ(Language().Ppl(), QLatin1String(c.ppl));
  // Announced even when nothing changed: the factory case writes "zpl" over "zpl" and still
  // expects the signal.
  EXPECT_EQ(*written, QLatin1String(c.ppl));
  EXPECT_EQ(ErrorBoxes(), QStringList());
  // One box with two lines, settings saved and printer restarting, not two boxes.
  EXPECT_EQ(FormTexts(), QStringList{Text("msgSSC") + QStringLiteral("\r\n") + Text("msgSRP")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The name on the wire depends on the model: TSPL goes out as "tspl" to Arvel A2 but as "tsc" to
// Ostra O4, and both leave "tspl" as the language. By key the number follows the model's table, so
// DPL is 04 for Cassum C2 and EPL is 02 for Cassum C5. The key way needs save_param_zone before
// the restart, the text way does not. With -Factory the unlock goes first and the write carries z0
// instead of z1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteLanguage,
    ::testing::Values(
        WriteCase{"TextTsplByName", "Arvel A2", 2, {}, "TSPL",
                  {"setval ppl tspl", "getval ppl", "do reset_printer"}, "tspl"},
        WriteCase{"TextTsplAsTsc", "Ostra O4", 2, {}, "TSPL", {"setval ppl tsc", "getval ppl", "do reset_printer"},
                  "tspl"},
        WriteCase{"TextOtherLowered", "Ostra O4", 2, {}, "DPL", {"setval ppl dpl", "getval ppl", "do reset_printer"},
                  "dpl"},
        WriteCase{"GroupTwoNumbersItsWay", "Cassum C2", 1, {}, "DPL",
                  {"setkey 0x0138/1=04 z1", "getkey 0x0138/1", "do save_param_zone", "do reset_printer"}, "dpl"},
        WriteCase{"OtherModelNumbersTheUsualWay", "Cassum C5", 1, {}, "EPL",
                  {"setkey 0x0138/1=02 z1", "getkey 0x0138/1", "do save_param_zone", "do reset_printer"}, "epl"},
        WriteCase{"FactoryUnlocksFirst", "Cassum C5", 1, {QStringLiteral("-Factory")}, "ZPL",
                  {"do unlock_para", "setkey 0x0138/1=01 z0", "getkey 0x0138/1", "do save_param_zone",
                   "do reset_printer"},
                  "zpl"}),
    [](const auto& info) { return std::string(info.param.name); });

// The language was taken, but the restart did not go out: the box says the
// settings were saved, not that the printer restarts by itself.
TEST_F(CommandLanguageIo, ARestartThatDidNotGoOutIsNotAnnounced) {
  Start(QStringLiteral("Arvel A2"), 2);
  Language().TakeWrittenPpl(QStringLiteral("zpl"));
  // Only the last command fails. The language was already set and asked back by then, so the write
  // counts as done and Present returns true.
  sim->FailWritesContaining("reset_printer");
  EXPECT_TRUE(Present(program::WritePrinterLanguage(Env(), QStringLiteral("TSPL"))));
  EXPECT_EQ(Language().Ppl(), QStringLiteral("tspl"));
  EXPECT_EQ(FormTexts(), QStringList{Text("msgSSC")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(CommandLanguageIo, AKeyWriteThePrinterDidNotTakeIsAnError) {
  Start(QStringLiteral("Cassum C5"), 1);
  Language().TakeWrittenPpl(QStringLiteral("zpl"));
  // With the key silent the question after the write brings no value, so the write is not
  // confirmed: the language stays "zpl", no success box appears and the port is closed all the
  // same.
  sim->Printer().SetFaults(SilentKey(0x0138));
  EXPECT_FALSE(Present(program::WritePrinterLanguage(Env(), QStringLiteral("EPL"))));
  EXPECT_EQ(Language().Ppl(), QStringLiteral("zpl"));
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData});
  EXPECT_EQ(FormTexts(), QStringList());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(CommandLanguageIo, ATextWriteThePrinterDidNotTakeIsAnError) {
  Start(QStringLiteral("Wistra W2"), 2);
  Language().TakeWrittenPpl(QStringLiteral("zpl"));
  sim->Log().Clear();
  EXPECT_FALSE(Present(program::WritePrinterLanguage(Env(), QStringLiteral("PTSPL"))));
  // Wistra W2 has its own wire name, "ptsc" for PTSPL. value(0) gives an empty string when nothing
  // was sent, so the check fails cleanly instead of reading past the list.
  EXPECT_EQ(TakeFrames().value(0), QStringLiteral("setval ppl ptsc")) << "a name the printer does not know";
  EXPECT_EQ(Language().Ppl(), QStringLiteral("zpl"));
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData});
}

// The unlock goes out before the language is looked up, which is why one frame is expected
// although PCL has no code. The break-off must still close the port, and it is told in an
// information box rather than an error box.
TEST_F(CommandLanguageIo, ALanguageOutsideTheListBreaksOffWithThePortClosed) {
  Start(QStringLiteral("Cassum C5"), 1, {QStringLiteral("-Factory")});
  sim->Log().Clear();
  EXPECT_FALSE(Present(program::WritePrinterLanguage(Env(), QStringLiteral("PCL"))));
  EXPECT_EQ(TakeFrames(), QStringList{"do unlock_para"});
  EXPECT_EQ(sim->OpenConnections(), 0);
  // ASSERT stops the test here, as the next lines index the first message.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].icon, platform::MsgIcon::Information);
  EXPECT_TRUE(dialogs.Messages()[0].text.endsWith(QStringLiteral(" (ERRNO:20200303_100101)")));
}

TEST_F(CommandLanguageIo, APortThatDoesNotOpenSendsNothing) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->RefuseOpens(true);
  EXPECT_FALSE(Present(program::WritePrinterLanguage(Env(), QStringLiteral("ZPL"))));
  program::WriteDplControlSet(Env(), QStringLiteral("standard"), prompts);
  EXPECT_EQ(TakeFrames(), QStringList());
  // One box per call, in call order. The language write shows the plain text, the control-set
  // write adds ":7004" to it.
  EXPECT_EQ(ErrorBoxes(),
            (QStringList{core::Language().errOpenPort, core::Language().errOpenPort + QStringLiteral(":7004")}));
  EXPECT_EQ(FormTexts(), QStringList());
}

// taken says whether the printer's answer confirmed the set; the program's own set, the success
// box and the error box all follow from it.
struct SetCase {
  const char* name;
  const char* model;
  int mode;
  QStringList args;
  const char* set;
  QStringList frames;
  bool taken;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class WriteControlSet : public CommandLanguageIo, public ::testing::WithParamInterface<SetCase> {};

TEST_P(WriteControlSet, TheSetTakesEffectWhenThePrinterTookIt) {
  const SetCase& c = GetParam();
  Start(QLatin1String(c.model), c.mode, c.args);
  sim->Log().Clear();
  program::WriteDplControlSet(Env(), QLatin1String(c.set), prompts);
  EXPECT_EQ(TakeFrames(), c.frames);
  // No set was chosen before, so a write that was not taken leaves the name empty.
  EXPECT_EQ(Language().ControlSet(), c.taken ? QLatin1String(c.set) : QString());
  EXPECT_EQ(FormTexts(), c.taken ? QStringList{Text("msgSSC")} : QStringList());
  EXPECT_EQ(ErrorBoxes(), c.taken ? QStringList() : QStringList{core::Language().errWriteData});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Unlike a language, a control set is written without a restart. By key, "standard" is 00 and
// "alternate" is 01, and -Factory again unlocks first and changes z1 to z0. In the last case a key
// model in text mode is asked by name and even gets the save command, yet the set is not taken and
// the error box appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteControlSet,
    ::testing::Values(
        SetCase{"TextByName", "Ostra O4", 2, {}, "alternate-2",
                {"setval control_codes alternate-2", "getval control_codes"}, true},
        SetCase{"KeyByNumberWithSave", "Cassum C5", 1, {}, "alternate",
                {"setkey 0x0145/1=01 z1", "getkey 0x0145/1", "do save_param_zone"}, true},
        SetCase{"FactoryUnlocksFirst", "Cassum C5", 1, {QStringLiteral("-Factory")}, "standard",
                {"do unlock_para", "setkey 0x0145/1=00 z0", "getkey 0x0145/1", "do save_param_zone"}, true},
        SetCase{"KeyGroupInTextModeIsNotTaken", "Cassum C2", 2, {}, "standard",
                {"setval control_codes standard", "getval control_codes", "do save_param_zone"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLanguageIo, TheFilesPageShowsTheLanguageItsWay) {
  Start(QStringLiteral("Wistra W2"), 2);
  // The reply "tsc" is kept as "tspl", and for this model the files page offers that language
  // under the caption PTSPL.
  sim->Printer().SetText("ppl", "tsc");
  auto refreshed = std::make_shared<QList<bool>>();
  QObject::connect(&Language(), &program::CommandLanguage::FilesPageRefresh,
                   [refreshed](bool read) { *refreshed << read; });
  ASSERT_TRUE(printer::OpenCurrentPort());
  program::GetPPl(Env());
  printer::CloseCurrentPort();
  const program::FilesLanguageChoice choice = program::FilesPageLanguageChoice(Env());
  // selected is an index into captions and has to be checked before it is used; a negative one
  // would point at no entry.
  ASSERT_GE(choice.selected, 0);
  EXPECT_EQ(choice.captions.value(choice.selected), QStringLiteral("PTSPL"));
  EXPECT_EQ(*refreshed, QList<bool>{true});
}

// No port is opened here, since a model outside the list must not be asked anything. The page is
// still told to refresh, with false to say that nothing was read.
TEST_F(CommandLanguageIo, OutsideTheListTheFilesPageIsRefreshedWithoutAQuestion) {
  Start(QStringLiteral("Ketra K2"), 2);
  auto refreshed = std::make_shared<QList<bool>>();
  QObject::connect(&Language(), &program::CommandLanguage::FilesPageRefresh,
                   [refreshed](bool read) { *refreshed << read; });
  sim->Log().Clear();
  program::GetPPl(Env());
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_EQ(*refreshed, QList<bool>{false});
}

// fontId and buttons are separate rules over model, mode and language, so a case can expect one
// without the other.
struct ShownCase {
  const char* model;
  int mode;
  const char* ppl;
  bool fontId;
  bool buttons;
};

class ShownByModel : public CommandLanguageIo, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownByModel, FontIdAndConsoleButtonsFollowTheLanguage) {
  const ShownCase& c = GetParam();
  Start(QLatin1String(c.model), c.mode);
  Language().TakeWrittenPpl(QLatin1String(c.ppl));
  EXPECT_EQ(program::FontIdControlsVisible(Env()), c.fontId);
  EXPECT_EQ(program::ControlCharButtonsVisible(Env()), c.buttons);
}

// Neighbouring cases show what each rule depends on. Ostra O4 loses both when "dpl" becomes "zpl",
// Arvel A2 with "dpl" has the buttons but no font id, and Cassum C5 has the buttons in mode 1 but
// not in mode 2.
INSTANTIATE_TEST_SUITE_P(Cases, ShownByModel,
                         ::testing::Values(ShownCase{"Ostra O4", 2, "dpl", true, true},
                                           ShownCase{"Ostra O4", 2, "zpl", false, false},
                                           ShownCase{"Arvel A2", 2, "dpl", false, true},
                                           ShownCase{"Cassum C5", 1, "dpl", false, true},
                                           ShownCase{"Cassum C5", 2, "dpl", false, false},
                                           ShownCase{"Ketra K2", 2, "DPL", false, false}));

}  // namespace
