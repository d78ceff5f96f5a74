// The printer panel's reads and writes, the test buttons and the display
// language against the simulated printer on virtual time: what goes out, in
// which order, what the panel gets back, and that the port is closed after.
#include <QDir>
#include <QSet>

#include "ConfigWorld.h"
#include "main_window/DisplayLanguageIo.h"
#include "main_window/PrinterPanelIo.h"
#include "main_window/TestActions.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "support/LineFaults.h"

namespace {

using namespace mainwindow;

// Base of the panel tests. A test starts a simulated printer by model name, may arm a fault on it,
// calls a panel function as the window would, and then compares the result, the protocol mode left
// in the session, the message boxes and the frames the printer received. The session and the
// switches are shared state outside the fixture, so Mode and Run are to be called after Start, and
// Mode again after anything that may settle the protocol.
class PanelFlow : public ConfigWorld {
 protected:
  // The frames since the last call, as text; a port left open fails the test.
  QStringList Sent() {
    // A test has to let its own Connection end before it calls this, which is why many reads stand
    // in an inner block. EXPECT is used because an ASSERT cannot stand in a function that returns
    // a value.
    EXPECT_EQ(sim->OpenConnections(), 0) << "the port was left open";
    // Taking the frames empties the log, so a test that needs the list twice must store it.
    return Describe(TakeFrames());
  }
  static int Mode() { return printer::CurrentSession().ProtocolMode(); }
  // Follows the switches given to Start: with -Factory the key writes go to zone 0, without it to
  // zone 1.
  static PanelRun Run() { return PanelRunOf(core::Switches()); }
  // Makes the printer leave a text question unanswered while the line itself stays up, unlike the
  // line faults of the Lost tests.
  void SilenceText(const QByteArray& key) {
    sim::Faults faults;
    faults.silentTextKeys = {key};
    sim->Printer().SetFaults(faults);
  }
  // The same for a value asked for by key number, as the key protocol does.
  void SilenceKey(std::uint16_t key) {
    sim::Faults faults;
    faults.silentKeyNumbers = {key};
    sim->Printer().SetFaults(faults);
  }
};

// A model's name as a test name: its letters and digits.
std::string CaseName(std::string model) {
  // The cast keeps isalnum defined for characters above 127, which may be negative as char.
  // "Brenno B6-300" becomes "BrennoB6300".
  std::erase_if(model, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
  return model;
}

// The raw frame of the zone byte written alone.
QString ZoneByte(char zone) { return QStringLiteral("raw ") + QChar(zone); }

struct InfoCase {
  const char* model;
  int mode;
  const char* serial;    // nullptr: not read
  const char* cutCount;  // nullptr: the model counts no cuts
  // Unlike the two fields above, this has no nullptr case: each model in the table reports a
  // mileage.
  const char* mileage;
  QStringList sent;
  // The printer stays silent on the version: that is an answer, an empty
  // version, with the model's mode rule for it, and the read goes on.
  bool silentVersion = false;
};

// Keeps "not read" apart from "read and empty": nullptr becomes nullopt, while "" would become an
// empty string.
std::optional<QString> Expected(const char* text) {
  return text != nullptr ? std::optional(QString::fromLatin1(text)) : std::nullopt;
}

// The suffix keeps the names unique, since Brenno B4C and Ketra K3 stand in the table both with
// and without a silent version.
std::string CaseName(const InfoCase& c) { return CaseName(c.model) + (c.silentVersion ? "SilentVersion" : ""); }

void PrintTo(const InfoCase& c, std::ostream* os) { *os << CaseName(c); }

// The parameter comes in through WithParamInterface, because the fixture class is PanelFlow, which
// is also used for plain TEST_F tests.
class PrinterInfoRead : public PanelFlow, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(PrinterInfoRead, AsksVersionSerialAndCountersAndDecidesTheProtocol) {
  const InfoCase& c = GetParam();
  Start(QLatin1String(c.model));
  // 0 is neither of the modes the cases expect, so the mode checked below must have been set by
  // the read itself.
  printer::CurrentSession().SetProtocolMode(0);
  // Sends the session's errors to the message boxes; the empty BoxTexts at the end then also shows
  // that a silent version raises no complaint.
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  const QByteArray versionKey = sim->Printer().GetPersonality().versionKey;
  // The plan's key may be quoted for the command line, while the simulator is given bare names
  // such as cutter_cnt. The QByteArray copy lets the quotes be removed without touching the plan.
  if (c.silentVersion) SilenceText(QByteArray(VersionPlanFor(*Profile()).query.key).replace('"', ""));
  std::optional<PrinterInfo> info;
  {
    // The block ends the connection before Sent checks that no port is open.
    const printer::Connection port = printer::ConnectCurrentPort();
    ASSERT_TRUE(port.IsOpen());
    info = ReadPrinterInfo(*Profile(), Run());
  }
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(Mode(), c.mode);
  // The expected text comes from the simulated printer, so the table need not repeat it. A silent
  // version gives an empty string, not a missing result.
  EXPECT_EQ(info->version, c.silentVersion ? QString() : QString::fromLatin1(*sim->Printer().Text(versionKey)));
  EXPECT_EQ(info->serialNo, Expected(c.serial));
  EXPECT_EQ(info->cutCount, Expected(c.cutCount));
  EXPECT_EQ(info->mileage, QString::fromLatin1(c.mileage));
  EXPECT_EQ(Sent(), c.sent);
  EXPECT_EQ(BoxTexts(), QStringList());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, PrinterInfoRead,
    ::testing::Values(
        InfoCase{"Ketra K3", 2, "SN00000001", "1234", "313.56",
                 {"getval version", "getval serial_no", "getval cutter_cnt", "getval mileage"}},
        // A version-probe printer reporting V20 counts millimetres: 750 mm are 0.75 m.
        InfoCase{"Brenno B4C", 1, "SN00000001", "1234", "0.75",
                 {"getval printer_version", "getkey 0x0001/32", "getval get_counter cut", "getval get_counter heat"}},
        InfoCase{"Cassum C1-S", 1, "SN00000001", "1234", "313.56",
                 {"getval version", "getkey 0x0001/32", "getval cutter_cnt", "getval mileage"}},
        // A version-probe printer reporting V10 speaks the text protocol and counts inches.
        InfoCase{"Brenno B6-300", 2, "SN00000001", nullptr, "313.56",
                 {"getval printer_version", "getval serial_no", "getval mileage"}},
        InfoCase{"Cassum C3", 1, "SN00000001", nullptr, "0.75",
                 {"getval customer_version", "getkey 0x0001/32", "getval get_counter heat"}},
        InfoCase{"Pexa P2", 1, "SN00000001", nullptr, "0.75",
                 {"getval printer_version", "getkey 0x0001/32", "getval get_counter heat"}},
        InfoCase{"Dorrin D8", 1, "SN00000001", nullptr, "0.75",
                 {"getval version", "getkey 0x0001/32", "getval get_counter heat"}},
        // The labeller reads no serial number and shows its mileage with a decimal comma.
        InfoCase{"Quorra QL-40", 2, nullptr, nullptr, "313,56", {"getval version", "getval mileage"}},
        // A silent version-probe printer is taken for the key protocol; any other keeps its model's.
        InfoCase{"Brenno B4C", 1, "SN00000001", "1234", "0.75",
                 {"getval printer_version", "getkey 0x0001/32", "getval get_counter cut", "getval get_counter heat"},
                 true},
        InfoCase{"Ketra K3", 2, "SN00000001", "1234", "313.56",
                 {"getval version", "getval serial_no", "getval cutter_cnt", "getval mileage"}, true}),
    [](const auto& info) { return CaseName(info.param); });
// clang-format on

TEST_F(PanelFlow, AnEmptyCutterCountEndsTheReadBeforeTheMileage) {
  Start(QStringLiteral("Ketra K3"));
  SilenceText("cutter_cnt");
  std::optional<PrinterInfo> info;
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    info = ReadPrinterInfo(*Profile(), Run());
  }
  // The read still counts as done, since the version was answered; just the fields from the cutter
  // count on are missing.
  ASSERT_TRUE(info.has_value());
  EXPECT_FALSE(info->cutCount.has_value());
  EXPECT_FALSE(info->mileage.has_value());
  EXPECT_FALSE(Sent().contains(QStringLiteral("getval mileage")));
}

TEST_F(PanelFlow, AKeySerialNumberThatDoesNotComeLeavesTheEditAlone) {
  Start(QStringLiteral("Cassum C1-S"));
  SilenceKey(0x0001);
  // Needs no inner block, as this test does not call Sent and so does not look at open ports.
  const printer::Connection port = printer::ConnectCurrentPort();
  const std::optional<PrinterInfo> info = ReadPrinterInfo(*Profile(), Run());
  ASSERT_TRUE(info.has_value());
  // A missing value, rather than an empty string, is what lets a caller tell "no number came" from
  // "the number is empty" and keep the text it shows.
  EXPECT_FALSE(info->serialNo.has_value());
}

// A version question the line fails is no answer: the read asks nothing more,
// says why once, and the mode the printer was known by stays. Both readers of
// the version: the standard one and the short-poll one.
class LostVersionQuestion : public PanelFlow,
                            public ::testing::WithParamInterface<std::tuple<const char*, testenv::LineFault>> {};

TEST_P(LostVersionQuestion, EndsTheInformationReadThere) {
  const auto& [model, fault] = GetParam();
  Start(QLatin1String(model));
  // Both models settle on mode 1 in the information read above, so a 2 that is still there
  // afterwards shows that the lost question decided nothing.
  printer::CurrentSession().SetProtocolMode(2);
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  const QByteArray question = VersionPlanFor(*Profile()).query.key;
  std::optional<PrinterInfo> info;
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    ASSERT_TRUE(port.IsOpen());
    // Armed once the port is open, so that the fault meets the version question and not the
    // opening.
    fault.arm(*sim, question);
    // Drops what was logged so far; Sent below then covers the read alone.
    TakeFrames();
    info = ReadPrinterInfo(*Profile(), Run());
  }
  EXPECT_FALSE(info.has_value());
  EXPECT_EQ(Mode(), 2);
  // A loop rather than a fixed list, because how many frames reach the printer depends on the
  // fault, down to none when the write is refused. Whatever did arrive has to be the version
  // question, compared without quotes because Describe shows it so.
  for (const QString& frame : Sent()) EXPECT_EQ(frame, "getval " + QString::fromLatin1(question).remove(u'"'));
  const QStringList boxes = BoxTexts();
  // ASSERT, because front() below needs a box to be there.
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  // When the port cannot be opened again the box starts with the open error and may go on with
  // details, hence startsWith; the read error is compared whole.
  if (fault.reopenRefused)
    EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort));
  else
    EXPECT_EQ(boxes.front(), core::Language().errReadData);
}

