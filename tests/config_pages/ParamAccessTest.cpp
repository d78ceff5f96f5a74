// Which protocol a parameter takes, the protocol detection from the firmware
// version, and the resolution query, against the simulated printer.
#include "ConfigWorld.h"
#include "catalog/SelectedModel.h"
#include "config_pages/PageRegistry.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"

namespace {

using namespace catalog;

class ParamAccessTest : public ConfigWorld {
 protected:
  // Taking the frames after opening empties the record, so a test can compare the complete list of
  // questions it causes itself.
  void StartOpen(const char* model) {
    Start(QString::fromLatin1(model));
    ASSERT_TRUE(printer::OpenCurrentPort());
    TakeFrames();
  }
};

// One row of the protocol choice: the session's mode, the model and the permission switch go in,
// and key says whether the binary key protocol is expected.
struct RuleCase {
  const char* name;
  int mode;
  const char* model;
  int permission;
  bool key;
};

class KeyProtocolRule : public ParamAccessTest, public ::testing::WithParamInterface<RuleCase> {};

// Needs no open port: the catalogue, the model name, the session's mode and the switch are set by
// hand, and the choice is made from them.
TEST_P(KeyProtocolRule, ChoosesTheProtocolOfAParameter) {
  const RuleCase& c = GetParam();
  LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  core::Context().Get<SelectedModel>().SetPrtName(QString::fromLatin1(c.model));
  printer::CurrentSession().SetProtocolMode(c.mode);
  core::Switches().legacyDialectPermission = c.permission;
  EXPECT_EQ(printer::UseKeyProtocol(), c.key);
}

// The first three rows show that mode 1 alone selects keys for an ordinary model, while modes 2
// and 0 leave it on text. The rest stay in mode 2 and show what overrides it: two model lists of
// the catalogue and permission 1. Permission 2 does not.
INSTANTIATE_TEST_SUITE_P(Cases, KeyProtocolRule,
                         ::testing::Values(RuleCase{"Mode1", 1, "Arvel A2", 0, true},
                                           RuleCase{"Mode2TextModel", 2, "Arvel A2", 0, false},
                                           RuleCase{"NoModeYet", 0, "Arvel A2", 0, false},
                                           RuleCase{"OneModelListInMode2", 2, "Dorrin D8", 0, true},
                                           RuleCase{"ThreeModelListInMode2", 2, "Cassum C1-S", 0, true},
                                           RuleCase{"LegacyDialectPermission", 2, "Arvel A2", 1, true},
                                           RuleCase{"OtherPermissionAnswer", 2, "Arvel A2", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Result and modeAfter are separate because they can differ: a silent printer yields 1 as the
// answer while the session stays in mode 2. In both, 1 is the key protocol and 2 the text
// protocol.
struct DetectCase {
  const char* name;
  const char* model;
  const char* version;  // nullptr: the printer stays silent
  int modeBefore;
  int result;
  int modeAfter;
  bool asked;
};

class DetectProtocol : public ParamAccessTest, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(DetectProtocol, FromTheFirmwareVersion) {
  const DetectCase& c = GetParam();
  StartOpen(c.model);
  if (c.version != nullptr) {
    sim->Printer().SetText("printer_version", c.version);
  } else {
    sim::Faults silent;
    // The printer leaves just this question unanswered; the line itself keeps working, unlike in
    // the LostQuestion tests.
    silent.silentTextKeys = {"printer_version"};
    sim->Printer().SetFaults(silent);
  }
  printer::CurrentSession().SetProtocolMode(c.modeBefore);
  EXPECT_EQ(DetectParamProtocol(*Profile()), c.result);
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), c.modeAfter);
  // Models whose protocol is fixed must cause no traffic, so the list of frames has to be empty
  // for them.
  EXPECT_EQ(Describe(TakeFrames()),
            c.asked ? QStringList{QStringLiteral("getval printer_version")} : QStringList());
}

// Apart from the silent printer, each row starts in the mode opposite to the expected one, so a
// detection that left the mode alone would fail. V20 is looked for before anything else counts:
// "V10 V20" gives 1, and so does a version with neither marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectProtocol,
    ::testing::Values(DetectCase{"V20IsTheKeyProtocol", "Brenno B4-203", "BRE V20.4.15", 2, 1, 1, true},
                      DetectCase{"V10IsTheTextProtocol", "Brenno B8-203", "BRE V10.4.18", 1, 2, 2, true},
                      DetectCase{"BothMarkersMeanKey", "Wistra W2", "V10 V20", 2, 1, 1, true},
                      DetectCase{"NoMarkerMeansKey", "Wistra W2", "FW 3.1", 2, 1, 1, true},
                      DetectCase{"SilenceKeepsTheMode", "Wistra W2", nullptr, 2, 1, 2, true},
                      DetectCase{"KeyOnlyModel", "Pexa P6", "ignored", 2, 1, 1, false},
                      DetectCase{"AnyOtherModel", "Arvel A2", "ignored", 1, 2, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A question the line fails is no answer: one box says why, and the mode the
// printer was known by stays, also for the callers that take the mode from
// the answer; a page's preparation goes no further.
class LostQuestion : public ParamAccessTest, public ::testing::WithParamInterface<testenv::LineFault> {
 protected:
  void SetUp() override {
    StartOpen("Brenno B8-203");  // a version-probe model whose printer speaks the text protocol
    printer::CurrentSession().SetProtocolMode(2);
    // Sends the session's errors to the dialogs, where the test can count them.
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    // Armed last, so that the fault meets the version question and not the opening of the port.
    GetParam().arm(*sim, printer::CmdName_printer_version);
  }
  void ExpectOneBoxSayingWhy() {
    const QStringList boxes = testenv::MessageTexts(dialogs, platform::MsgIcon::Error);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    // When the port cannot be reopened the box may carry more after the known text, so only its
    // beginning is compared; the read error must match whole.
    if (GetParam().reopenRefused)
      EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
    else
      EXPECT_EQ(boxes.front(), core::Language().errReadData);
  }
};

TEST_P(LostQuestion, DecidesNothing) {
  // An empty optional, not a default of 1 or 2, tells callers that nothing was learnt. A silent
  // printer is different: there the detection does answer.
  EXPECT_EQ(TakeParamProtocol(*Profile()), std::nullopt);
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
  ExpectOneBoxSayingWhy();
}

TEST_P(LostQuestion, EndsThePreparationBeforeTheResolution) {
  QString error;
  EXPECT_EQ(PrepareParamAccess(Facts().Access(), &error), AccessPrepared::NotAsked);
  // The box has already told the user, so the error text stays empty and a caller has nothing to
  // show a second time.
  EXPECT_EQ(error, QString());
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
  EXPECT_FALSE(Describe(TakeFrames()).contains(QStringLiteral("getval dpi")));
  ExpectOneBoxSayingWhy();
}

INSTANTIATE_TEST_SUITE_P(Faults, LostQuestion, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The line fails under the resolution question of a page's preparation: one
// box says so, the preparation ends there, and the resolution known before
// stays (it is not taken as a printer that gave none, which would be 203).
struct LostDpiCase {
  const char* name;
  const char* model;
  int mode;
  bool key;  // asked by the binary key, whose reply has a known size
};

const LostDpiCase kLostDpiCases[] = {
    {"Text", "Arvel A2", 2, false},
    {"Key", "Pexa P6", 1, true},
};

class LostResolution : public ParamAccessTest,
                       public ::testing::WithParamInterface<std::tuple<LostDpiCase, testenv::LineFault>> {
 protected:
  // The printer at 203 dpi, 300 known from before, the fault armed at the
  // resolution question; the env of the question.
  ParamAccessEnv ArmAtTheResolution() {
    const auto& [c, fault] = GetParam();
    StartOpen(c.model);
    printer::CurrentSession().SetProtocolMode(c.mode);
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    sim->Printer().SetText("dpi", "203");
    // The key value has its low byte first: CB 00 is 0x00CB, which is 203, the same as the text
    // answer, so both protocols agree.
    sim->Printer().SetKey(printer::KeyNo_dpi, QByteArray::fromHex("CB00"));
    core::Context().Get<config::KnownResolution>().Set(*config::ResolutionFromText(QStringLiteral("300")));
    const ParamAccessEnv env = Facts().Access();
    // The fault waits for this exact question. The key form must therefore carry the same zone and
    // the same size of 2 as the real query, which is why env is taken first and returned for the
    // test to use.
    testenv::ArmAtQuestion(*sim, fault,
                           c.key ? printer::BuildKeyHeader(printer::KeyVerbGet, env.zone, printer::KeyNo_dpi, 2)
                                 : printer::BuildGetValCmd(printer::CmdName_dpi));
    return env;
  }
  // The two bytes of a key reply are taken whole; the next question meets the flood.
  bool FloodMeetsTheNextQuestion() const {
    const auto& [c, fault] = GetParam();
    return fault.afterTheAnswer && c.key;
  }
};

TEST_P(LostResolution, EndsThePreparationAndKeepsTheResolution) {
  const ParamAccessEnv env = ArmAtTheResolution();
  QString error;
  const AccessPrepared prepared = PrepareParamAccess(env, &error);

  const QStringList boxes = testenv::MessageTexts(dialogs, platform::MsgIcon::Error);
  // In this combination the preparation succeeds and shows no box; the checks further down are for
  // the failing ones.
  if (FloodMeetsTheNextQuestion()) {
    EXPECT_EQ(prepared, AccessPrepared::Ready);
    EXPECT_EQ(boxes, QStringList());
    return;
  }
  EXPECT_EQ(prepared, AccessPrepared::NotAsked);
  EXPECT_EQ(error, QString());
  EXPECT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_EQ(KnownResolution().dpiText, QStringLiteral("300"));
}

// The resolution row of a page's read (and the files panel's deferred read)
// the same way: no resolution, and the one known stays.
TEST_P(LostResolution, ReadsNoResolutionOnAFailedLine) {
  const ParamAccessEnv env = ArmAtTheResolution();
  QString error;
  // A marker that no printer would send: finding it unchanged proves that a failed read does not
  // write to the output.
  QString shown = QStringLiteral("none");
  if (FloodMeetsTheNextQuestion()) {
    EXPECT_TRUE(GetDPI(env, &error, &shown));
    EXPECT_EQ(KnownResolution().dpiText, QStringLiteral("203"));
    return;
  }
  EXPECT_FALSE(GetDPI(env, &error, &shown));
  EXPECT_EQ(error, QString());
  EXPECT_EQ(shown, QStringLiteral("none"));
  EXPECT_EQ(KnownResolution().dpiText, QStringLiteral("300"));
}

INSTANTIATE_TEST_SUITE_P(Faults, LostResolution, ::testing::ValuesIn(testenv::UnderLineFaults(kLostDpiCases)),
                         testenv::CaseAndFaultName());

// The inputs are the two possible replies; the outputs are checked one by one because they do not
// follow from each other by a fixed factor: 1248 / 12 is 104, while 864 / 8 is 108.
struct DpiCase {
  const char* name;
  const char* model;
  int mode;
  const char* text;       // getval "dpi" reply
  const char* keyValue;   // key 253 value in hex, or nullptr
  // Passed as -1 where replies are to arrive whole.
  int shortKey;           // >= 0: key replies cut to this many bytes
  const char* dpiText;
  int dotsPerMm;
  int maxWidth;
  const char* query;
};

class ResolutionQuery : public ParamAccessTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(ResolutionQuery, SetsTheResolutionValues) {
  const DpiCase& c = GetParam();
  StartOpen(c.model);
  printer::CurrentSession().SetProtocolMode(c.mode);
  sim->Printer().SetText("dpi", c.text);
  // 253 is 0x00FD, the number seen in the expected "getkey 0x00FD/2", whose 2 is the size asked
  // for.
  if (c.keyValue != nullptr) sim->Printer().SetKey(253, QByteArray::fromHex(c.keyValue));
  sim::Faults faults;
  faults.shortKeyReplyBytes = c.shortKey;
  sim->Printer().SetFaults(faults);
  QString shown;
  // The hook writes to a local variable, so it may fire only while this test body runs.
  core::Context().Get<config::ConfigHooks>().showDpi = [&](const QString& dpi) { shown = dpi; };
  QString error;
  ASSERT_TRUE(GetDPI(Facts().Access(), &error)) << error.toStdString();
  const config::PrinterResolution r = KnownResolution();
  EXPECT_EQ(r.dpiText, QString::fromLatin1(c.dpiText));
  EXPECT_EQ(r.dotsPerMm, c.dotsPerMm);
  EXPECT_EQ(r.maxImageWidthDots, c.maxWidth);
  EXPECT_EQ(shown, QString::fromLatin1(c.dpiText));
  EXPECT_EQ(Describe(TakeFrames()).join(u'|'), QString::fromLatin1(c.query));
}

// Where both replies are set they mostly differ, so the result shows which one was used. Pexa P6
// in mode 1 has the text 600 and the key bytes 2C 01, low byte first 0x012C, which is 300. Cut to
// one byte, the reply counts as none and gives 203. A text of 600 is kept as text but has the dots
// and width of 203.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolutionQuery,
    ::testing::Values(
        DpiCase{"Text300", "Arvel A2", 2, "300", nullptr, -1, "300", 12, 1248, "getval dpi"},
        DpiCase{"Text600KeepsEight", "Arvel A2", 2, "600", nullptr, -1, "600", 8, 864, "getval dpi"},
        DpiCase{"Text203", "Arvel A2", 2, "203", nullptr, -1, "203", 8, 864, "getval dpi"},
        DpiCase{"EmptyReplyIs203", "Arvel A2", 2, "", nullptr, -1, "203", 8, 864, "getval dpi"},
        DpiCase{"KeyModelInMode1", "Pexa P6", 1, "600", "2C01", -1, "300", 12, 1248, "getkey 0x00FD/2"},
        DpiCase{"KeyModelShortReply", "Pexa P6", 1, "600", "2C01", 1, "203", 8, 864, "getkey 0x00FD/2"},
        DpiCase{"KeyModelInMode2AsksByText", "Pexa P6", 2, "300", "2C01", -1, "300", 12, 1248, "getval dpi"},
        DpiCase{"ThreeModelListByText", "Cassum C1", 1, "300", "CB00", -1, "300", 12, 1248, "getval dpi"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply that is no whole number stands for no resolution: 203, and the flow goes on.
TEST_F(ParamAccessTest, AResolutionThatIsNoNumberFallsBackTo203) {
  StartOpen("Arvel A2");
  // With 300 known beforehand, the 203 after the first reply shows that an unusable answer
  // replaces the known value, whereas a failed line keeps it.
  core::Context().Get<config::KnownResolution>().Set(*config::ResolutionFromText(QStringLiteral("300")));
  for (const char* reply : {"high", "300dpi", "3.5"}) {
    sim->Printer().SetText("dpi", reply);
    QString error;
    EXPECT_TRUE(GetDPI(Facts().Access(), &error)) << reply;
    EXPECT_TRUE(error.isEmpty()) << reply;
    EXPECT_EQ(KnownResolution().dpiText, QStringLiteral("203")) << reply;
  }
}

TEST_F(ParamAccessTest, PreparingDrainsDetectsAndReadsTheResolution) {
  StartOpen("Brenno B4-203");
  printer::CurrentSession().SetProtocolMode(2);
  QString error;
  ASSERT_EQ(PrepareParamAccess(Facts().Access(), &error), AccessPrepared::Ready);
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 1);
  // The order matters: the version decides the mode before the resolution is asked. This model is
  // asked for its resolution by text even though the mode has just become 1.
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval printer_version", "getval dpi"}));
}

TEST_F(ParamAccessTest, FirmwareVersionComesFromTheModelsKey) {
  StartOpen("Brenno B4-203");
  bool ok = false;
  QString version;
  ReadPrinterFwVersion(*Profile(), false, ok, false, version);
  EXPECT_TRUE(ok);
  EXPECT_EQ(version, QStringLiteral("BRE V20.4.15"));
  sim::Faults silent;
  silent.silentTextKeys = {"printer_version"};
  sim->Printer().SetFaults(silent);
  // ok and version still hold the first answer here, so the checks below also prove that a failed
  // read overwrites both.
  ReadPrinterFwVersion(*Profile(), false, ok, false, version);
  EXPECT_FALSE(ok);
  EXPECT_EQ(version, QString());
}

TEST_F(ParamAccessTest, ThePortGuardClosesOnEveryWayOut) {
  // Only started, not opened, since the guard itself is to open the port.
  Start(QStringLiteral("Arvel A2"));
  try {
    const printer::Connection port = printer::ConnectCurrentPort();
    ASSERT_TRUE(port.IsOpen());
    EXPECT_EQ(sim->OpenConnections(), 1);
    // Leaving the try block by the exception destroys the guard before the handler runs, so the
    // count checked at the end is the one after its destructor.
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
