// The Wi-Fi page against the simulated printer: the work mode choosing the
// keys, DHCP judged by the list's values, the network name's percent coding in
// both protocols, a password that could not be read, and the check before the
// write-all.
#include <QRegularExpression>

#include "InterfaceWorld.h"
#include "config_pages/EditRules.h"
#include "config_pages/LangTexts.h"
#include "config_pages/PageTexts.h"
#include "config_pages/WifiPage.h"

namespace {

// Drives the Wi-Fi page's read and write functions against a simulated printer and compares the
// exact frames that go out. StartModel comes first, because it sets the environment and lists for
// one model; Read then fills the shared state from the printer, a test changes that state as a
// user would, and Write turns it into frames. Parameterised suites below derive from this fixture,
// so one rule can be checked on models that speak by text and by key. Most expectations compare
// whole lists, so an extra frame or a changed order fails as surely as a missing one.
class WifiPage : public InterfaceWorld<config::WifiPageState, config::WifiPageEnv> {
 protected:
  void StartModel(const char* model, const QStringList& args = {}) {
    StartPage(QString::fromLatin1(model), &config::WifiModelEnv, &config::ApplyWifiModelLists, args);
  }
  bool Read() { return ReadWith(&config::ReadWifiPage); }
  QStringList Write() { return WriteWith(&config::WriteWifiPage); }
  // A failed assertion here ends only this helper, not the calling test, which goes on with the
  // earlier choice and may then report further failures.
  void Choose(config::ComboField& combo, const QString& caption) { ASSERT_TRUE(combo.SelectText(caption)); }
  // Looks a caption up by the value in front of it, so tests need not know the language: with the
  // line "on=Dynamisch", the value "on" gives "Dynamisch". The first matching line wins, and a
  // value not in the list gives an empty string.
  static QString Caption(const valuelists::ValueList& list, const char* value) {
    for (const QString& line : list)
      if (valuelists::LineToken(line) == QLatin1String(value)) return valuelists::LineCaption(line);
    return {};
  }
};

TEST_F(WifiPage, TextModelReadsEveryRowAndWritesItBackInOrder) {
  StartModel("Arvel A4-R");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 11);
  EXPECT_EQ(state.mode.Text(), env.stationCaption);
  EXPECT_EQ(state.name.text, QStringLiteral("SimNet"));
  EXPECT_EQ(state.password.text, QStringLiteral("simpass123"));
  EXPECT_EQ(state.dhcp.Text(), Caption(env.dhcpList, "on"));
  EXPECT_EQ(Texts(state.ip), QStringList({"192", "168", "2", "100"}));
  EXPECT_EQ(Texts(state.mac), QStringList({"00", "1A", "2B", "3C", "4D", "03"}));
  EXPECT_EQ(state.pwdNeeded.Text(), Caption(env.pwdNeededList, "YES"));
  EXPECT_EQ(state.secretType.Text(), QStringLiteral("Personal"));
  EXPECT_FALSE(state.downloadSecretVisible);
  // The printer reports DHCP as on, so no address, mask or gateway line may appear here, although
  // the read filled the address fields.
  EXPECT_EQ(Write(),
            QStringList({"setval wlan_switch off", "setval wlan_mod sta", "setval wlan_dhcp on",
                         "setval wlan_ssid SimNet", "setval wlan_key simpass123", "setval wlan_eap_mode off"}));
}

TEST_F(WifiPage, BinaryModelReadsKeysOfTheStationAndWritesThemBack) {
  StartModel("Pexa P6");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.mode.Text(), env.stationCaption);
  EXPECT_EQ(state.name.text, QStringLiteral("SimNet"));
  EXPECT_EQ(Texts(state.gateway), QStringList({"192", "168", "2", "1"}));
  // The key model sends its values in the same order as the text model: mode, DHCP, name, password
  // and security type follow the first switch. The number after the slash is the field's length in
  // bytes, so name and password each fill 32.
  EXPECT_EQ(Write(), QStringList({"setkey 0x0084/1=00 z1", "setkey 0x0078/1=02 z1", "setkey 0x0082/1=01 z1",
                                  "setkey 0x007C/32=" + FieldHex("SimNet") + " z1",
                                  "setkey 0x007D/32=" + FieldHex("simpass123") + " z1", "setkey 0x009F/1=00 z1"}));
}