// Runs each of the two models against each line fault; the test name joins the model's letters and
// digits with the fault's name.
INSTANTIATE_TEST_SUITE_P(Faults, LostVersionQuestion,
                         ::testing::Combine(::testing::Values("Brenno B4C", "Cassum C1-S"),
                                            ::testing::ValuesIn(testenv::kLineFaults)),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// A question of the information read after the version, as the printer's log
// shows it and by the bytes of its write.
struct LaterQuestion {
  const char* name;
  const char* model;
  InfoQuestion question;
  const char* frame;
  QByteArray write;
  // A key value: its reply has a known size, so a flood after it meets the
  // next question (Next); and its reader does not open the port again.
  bool keyReply = false;
  // Read together with keyReply only: it names the question that is lost when the fault strikes
  // after a key answer.
  InfoQuestion next = InfoQuestion::Mileage;
};

QByteArray GetValWrite(const QByteArray& name) { return printer::BuildGetValCmd(name); }

// The header of the key serial number in the user's zone (1, no -Factory).
QByteArray SerialKeyWrite() {
  // These bytes must equal what the read writes, or the armed fault would not strike. Zone 1
  // therefore has to match Run() after a Start without -Factory.
  return printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_serial_no, printer::KeyTextSize);
}

// clang-format off
const LaterQuestion kLaterQuestions[] = {
    {"TextSerial", "Ketra K3", InfoQuestion::SerialNo, "getval serial_no", GetValWrite(printer::CmdName_serial_no)},
    {"CutterCount", "Ketra K3", InfoQuestion::CutCount, "getval cutter_cnt", GetValWrite(printer::CmdName_cutter_cnt)},
    {"Mileage", "Ketra K3", InfoQuestion::Mileage, "getval mileage", GetValWrite(printer::CmdName_mileage)},
    {"KeySerial", "Cassum C1-S", InfoQuestion::SerialNo, "getkey 0x0001/32", SerialKeyWrite(), true,
     InfoQuestion::CutCount},
    {"KeyModeCutCount", "Brenno B4C", InfoQuestion::CutCount, "getval get_counter cut",
     GetValWrite(printer::CmdName_get_counter_cut)},
    {"KeyModeMileage", "Brenno B4C", InfoQuestion::Mileage, "getval get_counter heat",
     GetValWrite(printer::CmdName_get_counter_heat)},
    {"ShortPollMileage", "Quorra QL-40", InfoQuestion::Mileage, "getval mileage", GetValWrite(printer::CmdName_mileage)},
};
// clang-format on

void PrintTo(const LaterQuestion& q, std::ostream* os) { *os << q.name; }

// Lets the test loop over the questions and look up the field each one fills.
std::optional<QString> InfoField(const PrinterInfo& info, InfoQuestion question) {
  switch (question) {
    case InfoQuestion::SerialNo:
      return info.serialNo;
    case InfoQuestion::CutCount:
      return info.cutCount;
    case InfoQuestion::Mileage:
      return info.mileage;
  }
  // Reached by a value outside the enumerators. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point here when a question is added.
  return std::nullopt;
}

// A later question the line fails is no answer either: the read says why
// once, asks nothing more, and gives back what came before it and the version
// with the protocol it decided.
class LostLaterQuestion : public PanelFlow,
                          public ::testing::WithParamInterface<std::tuple<LaterQuestion, testenv::LineFault>> {
 protected:
  std::optional<PrinterInfo> Read() {
    // Ends on return, so the callers can use Sent straight after Read.
    const printer::Connection port = printer::ConnectCurrentPort();
    EXPECT_TRUE(port.IsOpen());
    return ReadPrinterInfo(*Profile(), Run());
  }
};

TEST_P(LostLaterQuestion, EndsTheReadThereWithWhatCameBefore) {
  const auto& [q, fault] = GetParam();
  Start(QLatin1String(q.model));
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  // A first read on a healthy line serves as the reference: its frames, fields and mode are what
  // the broken read is measured against, so the table holds no expected values of its own.
  const std::optional<PrinterInfo> whole = Read();
  ASSERT_TRUE(whole.has_value());
  const QStringList wholeSent = Sent();
  const qsizetype at = wholeSent.indexOf(QLatin1String(q.frame));
  // The version is asked first, so a later question stands at index 1 or beyond; indexOf gives -1
  // when the frame is not there at all, which also stops the test.
  ASSERT_GE(at, 1) << wholeSent.join(u'|').toStdString();
  const int mode = Mode();

  // Armed after the reference read, which must not meet the fault.
  testenv::ArmAtQuestion(*sim, fault, q.write);
  const std::optional<PrinterInfo> info = Read();
  ASSERT_TRUE(info.has_value());
  // A key answer is complete once its known size has arrived, so trouble after it hits the next
  // question. For KeySerial with such a fault the serial number is kept and the cutter count is
  // the one lost; for TextSerial the same fault loses the serial number itself.
  const InfoQuestion lost = fault.afterTheAnswer && q.keyReply ? q.next : q.question;
  EXPECT_EQ(info->lineFailedAt, lost);
  EXPECT_EQ(info->version, whole->version);
  EXPECT_EQ(Mode(), mode);
  for (const InfoQuestion field : {InfoQuestion::SerialNo, InfoQuestion::CutCount, InfoQuestion::Mileage}) {
    // Relies on the enumerators standing in the order the questions are asked. With CutCount lost,
    // the serial number must equal the reference, and the cutter count and the mileage must be
    // missing.
    EXPECT_EQ(InfoField(*info, field), field < lost ? InfoField(*whole, field) : std::nullopt)
        << "field " << static_cast<int>(field);
  }
  // Up to the question (its write refused never reached the printer), and nothing after it.
  const QStringList sent = Sent();
  // For the cutter count of Ketra K3 the index is 2: version and serial number went out before it.
  // Two frames mean its own write was refused, three that it arrived; four would mean the read
  // went on to the mileage.
  EXPECT_TRUE(sent.size() == at || sent.size() == at + 1) << sent.join(u'|').toStdString();
  EXPECT_EQ(sent, wholeSent.mid(0, sent.size()));
  const QStringList boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  // The reader of key values does not open the port again, so a refused reopening cannot show
  // there and the plain read error is expected.
  if (fault.reopenRefused && !q.keyReply)
    EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
  else
    EXPECT_EQ(boxes.front(), core::Language().errReadData);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostLaterQuestion, ::testing::ValuesIn(testenv::UnderLineFaults(kLaterQuestions)),
                         testenv::CaseAndFaultName());

struct StateCase {
  const char* model;
  int mode;
  // The status bytes as hex text, two digits a byte, in the order the printer sends them.
  const char* replyHex;
  QStringList keys;
};

class PrinterStateRead : public PanelFlow, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PrinterStateRead, ListsTheStatesOfTheBytesThatCame) {
  const StateCase& c = GetParam();
  Start(QLatin1String(c.model));
  // ReadPrinterState takes no mode and asks no version, as the frames show, so the session's mode
  // must be set beforehand.
  printer::CurrentSession().SetProtocolMode(c.mode);
  sim->Printer().SetText("printer_status", QByteArray::fromHex(c.replyHex));
  EXPECT_EQ(ReadPrinterState(*Profile()), c.keys);
  EXPECT_EQ(Sent(), QStringList({"getval printer_status"}));
}