// The work mode and DHCP in the protocol the page speaks for the model: the
// first key-protocol group reads and writes them by text, in words.
struct ModeWordsCase {
  // Passed to StartModel, which picks the protocol; the test itself has no branch on it.
  const char* model;
  QStringList frames;  // station with DHCP off, written back
};

class ModeAndDhcpWords : public WifiPage, public ::testing::WithParamInterface<ModeWordsCase> {};

// Starts from the printer's DHCP on, switches it off and writes. Expected frames are looked for
// one by one instead of as a whole list, since switching DHCP off also brings the address frames,
// which are not the subject here.
TEST_P(ModeAndDhcpWords, AreShownAndWrittenInThePagesProtocol) {
  const ModeWordsCase& c = GetParam();
  StartModel(c.model);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.mode.Text(), env.stationCaption);
  // The value behind "on" differs by protocol, so it is taken from the environment rather than
  // spelled out. The temporary byte array lives until the whole expression ends, which keeps the
  // pointer valid during the lookup.
  EXPECT_EQ(state.dhcp.Text(), Caption(env.dhcpList, env.dhcpOnValue.toLatin1().constData()));
  Choose(state.dhcp, Caption(env.dhcpList, env.dhcpOffValue.toLatin1().constData()));
  const QStringList written = Write();
  for (const QString& frame : c.frames) EXPECT_TRUE(written.contains(frame)) << frame.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModeAndDhcpWords,
    ::testing::Values(ModeWordsCase{"Arvel A4-R", {"setval wlan_mod sta", "setval wlan_dhcp off"}},
                      ModeWordsCase{"Dorrin D8", {"setval wlan_mod sta", "setval wlan_dhcp off"}},
                      ModeWordsCase{"Pexa P6", {"setkey 0x0078/1=02 z1", "setkey 0x0082/1=00 z1"}}),
    [](const auto& info) { return QString::fromLatin1(info.param.model).remove(u' ').remove(u'-').toStdString(); });

struct ModeCase {
  const char* name;
  const char* model;
  const char* mode;      // the work mode's value
  // Chooses list value "0" when true and "1" when false, the values used by the key models in this
  // table.
  bool dhcpOff;
  // What remains after the filter, in sending order; it includes the DHCP key 0x0082 as well as
  // the addresses. Empty means that none of these keys may be written.
  QStringList addressFrames;
};

class StaticAddresses : public WifiPage, public ::testing::WithParamInterface<ModeCase> {};

// 192.168.7.9, 255.255.255.0, 192.168.7.1 typed; the station and access-point
// keys, in each model's byte order.
TEST_P(StaticAddresses, FollowTheModeAndDhcp) {
  const ModeCase& c = GetParam();
  StartModel(c.model);
  Read();
  // The mode has to be set before writing because it decides the key set: value "2" uses 0x0081,
  // 0x0086 and 0x0085 for address, mask and gateway, value "1" uses 0x0080, 0x009B and 0x009A.
  Choose(state.mode, Caption(env.modeList, c.mode));
  Choose(state.dhcp, Caption(env.dhcpList, c.dhcpOff ? "0" : "1"));
  Type(state.ip, {"192", "168", "7", "9"});
  Type(state.mask, {"255", "255", "255", "0"});
  Type(state.gateway, {"192", "168", "7", "1"});
  // Keeps the address keys of both modes and the DHCP key, so a frame for the wrong mode stays in
  // the list and fails the comparison. Name, password and other frames are dropped.
  QStringList frames = Write().filter(QRegularExpression(QStringLiteral("0x00(8[0156]|9[AB]|82)")));
  EXPECT_EQ(frames, c.addressFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticAddresses,
    ::testing::Values(
        ModeCase{"StationLastOctetFirst", "Pexa P6", "2", true,
                 {"setkey 0x0082/1=00 z1", "setkey 0x0081/4=0907A8C0 z1", "setkey 0x0086/4=00FFFFFF z1",
                  "setkey 0x0085/4=0107A8C0 z1"}},
        ModeCase{"StationFirstOctetFirst", "Pexa P4", "2", true,
                 {"setkey 0x0082/1=00 z1", "setkey 0x0081/4=C0A80709 z1", "setkey 0x0086/4=FFFFFF00 z1",
                  "setkey 0x0085/4=C0A80701 z1"}},
        ModeCase{"AccessPoint", "Pexa P6", "1", true,
                 {"setkey 0x0082/1=00 z1", "setkey 0x0080/4=0907A8C0 z1", "setkey 0x009B/4=00FFFFFF z1",
                  "setkey 0x009A/4=0107A8C0 z1"}},
        ModeCase{"StationWithDhcpOn", "Pexa P6", "2", false, {"setkey 0x0082/1=01 z1"}},
        ModeCase{"AccessPointWithDhcpOn", "Pexa P6", "1", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WifiPage, TextAddressesGoAsTypedWithDhcpOff) {
  StartModel("Arvel A4-R");
  Read();
  Choose(state.dhcp, Caption(env.dhcpList, "off"));
  // Only the address is typed. The mask expected below is the one the read left in the state,
  // which shows that untouched address fields go out too once DHCP is off.
  Type(state.ip, {"10", "0", "0", "7"});
  const QStringList frames = Write();
  EXPECT_TRUE(frames.contains(QStringLiteral("setval wlan_dhcp off")));
  EXPECT_TRUE(frames.contains(QStringLiteral("setval wlan_ip 10.0.0.7")));
  EXPECT_TRUE(frames.contains(QStringLiteral("setval wlan_mask 255.255.255.0")));
}

// The DHCP captions are language texts; what decides is the value behind the caption.
TEST_F(WifiPage, DhcpIsJudgedByTheListValueInAnyLanguage) {
  StartModel("Arvel A4-R");
  Read();
  // The list and the combo's items must change together and keep the same order, since the page
  // goes from the shown caption back to the value. The tokens "on" and "off" stay, and they are
  // what the page must judge by.
  env.dhcpList = {QStringLiteral("on=Dynamisch"), QStringLiteral("off=Statisch")};
  state.dhcp.items = {QStringLiteral("Dynamisch"), QStringLiteral("Statisch")};
  state.dhcp.Select(1);
  // Selecting in the state does not stand for the user's event, so the change handler is called
  // directly; it is what enables or disables the address fields.
  config::WifiDhcpChanged(state, env);
  EXPECT_TRUE(state.ip[0].enabled);
  // The plan is built without being sent, so the test can look at its operations by name.
  config::WritePlan plan;
  config::WriteWifiPage(state, env, plan);
  bool addressWritten = false;
  // A text operation's name carries its quotation marks, so they belong to the comparison; without
  // them nothing would match.
  for (const config::WriteOp& op : plan.Ops()) addressWritten = addressWritten || op.name == "\"wlan_ip\"";
  EXPECT_TRUE(addressWritten);
  state.dhcp.Select(0);
  config::WifiDhcpChanged(state, env);
  EXPECT_FALSE(state.ip[0].enabled);
}

TEST_F(WifiPage, AnotherWorkModeReadsNoNameOrAddressKeys) {
  StartModel("Pexa P6");
  // Mode 3 is neither the access point's 1 nor the station's 2, so the page has no key set to read
  // the name and addresses from.
  Key(0x0078, "03");
  // Old texts are put in first so that the empty fields after the read prove they were cleared,
  // not merely never filled.
  state.name.text = QStringLiteral("old");
  state.password.text = QStringLiteral("oldpass12");
  Read();
  EXPECT_EQ(state.name.text, QString());
  EXPECT_EQ(state.password.text, QString());
  // The frames are joined into one string so that each key number can be searched for once, in
  // whatever kind of frame it might appear.
  const QString frames = Describe(TakeFrames()).join(u'|');
  for (const char* key : {"0x007C", "0x007A", "0x007D", "0x007B", "0x0081", "0x0080", "0x0086", "0x0085"})
    EXPECT_FALSE(frames.contains(QString::fromLatin1(key))) << key;
}

struct NameCase {
  const char* name;
  const char* model;
  // True looks for the stored name under key 0x007C, false under the text setting wlan_ssid.
  bool byKey;
  const char* typed;
  const char* stored;
};

class NetworkName : public WifiPage, public ::testing::WithParamInterface<NameCase> {};

// Checks both directions: the bytes the printer holds after a write, then the name shown after
// reading them back.
TEST_P(NetworkName, IsStoredCodedAndReadBackAsTyped) {
  const NameCase& c = GetParam();
  StartModel(c.model);
  Read();
  state.name.text = QString::fromUtf8(c.typed);
  Write();
  // A name that was never stored becomes an empty array, so the comparison below fails with a
  // readable value instead of reading an empty optional.
  const QByteArray stored = c.byKey ? sim->Printer().Key(0x007C).value_or(QByteArray())
                                    : sim->Printer().Text("wlan_ssid").value_or(QByteArray());
  // By key the name occupies a whole fixed-length field, so the expected text is laid out the same
  // way; by text it is compared bare.
  EXPECT_EQ(stored, c.byKey ? Field(c.stored) : QByteArray(c.stored));
  // Without this the typed name would still be there, and the last check would pass even if the
  // read brought nothing.
  state.name.text.clear();
  Read();
  EXPECT_EQ(state.name.text, QString::fromUtf8(c.typed));
}

// The é is C3 A9 in UTF-8 and becomes %C3%A9, and the space becomes a plus sign, so the 7
// characters of "Café 5G" are stored as 12. Underscore and hyphen go through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkName,
                         ::testing::Values(NameCase{"BinaryCoded", "Pexa P6", true, "Café 5G", "Caf%C3%A9+5G"},
                                           NameCase{"TextCoded", "Arvel A4-R", false, "Café 5G", "Caf%C3%A9+5G"},
                                           NameCase{"BinaryPlain", "Pexa P4", true, "Lab_Net-2", "Lab_Net-2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WifiPage, ACodedNameLongerThanTheFieldIsRefused) {
  StartModel("Pexa P6");
  Read();
  // Each é takes two UTF-8 bytes and each byte three coded characters, so six of them need 36
  // places while five would need 30 and fit. The limit of 32 therefore applies to the coded name,
  // not to the six characters typed.
  state.name.text = QString(6, QChar(0x00E9));  // 36 bytes coded
  EXPECT_EQ(RefusalsOf(&config::WriteWifiPage), QStringList({"lblWName: " + config::TextTooLongText(32)}));
}

// One length rule per field in both protocols, also on the page's own Set:
// a password empty or of 8 to 20 characters, a name of at most 32.
struct LengthCase {
  const char* name;
  const char* model;
  int nameLength;      // 0: the name as read
  int passwordLength;  // -1: the password as read
  const char* refusalKey;  // nullptr: written
  // The number put into the refusal text; left empty where the value is accepted.
  const char* limit;
};

// GoogleTest finds this by the argument's type and prints the case name on failure instead of the
// struct's raw bytes. It has to stay in the same namespace as LengthCase.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class LengthRules : public WifiPage, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthRules, HoldInBothProtocols) {
  const LengthCase& c = GetParam();
  StartModel(c.model);
  ASSERT_TRUE(Read());
  if (c.nameLength > 0) state.name.text = QString(c.nameLength, u'n');
  if (c.passwordLength >= 0) {
    state.password.text = QString(c.passwordLength, u'p');
    // Setting the text alone does not mark it as typed; the flag has to accompany it, as it would
    // after real input.
    state.password.userEdited = true;
  }
  if (c.refusalKey == nullptr) {
    const QStringList sent = Write();
    // Each pattern names the setting in both protocols, so one check serves either model. A count
    // of exactly one shows that the changed field and the untouched one are both sent, and neither
    // twice.
    EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("wlan_key|0x007D"))).size(), 1);
    EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("wlan_ssid|0x007C"))).size(), 1);
    return;
  }
  // A case changes either the name or the password, so a password length of -1 means the refusal
  // must stand at the name. The whole list is compared, so the other field may not be refused as
  // well.
  const QString label = c.passwordLength >= 0 ? QStringLiteral("lblWPWD") : QStringLiteral("lblWName");
  EXPECT_EQ(RefusalsOf(&config::WriteWifiPage),
            QStringList({label + ": " + config::LangFormat(QLatin1String(c.refusalKey), {QLatin1String(c.limit)})}));
}