// In these cases a cleared bit reports a state, numbered by byte * 8 + bit. FFFFEF... clears bit 4
// of the third byte, 2 * 8 + 4 = 20, so PState20. FF00 clears the whole second byte, yet lists
// only 8, 9 and 13, as not each bit has a state. With nothing to list the answer is PState0. The
// same reply from Brenno B4-300 gives a different state in mode 1 and in mode 2.
INSTANTIATE_TEST_SUITE_P(
    Replies, PrinterStateRead,
    ::testing::Values(StateCase{"Arvel A2", 2, "FFFFFFFFFF", {"PState0"}},
                      StateCase{"Arvel A2", 2, "FDFFFFFFFF", {"PState1"}},
                      StateCase{"Arvel A2", 2, "FF00", {"PState8", "PState9", "PState13"}},
                      StateCase{"Pexa P2", 1, "FFFFFFFFDF", {"PState0"}},
                      StateCase{"Pexa P2", 1, "EFFFFFFFFF", {"Lang_PState_Printing"}},
                      StateCase{"Brenno B4-300", 1, "FFBFFFFFFF", {"Lang_PState_RibbonNearEnd"}},
                      // A printer of the alternative state set that reported V10.
                      StateCase{"Brenno B4-300", 2, "FFBFFFFFFF", {"Lang_PState_WifiUnLink"}},
                      StateCase{"Brenno B6-600", 1, "FFFFEFFFFF", {"PState20"}}));

TEST_F(PanelFlow, NoStateReplyListsNothingAndAPortThatDoesNotOpenReadsNothing) {
  Start(QStringLiteral("Arvel A2"));
  SilenceText("printer_status");
  // The port opened and the printer said nothing: an empty list. The refused port below gives
  // nullopt instead, so a caller can tell the two apart.
  EXPECT_EQ(ReadPrinterState(*Profile()), QStringList());
  sim->RefuseOpens(true);
  EXPECT_EQ(ReadPrinterState(*Profile()), std::nullopt);
}

TEST_F(PanelFlow, TheSerialNumberGoesOutByTextOrKeyAndAFailedWriteIsSaid) {
  Start(QStringLiteral("Arvel A2"));
  // Blanks alone count as no number, and the port sees no frame.
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("   "), *Profile(), Run()), SerialWrite::NothingToWrite);
  EXPECT_EQ(Sent(), QStringList());
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN123"), *Profile(), Run()), SerialWrite::Written);
  EXPECT_EQ(Sent(), QStringList({"setval serial_no SN123", "do reset_printer"}));
  EXPECT_EQ(sim->Printer().Text("serial_no"), QByteArray("SN123"));
  // Strikes the write that carries the number, so the result must be Failed and the restart that
  // follows a good write must be left out.
  sim->FailWritesContaining("serial_no");
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN124"), *Profile(), Run()), SerialWrite::Failed);
  EXPECT_EQ(Sent(), QStringList()) << "no restart for a number the printer never got";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(PanelFlow, AFactorySerialNumberOfTheKeyProtocolIsUnlockedAndSaved) {
  Start(QStringLiteral("Pexa P2"), {QStringLiteral("-Factory")});
  // The blanks around the number are trimmed before it is packed into its field.
  EXPECT_EQ(WriteSerialNumber(QStringLiteral(" SN9 "), *Profile(), Run()), SerialWrite::Written);
  // The field has a fixed 32 bytes, filled up with zeros: "SN9" gives 534E39 and then 58 zero
  // digits, 64 hex digits in all.
  const QString field = QString::fromLatin1(QByteArray("SN9").leftJustified(32, '\0').toHex().toUpper());
  EXPECT_EQ(Sent(), QStringList({"do unlock_para", "setkey 0x0001/32=" + field + " z0", "do save_param_zone",
                                 "do reset_printer"}));
}

// The line fails under one of the serial number's writes: nothing more goes
// out (no restart on a new connection for a number the printer never got), the
// write is reported failed, and the port is closed.
struct LostSerialCase {
  const char* name;
  QByteArray write;  // the write the line fails under
};

// The writes that come before the restart in the factory sequence, in the order they go out.
const LostSerialCase kLostSerialCases[] = {
    {"Unlock", "unlock_para"},
    {"Number", "setkey"},
    {"Save", "save_param_zone"},
};

class LostSerialWrite : public PanelFlow,
                        public ::testing::WithParamInterface<std::tuple<LostSerialCase, testenv::LineFault>> {};

TEST_P(LostSerialWrite, EndsTheWritingWithoutARestart) {
  const auto& [c, fault] = GetParam();
  Start(QStringLiteral("Brenno B4C"));
  testenv::ArmAtQuestion(*sim, fault, c.write);
  // Zone 0 is handed in directly, because this printer's factory sequence has an unlock for the
  // first case to strike; Run() would give zone 1 here, as Start got no -Factory.
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN8"), *Profile(), {0, false}), SerialWrite::Failed);
  // How much went out before the fault differs from case to case, so just the absence of the
  // restart is checked; Sent itself checks that the port is closed.
  const QStringList sent = Sent();
  EXPECT_FALSE(sent.contains(QStringLiteral("do reset_printer"))) << sent.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, LostSerialWrite,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostSerialCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

// The serial number's key frame as Describe shows it.
QString SerialKeyFrame(const QByteArray& text, int zone) {
  // For "SN7" and zone 1 this gives setkey 0x0001/32=534E37, 58 zero digits and z1. The hex digits
  // hold no percent sign, so the second arg cannot mistake them for a place marker.
  return QStringLiteral("setkey 0x0001/32=%1 z%2")
      .arg(QString::fromLatin1(text.leftJustified(32, '\0').toHex().toUpper()))
      .arg(zone);
}

struct SerialCase {
  const char* name;
  const char* model;
  // The zone, then whether the legacy dialect is on. It is handed to the write as it stands, not
  // derived from the switches.
  PanelRun run;
  QStringList sent;
};

void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class SerialNumberWrite : public PanelFlow, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialNumberWrite, SendsTheFamilysLinesInOrder) {
  const SerialCase& c = GetParam();
  Start(QLatin1String(c.model));
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN7"), *Profile(), c.run), SerialWrite::Written);
  EXPECT_EQ(Sent(), c.sent);
}