// The lengths sit on both sides of each limit: 7 and 8, 20 and 21 for the password, 32 and 33 for
// the name. The 80-character cases get the same limit of 20 in both protocols.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthRules,
    ::testing::Values(LengthCase{"TextPassword80", "Arvel A4-R", 0, 80, "Lang_Word_WifiPwdLenMax", "20"},
                      LengthCase{"BinaryPassword80", "Pexa P6", 0, 80, "Lang_Word_WifiPwdLenMax", "20"},
                      LengthCase{"TextPassword21", "Arvel A4-R", 0, 21, "Lang_Word_WifiPwdLenMax", "20"},
                      LengthCase{"BinaryPassword21", "Pexa P6", 0, 21, "Lang_Word_WifiPwdLenMax", "20"},
                      LengthCase{"TextPassword7", "Arvel A4-R", 0, 7, "Lang_Word_WifiPwdLenMin", "8"},
                      LengthCase{"BinaryPassword7", "Pexa P6", 0, 7, "Lang_Word_WifiPwdLenMin", "8"},
                      LengthCase{"TextPassword20", "Arvel A4-R", 0, 20, nullptr, ""},
                      LengthCase{"BinaryPassword8", "Pexa P6", 0, 8, nullptr, ""},
                      LengthCase{"TextName33", "Arvel A4-R", 33, -1, "Lang_Word_WifiNameLenMax", "32"},
                      LengthCase{"BinaryName33", "Pexa P6", 33, -1, "Lang_Word_WifiNameLenMax", "32"},
                      LengthCase{"TextName32", "Arvel A4-R", 32, -1, nullptr, ""},
                      LengthCase{"BinaryName32", "Pexa P6", 32, -1, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PasswordCase {
  const char* name;
  bool readFails;
  // An empty string differs from nullptr: it means the user edited the field and left it empty.
  const char* typed;  // nullptr: left alone
  const char* sent;   // nullptr: no password is written
};

class PasswordWrite : public WifiPage, public ::testing::WithParamInterface<PasswordCase> {};

// An empty field can mean a failed read or a deliberate deletion. The edited flag tells them
// apart, so a password that could not be read is not wiped on the printer.
TEST_P(PasswordWrite, AnEmptyPasswordGoesOnlyWhenTheUserEmptiedIt) {
  const PasswordCase& c = GetParam();
  StartModel("Arvel A4-R");
  if (c.readFails) {
    sim::Faults faults;
    faults.silentTextKeys = {"wlan_key"};
    sim->Printer().SetFaults(faults);
  }
  EXPECT_EQ(Read(), !c.readFails);
  // The printer answers again before the write, so a missing password frame comes from the page's
  // decision and not from the fault.
  sim->Printer().SetFaults({});
  if (c.typed != nullptr) {
    state.password.text = QString::fromLatin1(c.typed);
    state.password.userEdited = true;
  }
  const QStringList sent = Write().filter(QStringLiteral("wlan_key"));
  EXPECT_EQ(sent, c.sent == nullptr ? QStringList() : QStringList({QString::fromLatin1(c.sent)}));
}

// Emptying by the user sends "setval wlan_key " with nothing after the space, even when the read
// had failed. A failed read left alone sends no line, and a password that was read and kept is
// sent again unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordWrite,
    ::testing::Values(PasswordCase{"ReadAndKept", false, nullptr, "setval wlan_key simpass123"},
                      PasswordCase{"ReadAndEmptiedByTheUser", false, "", "setval wlan_key "},
                      PasswordCase{"ReadFailedAndLeftEmpty", true, nullptr, nullptr},
                      PasswordCase{"ReadFailedThenTyped", true, "newpass99", "setval wlan_key newpass99"},
                      PasswordCase{"ReadFailedTypedAndEmptied", true, "", "setval wlan_key "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WifiPage, AFailedPasswordReadKeepsThePrintersKey) {
  StartModel("Pexa P6");
  sim::Faults faults;
  faults.silentKeyNumbers = {0x007D};
  sim->Printer().SetFaults(faults);
  EXPECT_FALSE(Read());
  // The error text holds this one line alone, so the other rows must still be read when the
  // password does not answer.
  EXPECT_EQ(tally->ErrorText(), core::CaptionAndText(QStringLiteral("lblWPWD"), core::Language().errReadData) + "\r\n");
  sim->Printer().SetFaults({});
  Write();
  EXPECT_EQ(sim->Printer().Key(0x007D), std::nullopt);  // never set: still the printer's own key
}

struct LeftKeyCase {
  const char* name;
  const char* model;
  // Selects which fault is set and where the result is looked for; the struct also serves the
  // non-ASCII name tests below.
  bool byKey;
};

class KeyLeftFromAnEarlierPrinter : public WifiPage, public ::testing::WithParamInterface<LeftKeyCase> {};

TEST_P(KeyLeftFromAnEarlierPrinter, IsNotSentAfterAFailedRead) {
  // The page shows the key of the printer read before; this printer's key
  // does not come.
  const LeftKeyCase& c = GetParam();
  StartModel(c.model);
  // Puts in a key as an earlier read would have, not as typed text, so the page must treat it as
  // replaceable.
  state.password.ShowRead(QStringLiteral("alpha-net1"), QStringLiteral("alpha-net1"));
  sim::Faults faults;
  if (c.byKey) faults.silentKeyNumbers = {0x007D};
  else faults.silentTextKeys = {"wlan_key"};
  sim->Printer().SetFaults(faults);
  EXPECT_FALSE(Read());
  EXPECT_EQ(state.password.text, QString());
  sim->Printer().SetFaults({});
  // The two checks share the work: the text filter matters for the text model, the key lookup
  // below for the key model, whose frames name 0x007D and not wlan_key.
  EXPECT_EQ(Write().filter(QStringLiteral("wlan_key")), QStringList());
  EXPECT_EQ(sim->Printer().Key(0x007D), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyLeftFromAnEarlierPrinter,
                         ::testing::Values(LeftKeyCase{"ByText", "Arvel A4-R", false},
                                           LeftKeyCase{"ByKey", "Pexa P6", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The security type and the across-network switch have no read/write box and
// go out with every Set: one this printer does not answer leaves no choice.
struct UnansweredChoiceCase {
  const char* name;
  const char* model;
  // A pointer to member lets one test body work on different combos of the page state.
  config::ComboField config::WifiPageState::*combo;
  // Takes precedence when not empty; otherwise silentKey is the one silenced. The across-network
  // case needs this on a key model, because that switch is read by text there.
  QByteArray silentText;     // or
  std::uint16_t silentKey;   // the read left unanswered
  const char* frameWord;     // what its write would hold
};

class ChoiceLeftFromAnEarlierPrinter : public WifiPage, public ::testing::WithParamInterface<UnansweredChoiceCase> {};

// The earlier choice must be dropped to index -1 by the unanswered read, and a combo without a
// choice must then produce no frame.
TEST_P(ChoiceLeftFromAnEarlierPrinter, IsNotSentAfterAnUnansweredRead) {
  const UnansweredChoiceCase& c = GetParam();
  StartModel(c.model);
  (state.*c.combo).Select(1);  // the choice of the printer read before
  sim::Faults faults;
  if (!c.silentText.isEmpty()) faults.silentTextKeys = {c.silentText};
  else faults.silentKeyNumbers = {c.silentKey};
  sim->Printer().SetFaults(faults);
  Read();
  EXPECT_EQ((state.*c.combo).index, -1);
  // With the fault gone a write would be answered, so an empty result below means that none was
  // attempted.
  sim->Printer().SetFaults({});
  EXPECT_EQ(Write().filter(QString::fromLatin1(c.frameWord)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceLeftFromAnEarlierPrinter,
    ::testing::Values(
        UnansweredChoiceCase{"SecurityTypeByKey", "Pexa P6", &config::WifiPageState::secretType, {}, 0x009F,
                             "0x009F"},
        UnansweredChoiceCase{"SecurityTypeByText", "Arvel A4-R", &config::WifiPageState::secretType, "wlan_eap_mode",
                             0, "wlan_eap_mode"},
        UnansweredChoiceCase{"AcrossNetwork", "Pexa P6", &config::WifiPageState::acrossNet, "wifi_check_switch", 0,
                             "wifi_check_switch"}),
    [](const auto& info) { return std::string(info.param.name); });

// A network name the printer holds in UTF-8 ("Wieś") reads as one character
// per byte; left as it is, a Set sends those bytes back, not '?' for the ones
// the code page has no character for.
class NonAsciiName : public WifiPage, public ::testing::WithParamInterface<LeftKeyCase> {};

TEST_P(NonAsciiName, GoesBackAsTheBytesRead) {
  const LeftKeyCase& c = GetParam();
  StartModel(c.model);
  // Five bytes for four characters, since ś is C5 9B; the page shows them as five characters. The
  // state is not touched between read and write, so the same five bytes must come back.
  const QByteArray utf8("Wie\xC5\x9B");
  if (c.byKey) sim->Printer().SetKey(0x007C, Field(utf8));
  else Text("wlan_ssid", utf8);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  Write();
  if (c.byKey) EXPECT_EQ(sim->Printer().Key(0x007C), Field(utf8));
  else EXPECT_EQ(sim->Printer().Text("wlan_ssid"), std::optional<QByteArray>(utf8));
}

INSTANTIATE_TEST_SUITE_P(Cases, NonAsciiName,
                         ::testing::Values(LeftKeyCase{"ByText", "Arvel A4-R", false},
                                           LeftKeyCase{"ByKey", "Pexa P6", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WifiPage, APasswordTheLineCannotCarryIsRefusedUnnamed) {
  StartModel("Arvel A4-R");
  Read();
  // Nine characters, within the allowed 8 to 20, so the quotation mark is the reason for the
  // refusal and not the length. The exact comparison below also shows that the message names the
  // field but does not repeat the password.
  state.password.text = QStringLiteral("se\"cret99");
  const QStringList refusals = RefusalsOf(&config::WriteWifiPage);
  ASSERT_EQ(refusals, QStringList({"lblWPWD: " + config::UnsendableTextText()}));
}

TEST_F(WifiPage, AnEnterpriseTypeShowsTheCertificateButton) {
  StartModel("Pexa P6");
  Key(0x009F, "02");
  Read();
  EXPECT_EQ(state.secretType.Text(), QStringLiteral("EAP-PEAP"));
  EXPECT_TRUE(state.downloadSecretVisible);
  state.secretType.Select(0);
  // Called directly after the selection, because the button's visibility follows from this handler
  // and not from the combo's index alone.
  config::SecretTypeChanged(state);
  EXPECT_FALSE(state.downloadSecretVisible);
}

TEST_F(WifiPage, AModelWithoutWifiReadsAndWritesNothing) {
  StartModel("Ketra K2");
  TakeFrames();
  // A page with nothing to read counts as a successful read with zero rows, not as a failure.
  EXPECT_TRUE(Read());
  EXPECT_EQ(tally->Count(), 0);
  EXPECT_EQ(Write(), QStringList());
}

struct KeyRequireCase {
  const char* name;
  const char* model;
  bool accessPoint;
  // The combo index: -1 is no choice, while 0 is already a valid one.
  int pwdNeeded;
  bool refused;
};

class WifiKeyRequire : public WifiPage, public ::testing::WithParamInterface<KeyRequireCase> {};

// No read comes first; the check works on the state as set here. An empty result means the write
// may go on, any other text is the question to show.
TEST_P(WifiKeyRequire, AsksForTheChoiceInAccessPointMode) {
  const KeyRequireCase& c = GetParam();
  StartModel(c.model);
  state.mode.SelectText(c.accessPoint ? env.accessPointCaption : env.stationCaption);
  state.pwdNeeded.Select(c.pwdNeeded);
  const QString expected =
      c.refused ? QStringLiteral("Please choose whether the access point needs a password.") : QString();
  EXPECT_EQ(config::CheckWifiKeyRequire(state, env), expected);
}

// The question needs three things at once: this model, access-point mode and no choice. Each later
// row changes one of them, and the text must then be empty.
INSTANTIATE_TEST_SUITE_P(Cases, WifiKeyRequire,
                         ::testing::Values(KeyRequireCase{"NoChoice", "Rendle R60-W", true, -1, true},
                                           KeyRequireCase{"Chosen", "Rendle R60-W", true, 0, false},
                                           KeyRequireCase{"Station", "Rendle R60-W", false, -1, false},
                                           KeyRequireCase{"OtherModel", "Arvel A4-R", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct NameKeys {
  const char* name;
  const char* model;
  // Tried one character at a time; an empty string means that the loop over it checks nothing.
  QString accepted;
  QString refused;
};

// Needs no printer or page state, only the model catalog, which has to be loaded before a profile
// is looked up by name.
class WifiNameKeys : public ConfigWorld, public ::testing::WithParamInterface<NameKeys> {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  }
};

// The network name takes what the model's name coding can carry; the password any printable ASCII.
TEST_P(WifiNameKeys, FollowTheModelsNameCoding) {
  const NameKeys& c = GetParam();
  // The filter comes from the edit's name alone; the model enters only through the interface facts
  // given to KeyAccepted. Failures print the character's code, since some of those tried are
  // control characters.
  const config::KeyFilter filter = config::KeyFilterFor(QStringLiteral("txtWName"));
  const catalog::ProfilePtr model = catalog::ProfileOfModel(QString::fromLatin1(c.model));
  for (QChar ch : c.accepted) EXPECT_TRUE(config::KeyAccepted(filter, ch, model->Interfaces())) << int(ch.unicode());
  for (QChar ch : c.refused) EXPECT_FALSE(config::KeyAccepted(filter, ch, model->Interfaces())) << int(ch.unicode());
}

// Backspace passes even in the narrowest set, so typed text can still be corrected, while the
// carriage return is refused for printable ASCII. Letters-and-digits names refuse even the space,
// hyphen and underscore.
INSTANTIATE_TEST_SUITE_P(
    Cases, WifiNameKeys,
    ::testing::Values(NameKeys{"EveryCharacter", "Brenno B4 Net", QStringLiteral("a -\"é字"), QString()},
                      NameKeys{"PrintableAscii", "Gorran M6", QStringLiteral("a -\"~\b"), QStringLiteral("é\r")},
                      NameKeys{"LettersAndDigits", "Arvel A2", QStringLiteral("aZ09\b"), QStringLiteral(" -_\"")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WifiNameKeys, ThePasswordTakesPrintableAscii) {
  const config::KeyFilter filter = config::KeyFilterFor(QStringLiteral("txtWPWD"));
  // Default facts stand for no particular model, which is enough because the password's rule does
  // not depend on the name coding.
  const catalog::InterfaceFacts none;
  for (QChar ch : QStringLiteral("aZ09 !~\b")) EXPECT_TRUE(config::KeyAccepted(filter, ch, none)) << int(ch.unicode());
  // The tab is refused although backspace, also a control character, is accepted above.
  for (QChar ch : QStringLiteral("é\r\t")) EXPECT_FALSE(config::KeyAccepted(filter, ch, none)) << int(ch.unicode());
}

}  // namespace