// What varies is the frame around the number. The version is asked by the probe printer, the
// unlock belongs to zone 0, and the save is sent for Pexa P2 and Brenno B4C but not for the
// printers that reach the key write by the legacy dialect or as a key model of the text protocol.
// The restart closes each sequence.
INSTANTIATE_TEST_SUITE_P(
    Families, SerialNumberWrite,
    ::testing::Values(
        SerialCase{"KeyPrinterOutsideTheFactoryIsSavedNotUnlocked", "Pexa P2", {1, false},
                   {SerialKeyFrame("SN7", 1), "do save_param_zone", "do reset_printer"}},
        SerialCase{"VersionProbePrinterInTheFactory", "Brenno B4C", {0, false},
                   {"getval printer_version", "do unlock_para", SerialKeyFrame("SN7", 0), "do save_param_zone",
                    "do reset_printer"}},
        SerialCase{"TextPrinterUnderTheLegacyDialectGoesByKey", "Arvel A2", {1, true},
                   {SerialKeyFrame("SN7", 1), "do reset_printer"}},
        SerialCase{"KeyModelOfTheTextProtocolIsNotSaved", "Dorrin D8", {1, false},
                   {SerialKeyFrame("SN7", 1), "do reset_printer"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The next state read takes its table from the mode this write settled on.
TEST_F(PanelFlow, ASerialNumberWriteWhoseVersionProbeIsSilentLeavesTheKeyProtocol) {
  Start(QStringLiteral("Brenno B4C"));
  // Starts from the other mode, so the 1 below can come only from the silent probe.
  printer::CurrentSession().SetProtocolMode(2);
  SilenceText("printer_version");
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN7"), *Profile(), Run()), SerialWrite::Written);
  EXPECT_EQ(Mode(), 1);
}

// A probe the line cut off is no answer: the write stops there, says why
// once, and the mode stays.
TEST_F(PanelFlow, ASerialNumberWriteWhoseVersionProbeIsCutOffWritesNothing) {
  Start(QStringLiteral("Brenno B4C"));
  printer::CurrentSession().SetProtocolMode(2);
  printer::CurrentSession().SetErrorSink(platform::ShowError);
  sim::Faults drop;
  // The probe is the first frame this write sends, so it is the one the line drops on.
  drop.dropOnNextFrame = true;
  sim->Printer().SetFaults(drop);
  // NotAsked is kept apart from Failed: the number itself was not tried, since the protocol to
  // send it by was not known.
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN7"), *Profile(), Run()), SerialWrite::NotAsked);
  EXPECT_EQ(Mode(), 2);
  EXPECT_EQ(Sent(), QStringList({"getval printer_version"}));
  EXPECT_EQ(BoxTexts(), QStringList({core::Language().errReadData}));
}

struct RefusedSerialCase {
  const char* model;
  QString text;
  SerialWrite result;
};

// This suite has no name generator, so the model and the quoted text are what identify a failing
// case.
void PrintTo(const RefusedSerialCase& c, std::ostream* os) { *os << c.model << " \"" << c.text.toStdString() << '"'; }

class RefusedSerialNumber : public PanelFlow, public ::testing::WithParamInterface<RefusedSerialCase> {};

// A serial number the printer would not keep as typed is refused before anything goes out: no "?" for a
// character the code page lacks, no field cut short, no line broken by a quote.
TEST_P(RefusedSerialNumber, SendsNothing) {
  const RefusedSerialCase& c = GetParam();
  Start(QLatin1String(c.model));
  EXPECT_EQ(WriteSerialNumber(c.text, *Profile(), Run()), c.result);
  EXPECT_EQ(Sent(), QStringList());
}

// The limits as the cases draw them: a character outside the code page is refused for both
// protocols, 33 characters are one more than the key field's 32 bytes, and a quote is refused for
// the text printer, where it would end the quoted value early.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedSerialNumber,
    ::testing::Values(RefusedSerialCase{"Arvel A2", QStringLiteral("SN\u4E2D1"), SerialWrite::NotInCodePage},
                      RefusedSerialCase{"Pexa P2", QStringLiteral("SN\u4E2D1"), SerialWrite::NotInCodePage},
                      RefusedSerialCase{"Pexa P2", QString(33, u'7'), SerialWrite::TooLong},
                      RefusedSerialCase{"Arvel A2", QStringLiteral("SN\"1"), SerialWrite::Unsendable}));

TEST_F(PanelFlow, ASerialNumberOfAFullFieldOrWithAQuoteGoesByKey) {
  Start(QStringLiteral("Pexa P2"));
  // Exactly 32 characters fill the field to its last byte with no zero left behind them; one more
  // is refused as TooLong.
  const QByteArray full(32, '7');
  EXPECT_EQ(WriteSerialNumber(QString::fromLatin1(full), *Profile(), Run()), SerialWrite::Written);
  // Looks at the first frame alone, since the save and the restart follow it. Sent empties the
  // log, so the second write below starts again at index 0.
  EXPECT_EQ(Sent().value(0), SerialKeyFrame(full, 1));
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN\"1"), *Profile(), Run()), SerialWrite::Written);
  EXPECT_EQ(Sent().value(0), SerialKeyFrame("SN\"1", 1));
}

struct ButtonCase {
  const char* name;
  // The control's name, by which PlanTestAction picks the action.
  const char* button;
  const char* model;
  bool factory;
  QStringList sent;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class TestButtons : public PanelFlow, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TestButtons, SendExactlyTheirCommandsAndCloseThePort) {
  const ButtonCase& c = GetParam();
  Start(QLatin1String(c.model), c.factory ? QStringList{QStringLiteral("-Factory")} : QStringList{});
  // Must come before Mode() is read into the context, as it may change the mode. For a
  // version-probe printer it also asks the version, which is why those cases list that frame
  // first.
  SettleProtocolForClick(*Profile());
  TestActionContext context;
  context.model = Profile();
  context.protocolMode = Mode();
  context.run = Run();
  const TestAction action = PlanTestAction(QLatin1String(c.button), context);
  // The empty braces give no confirmation and no dialog callback; the buttons of this table are
  // done without either.
  EXPECT_EQ(RunTestAction(action, {}), ActionResult::Done);
  clock.Sleep(1000);  // a byte written alone is a frame once the line is quiet
  EXPECT_EQ(Sent(), c.sent);
}

// A version-probe printer that does not answer its version is taken to speak
// the key protocol for the click, whatever mode an earlier model left.
TEST_F(PanelFlow, ASilentVersionProbeGivesTheClickTheKeyProtocol) {
  Start(QStringLiteral("Brenno B4C"));
  printer::CurrentSession().SetProtocolMode(2);
  SilenceText("printer_version");
  SettleProtocolForClick(*Profile());
  EXPECT_EQ(Mode(), 1);
  TestActionContext context;
  context.model = Profile();
  context.protocolMode = Mode();
  context.run = Run();
  EXPECT_EQ(RunTestAction(PlanTestAction(QStringLiteral("btnCalibrateSensor"), context), {}), ActionResult::Done);
  // locat_learn is the key protocol's command; in mode 2 the same button would send
  // calibrate_sensor, as the table below shows for a text printer.
  EXPECT_EQ(Sent(), QStringList({"getval printer_version", "do locat_learn"}));
}

// The test clock, counting the times a wait lets the window's events run.
class EventCountingClock : public platform::IClock {
 public:
  // Keeps a reference to the clock without owning it, so that clock must outlive this one.
  explicit EventCountingClock(platform::VirtualClock& inner) : inner_(inner) {}
  std::uint32_t TickCount() override { return inner_.TickCount(); }
  void Sleep(int ms) override { inner_.Sleep(ms); }
  QDateTime Now() override { return inner_.Now(); }
  // Counts instead of passing the call on, so a test can require that a wait let no events run at
  // all.
  void ProcessEvents() override { ++processed; }
  bool SleepUntil(int ms, const DueIn& dueIn) override { return inner_.SleepUntil(ms, dueIn); }
  int processed = 0;

 private:
  platform::VirtualClock& inner_;
};

// The pause between saving and learning lets no other click in: a second
// action would open and close the same port in the middle of this one.
TEST_F(PanelFlow, TheLearnWithoutPaperRunsWholeWithoutLettingOtherClicksIn) {
  Start(QStringLiteral("Brenno B4C"), {QStringLiteral("-Factory")});
  SettleProtocolForClick(*Profile());
  TestActionContext context;
  context.model = Profile();
  context.protocolMode = Mode();
  context.run = Run();
  const TestAction action = PlanTestAction(QStringLiteral("BtnNoPaperAutoLearn"), context);
  // Wraps the fixture's clock, so the pauses still advance the virtual time the simulated printer
  // lives on.
  EventCountingClock counting(clock);
  {
    // Covers the action alone; settling the protocol was done before and is not counted.
    platform::ScopedClock scope(counting);
    EXPECT_EQ(RunTestAction(action, {}), ActionResult::Done);
  }
  // Puts the fixture's clock back explicitly, whatever the scope restored, before the frames are
  // collected.
  platform::SetClock(&clock);
  EXPECT_EQ(counting.processed, 0);
  EXPECT_EQ(Sent(), QStringList({"getval printer_version", "do unlock_para", "setkey 0x00CE/1=00 z0",
                                 "do save_param_zone", "do rec_paper_learn"}));
}

// Many buttons stand here once for a text printer and once for a key printer, since the mode picks
// the commands: Button15 sends label_learn by text, but sets the media sensor to gap and then
// sends locat_learn by key. In the key form of the factory default the zone goes out as a byte of
// its own after clr_param_zone, 1 normally and 0 with -Factory, which also replaces the opening
// factory_default by an unlock and adds a restart.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TestButtons,
    ::testing::Values(
        ButtonCase{"CalibrateText", "btnCalibrateSensor", "Arvel A2", false, {"do calibrate_sensor"}},
        ButtonCase{"CalibrateKey", "btnCalibrateSensor", "Pexa P2", false, {"do locat_learn"}},
        ButtonCase{"FactoryDefaultText", "btnFactoryDefault", "Arvel A2", true, {"do factory_default"}},
        ButtonCase{"FactoryDefaultKey", "btnFactoryDefault", "Pexa P2", false,
                   {"do factory_default", "do clr_param_zone", ZoneByte('\1')}},
        ButtonCase{"FactoryDefaultKeyFactory", "btnFactoryDefault", "Pexa P2", true,
                   {"do unlock_para", "do clr_param_zone", ZoneByte('\0'), "do reset_printer"}},
        ButtonCase{"LabelLearnText", "Button15", "Arvel A2", false, {"do label_learn"}},
        ButtonCase{"LabelLearnKey", "Button15", "Pexa P2", false, {"setval media_sensor gap", "do locat_learn"}},
        ButtonCase{"BlackMarkKey", "Button16", "Pexa P2", false, {"setval media_sensor black_mark", "do locat_learn"}},
        ButtonCase{"NoPaperText", "BtnNoPaperAutoLearn", "Arvel A2", false, {"do rec_nopaper_learn"}},
        ButtonCase{"NoPaperKey", "BtnNoPaperAutoLearn", "Pexa P2", false,
                   {"setval media_sensor continuous", "do locat_learn"}},
        // A version-probe printer asks its version first (the port opened and closed for it).
        ButtonCase{"NoPaperProbeFactory", "BtnNoPaperAutoLearn", "Brenno B4C", true,
                   {"getval printer_version", "do unlock_para", "setkey 0x00CE/1=00 z0", "do save_param_zone",
                    "do rec_paper_learn"}},
        ButtonCase{"NoPaperProbe", "BtnNoPaperAutoLearn", "Brenno B4C", false,
                   {"getval printer_version", "do rec_paper_learn"}},
        ButtonCase{"HavePaperKey", "BtnHavePaperAutoLearn", "Pexa P2", false, {"do locat_learn"}},
        ButtonCase{"HavePaperText", "BtnHavePaperAutoLearn", "Arvel A2", false, {"do rec_paper_learn"}},
        ButtonCase{"Tray", "Button10", "Fennic T1", false, {"do printer_action tray"}},
        ButtonCase{"SelfTestPage", "btnConfigPage", "Arvel A2", false, {"do configguration_page"}},
        ButtonCase{"Cutter", "Button6", "Ketra K3", false, {"do cutter_test"}},
        ButtonCase{"LhFilter", "btnSetLhFilter", "Arvel A2", false,
                   {"setval zpl_cmd_filter ^LH", "do save_param_zone", "do reset_printer"}},
        ButtonCase{"LhReset", "btnSetLhReset", "Arvel A2", false,
                   {"setval zpl_cmd_reset ^LH", "do save_param_zone", "do reset_printer"}},
        ButtonCase{"AdvancedCalibrationKey", "Button12", "Pexa P2", false, {"do locat_learn"}},
        ButtonCase{"RfidTestSendsNothing", "btnRfidTest", "Arvel A2", false, {}},
        ButtonCase{"BlackMarkText", "Button16", "Arvel A2", false, {"do blackmark_learn"}},
        ButtonCase{"PrintLastText", "btnPrintLast", "Arvel A2", false, {"do print_last_label"}},
        ButtonCase{"PrintLastKey", "btnPrintLast", "Pexa P2", false, {"do print_last_label"}},
        ButtonCase{"SensorGraphText", "btnPrintTestPage", "Arvel A2", false, {"do graph_sensor"}},
        ButtonCase{"SensorGraphKey", "btnPrintTestPage", "Pexa P2", false, {"do graph_sensor"}},
        ButtonCase{"SelfTestPageKey", "btnConfigPage", "Pexa P2", false, {"do configguration_page"}},
        ButtonCase{"HeadTestText", "btnPrintModel", "Arvel A2", false, {"do tph_test_page"}},
        ButtonCase{"HeadTestKey", "btnPrintModel", "Pexa P2", false, {"do tph_test_page"}},
        ButtonCase{"BlackBlockText", "Button13", "Arvel A2", false, {"do black_block"}},
        ButtonCase{"BlackBlockKey", "Button13", "Pexa P2", true, {"do black_block"}},
        ButtonCase{"BuzzerText", "Button8", "Arvel A2", false, {"do buzzer_test"}},
        ButtonCase{"BuzzerKey", "Button8", "Pexa P2", false, {"do buzzer_test"}},
        ButtonCase{"CutterKey", "Button6", "Pexa P2", false, {"do cutter_test"}},
        ButtonCase{"ResetText", "btnResetPrinter", "Arvel A2", false, {"do reset_printer"}},
        ButtonCase{"ResetKeyFactory", "btnResetPrinter", "Pexa P2", true, {"do reset_printer"}},
        ButtonCase{"LhFilterKey", "btnSetLhFilter", "Pexa P2", false,
                   {"setval zpl_cmd_filter ^LH", "do save_param_zone", "do reset_printer"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFlow, CancellingTheConfirmedFactoryDefaultSendsNothing) {
  Start(QStringLiteral("Quorra QL-40"));
  SettleProtocolForClick(*Profile());
  const TestAction action = PlanTestAction(QStringLiteral("btnFactoryDefault"), {Profile(), Mode(), Run()});
  // The first callback is the confirmation; answering no gives Stopped before a frame is sent. The
  // same action is then run again with yes, so a planned action is not used up by a run.
  EXPECT_EQ(RunTestAction(action, {[] { return false; }, {}}), ActionResult::Stopped);
  EXPECT_EQ(Sent(), QStringList());
  EXPECT_EQ(RunTestAction(action, {[] { return true; }, {}}), ActionResult::Done);
  EXPECT_EQ(Sent(), QStringList({"do factory_default"}));
}

TEST_F(PanelFlow, DialogButtonsOpenTheirDialogWithThePortAsTheirRowSays) {
  Start(QStringLiteral("Arvel A2"));
  QStringList opened;
  // -1 stands for "no dialog shown yet" and cannot be mistaken for a count of open ports.
  int openWhileShown = -1;
  const TestActionUi ui{{}, [&](const QString& dialog) {
                          opened << dialog;
                          // Counted inside the callback, because that is the moment at which the
                          // buttons differ; afterwards the port is closed in either case.
                          openWhileShown = sim->OpenConnections();
                        }};
  const auto run = [&](const char* button) {
    // These actions need no model, so the context carries just mode 2.
    return RunTestAction(PlanTestAction(QLatin1String(button), {{}, 2, {}}), ui);
  };
  EXPECT_EQ(run("btnPressureCalibration"), ActionResult::Done);
  EXPECT_EQ(openWhileShown, 1) << "kept open under the dialog";
  EXPECT_EQ(run("Button19"), ActionResult::Done);
  EXPECT_EQ(openWhileShown, 0) << "closed before the dialog";
  EXPECT_EQ(run("btnBaddots"), ActionResult::Done);
  EXPECT_EQ(opened, QStringList({"TlblPressureX", "TForm12", "TfrmBaddots"}));
  EXPECT_EQ(Sent(), QStringList());
}

TEST_F(PanelFlow, APortThatDoesNotOpenEndsTheClick) {
  Start(QStringLiteral("Arvel A2"));
  sim->RefuseOpens(true);
  // The result has its own value, so a caller can tell a port that did not open from an action
  // that failed on the way.
  EXPECT_EQ(RunTestAction(PlanTestAction(QStringLiteral("btnConfigPage"), {{}, 2, {}}), {}),
            ActionResult::PortNotOpened);
  EXPECT_EQ(Sent(), QStringList());
}

TEST_F(PanelFlow, TheLabelFolderSendsEveryFileInOneWriteEach) {
  Start(QStringLiteral("Quorra QL-40"));
  const QString folder = env.ProgramDir() + QStringLiteral("L100mm x 80mm");
  // Creates the label folder along with a subfolder, which must not be taken for a file to send.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
  // Each QFile closes at the end of its pass, so the contents are on disk before the button reads
  // the folder.
  for (const auto& [name, text] : {std::pair{"a.prn", "^XA^FDA^FS^XZ\r\n"}, {"b.prn", "^XA^FDB^FS^XZ\r\n"}}) {
    QFile file(folder + u'/' + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  EXPECT_EQ(RunTestAction(PlanTestAction(QStringLiteral("btnLabelTest1"), {{}, 2, {}}), {}), ActionResult::Done);
  // One frame a file, with the line end kept: the contents go out as they are and are not joined.
  EXPECT_EQ(Sent(), QStringList({"raw ^XA^FDA^FS^XZ\r\n", "raw ^XA^FDB^FS^XZ\r\n"}));
  // The second button looks in another folder, which this test did not create; that still counts
  // as Done.
  EXPECT_EQ(RunTestAction(PlanTestAction(QStringLiteral("btnLabelTest2"), {{}, 2, {}}), {}), ActionResult::Done);
  EXPECT_EQ(Sent(), QStringList()) << "a missing folder sends nothing";
}

// A file too large for one write (its length in 32 bits would wrap to a few
// bytes, which would go out as the label) is not read and sends nothing; the
// files beside it still go.
TEST_F(PanelFlow, ALabelFileTooLargeForOneWriteSendsNothing) {
  Start(QStringLiteral("Quorra QL-40"));
  const QString folder = env.ProgramDir() + QStringLiteral("L100mm x 80mm");
  ASSERT_TRUE(QDir().mkpath(folder));
  testenv::TestEnv::WriteFile(folder + QStringLiteral("/a.prn"), "^XA^FDA^FS^XZ\r\n");
  QFile huge(folder + QStringLiteral("/b.prn"));
  // The size is 2^32 + 5, so a length cut to 32 bits would read as 5. Growing the file by resize
  // avoids writing four gigabytes.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((qint64{1} << 32) + 5));  // sparse
  huge.close();
  // One unsendable file makes the whole result Failed, although a.prn was sent, as the next line
  // checks.
  EXPECT_EQ(RunTestAction(PlanTestAction(QStringLiteral("btnLabelTest1"), {{}, 2, {}}), {}), ActionResult::Failed);
  EXPECT_EQ(Sent(), QStringList({"raw ^XA^FDA^FS^XZ\r\n"}));
  QFile::remove(huge.fileName());
}

TEST_F(PanelFlow, TheDisplayLanguageOfAKeyPrinterIsReadAndSetAfterTheUnlock) {
  Start(QStringLiteral("Cassum C1-S"), {QStringLiteral("-Factory")});
  // The value is one byte on the wire and decimal text for the panel: byte 00 reads as "0", and
  // "7" is written as 07.
  EXPECT_EQ(ReadDisplayLanguage(Mode(), Run()).value, QStringLiteral("0"));
  EXPECT_EQ(SetDisplayLanguage(QStringLiteral("7"), Mode(), Run()), DisplayLanguageSet::Written);
  EXPECT_EQ(sim->Printer().Key(0x01D3), QByteArray("\x07", 1));
  EXPECT_EQ(ReadDisplayLanguage(Mode(), Run()).value, QStringLiteral("7"));
  // The frames of both reads and the set together: a read is a single question with no unlock,
  // while the set in zone 0 unlocks, writes, saves and restarts.
  EXPECT_EQ(Sent(), QStringList({"getkey 0x01D3/1", "do unlock_para", "setkey 0x01D3/1=07 z0", "do save_param_zone",
                                 "do reset_printer", "getkey 0x01D3/1"}));
}

// The pause between the save and the reset lets no other click in: a second
// Set would run its whole sequence, and its reset, inside this one.
TEST_F(PanelFlow, TheDisplayLanguageSetRunsWholeWithoutLettingOtherClicksIn) {
  Start(QStringLiteral("Cassum C1-S"));
  EventCountingClock counting(clock);
  {
    platform::ScopedClock scope(counting);
    // The counting clock is in place for the whole set, so events run during the pause before the
    // reset would show in processed.
    EXPECT_EQ(SetDisplayLanguage(QStringLiteral("7"), Mode(), Run()), DisplayLanguageSet::Written);
  }
  platform::SetClock(&clock);
  EXPECT_EQ(counting.processed, 0);
}

// The zone is the one handed in, whatever the run's switches say.
TEST_F(PanelFlow, TheKeyWritesCarryTheZoneTheyAreHanded) {
  Start(QStringLiteral("Pexa P2"));
  // Start got no -Factory, so the switches would give zone 1; the unlocks and the z0 in the frames
  // can only come from this value.
  const PanelRun factory{0, false};
  EXPECT_EQ(WriteSerialNumber(QStringLiteral("SN7"), *Profile(), factory), SerialWrite::Written);
  EXPECT_EQ(SetDisplayLanguage(QStringLiteral("3"), Mode(), factory), DisplayLanguageSet::Written);
  const QString field = QString::fromLatin1(QByteArray("SN7").leftJustified(32, '\0').toHex().toUpper());
  // Both writes in one list: each runs its full sequence from unlock to restart before the next
  // one begins.
  EXPECT_EQ(Sent(), QStringList({"do unlock_para", "setkey 0x0001/32=" + field + " z0", "do save_param_zone",
                                 "do reset_printer", "do unlock_para", "setkey 0x01D3/1=03 z0", "do save_param_zone",
                                 "do reset_printer"}));
}

TEST_F(PanelFlow, ADisplayLanguageThatDoesNotComeIsNoValue) {
  Start(QStringLiteral("Cassum C1-S"));
  SilenceKey(0x01D3);
  const auto read = ReadDisplayLanguage(Mode(), Run());
  EXPECT_EQ(read.value, std::nullopt);
  EXPECT_FALSE(read.status.LineFailed()) << "a silent printer is no failed line";
  // Checked directly, because this test does not go through Sent.
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(PanelFlow, TheDisplayLanguageOfATextPrinterIsSetNotRead) {
  Start(QStringLiteral("Arvel A2"));
  EXPECT_EQ(ReadDisplayLanguage(Mode(), Run()).value, std::nullopt);
  EXPECT_EQ(SetDisplayLanguage(QStringLiteral("3"), Mode(), Run()), DisplayLanguageSet::Written);
  // The read leaves no frame at all, and the text set is a single command with neither save nor
  // restart after it.
  EXPECT_EQ(Sent(), QStringList({"setval display_language 3"}));
  EXPECT_EQ(sim->Printer().Text("display_language"), QByteArray("3"));
  sim->FailWritesContaining("display_language");
  // A write that fails on an open port gives Failed; the refused opening below gives
  // PortNotOpened, so the two can be reported differently.
  EXPECT_EQ(SetDisplayLanguage(QStringLiteral("7"), Mode(), Run()), DisplayLanguageSet::Failed);
  sim->RefuseOpens(true);
  EXPECT_EQ(SetDisplayLanguage(QStringLiteral("3"), Mode(), Run()), DisplayLanguageSet::PortNotOpened);
}

}  // namespace
