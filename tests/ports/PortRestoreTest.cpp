// The port a model starts on: the offered port types and the restore plan.
#include <gtest/gtest.h>

#include "ports/PortRestore.h"
#include "ports/DefaultPorts.h"
#include "catalog/CatalogFixture.h"
#include "support/TestEnv.h"

// The arguments are the USB-only flag, then the LPT flag. USB-only wins: with both set the list is
// still just "USB". Without LPT the other three words keep their order.
TEST(OfferedPortTypes, FollowTheModelsPorts) {
  EXPECT_EQ(ports::OfferedPortTypeWords(false, true), (QStringList{"USB", "COM", "LPT", "ETH"}));
  EXPECT_EQ(ports::OfferedPortTypeWords(false, false), (QStringList{"USB", "COM", "ETH"}));
  EXPECT_EQ(ports::OfferedPortTypeWords(true, true), QStringList{"USB"});
  EXPECT_EQ(ports::OfferedPortTypeWords(true, false), QStringList{"USB"});
}

TEST(FirstPortRestore, IsSkippedByTheSixEditionsExactly) {
  for (const char* code :
       {"Norvo_NemrakS", "Norvo_Nemrak", "Norvo_Darvik", "Norvo_DarvikS", "Norvo_Kadrel", "Norvo_KadrelS"}) {
    EXPECT_TRUE(ports::SkipsFirstPortRestore(QLatin1String(code))) << code;
  }
  // Near misses must fail: a shortened or lengthened code, a missing prefix, other case. The empty
  // string and "," would slip through if the codes were looked up as a substring of a comma-joined
  // list.
  for (const char* code : {"Norvo_Nemra", "Norvo_KadrelSX", "Nemrak", "norvo_nemrak", "", ","}) {
    EXPECT_FALSE(ports::SkipsFirstPortRestore(QLatin1String(code))) << code;
  }
}

// One remembered port and the plan it must lead to. kindText is the kind as stored text, so it can
// also be empty or not a number; defaultKind 0 means that no default changes.
struct RestoreCase {
  const char* name;
  bool hasLpt;
  bool usbOnly;
  const char* kindText;
  const char* remembered;
  int kind;
  const char* descriptor;  // "" = the kind's default as it stood
  int defaultKind;         // the kind whose default takes the remembered descriptor
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestorePlan : public ::testing::TestWithParam<RestoreCase> {
 protected:
  // Each default differs from its initial value and from the remembered descriptors in the cases,
  // so a plan that falls back to a default can be told from one that uses the remembered port.
  void SetUp() override {
    defaults.Set(ports::kKindUsb, QStringLiteral("USB,lp4"));
    defaults.Set(ports::kKindCom, QStringLiteral("COM2,9600"));
    defaults.Set(ports::kKindLpt, QStringLiteral("LPT4"));
    defaults.Set(ports::kKindNet, QStringLiteral("NET,10.0.0.9,9100"));
  }
  testenv::TestEnv env_;
  ports::DefaultPorts defaults;
};

TEST_P(RestorePlan, PicksTheRememberedPortOfItsOwnKind) {
  const RestoreCase& c = GetParam();
  // The offered words take the USB-only flag first, the reverse of the field order in RestoreCase.
  const auto plan = ports::PlanPortRestore(ports::OfferedPortTypeWords(c.usbOnly, c.hasLpt),
                                           {QLatin1String(c.kindText), QLatin1String(c.remembered)}, defaults);
  EXPECT_EQ(plan.kind, c.kind);
  // An empty expected descriptor stands for the default of the planned kind. For
  // "LptEmptyDescriptor" that is "LPT4" from SetUp.
  const QString expected = *c.descriptor != 0 ? QLatin1String(c.descriptor) : defaults.Of(c.kind);
  EXPECT_EQ(plan.descriptor, expected);
  EXPECT_EQ(plan.defaultKind, c.defaultKind);
  // When a default is to change, it takes the remembered text unaltered; otherwise the plan's
  // default descriptor is empty.
  EXPECT_EQ(plan.defaultDescriptor, c.defaultKind != 0 ? QLatin1String(c.remembered) : QLatin1String());
}

// The remembered descriptor counts only if it is usable and of the remembered kind; otherwise the
// kind stays and its default is used. A kind the model does not offer falls back to USB, yet the
// descriptor still goes to its own kind's default: "COM3,9600" on a USB-only model plans kind 1
// with "USB,lp4" and gives "COM3,9600" to kind 2. An unreadable or out-of-range kind, even " 3"
// with its blank, plans USB and changes no default.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestorePlan,
    ::testing::Values(
        RestoreCase{"LptRemembered", true, false, "3", "LPT2", 3, "LPT2", 3},
        RestoreCase{"LptEmptyDescriptor", true, false, "3", "", 3, "", 0},
        RestoreCase{"UsbNeverChangesItsDefault", true, false, "1", "USB,lp1", 1, "USB,lp1", 0},
        RestoreCase{"UsbUnusableDescriptor", true, false, "1", "USB,Port_#0002", 1, "", 0},
        RestoreCase{"ComRemembered", true, false, "2", "COM3,115200,n,8,1,c", 2, "COM3,115200,n,8,1,c", 2},
        RestoreCase{"NetRemembered", true, false, "4", "NET,10.1.2.3,9100", 4, "NET,10.1.2.3,9100", 4},
        RestoreCase{"NetWithLptDescriptor", true, false, "4", "LPT2", 4, "", 0},
        RestoreCase{"ComWithNetDescriptor", true, false, "2", "NET,10.1.2.3,9100", 2, "", 0},
        RestoreCase{"LptWithUsbDescriptor", true, false, "3", "USB", 3, "", 0},
        RestoreCase{"NetWithBadAddress", true, false, "4", "NET,300.1.2.3,9100", 4, "", 0},
        RestoreCase{"UsbOnlyModelRememberedCom", true, true, "2", "COM3,9600", 1, "", 2},
        RestoreCase{"NoLptModelRememberedLpt", false, false, "3", "LPT2", 1, "", 3},
        RestoreCase{"NothingRemembered", true, false, "", "", 1, "", 0},
        RestoreCase{"KindNone", true, false, "0", "LPT2", 1, "", 0},
        RestoreCase{"KindNotANumber", true, false, "x", "LPT2", 1, "", 0},
        RestoreCase{"KindWithBlank", true, false, " 3", "LPT2", 1, "", 0},
        RestoreCase{"KindOutOfRange", true, false, "5", "LPT2", 1, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The start port from the environment: a model that remembers nothing starts
// there; a remembered port and a model's own port types still win.
class StartPortSetting : public ::testing::Test {
 protected:
  // A null value removes the variable and "" sets it empty, so both states can be tested. The
  // variable must be in place before ApplyStartPortSetting runs.
  static void Apply(ports::DefaultPorts& defaults, const char* value) {
    if (value == nullptr) qunsetenv("NV_DEFAULT_PORT");
    else qputenv("NV_DEFAULT_PORT", value);
    defaults.ApplyStartPortSetting();
  }
  // The environment belongs to the whole process, so a value left here would reach later tests.
  void TearDown() override { qunsetenv("NV_DEFAULT_PORT"); }
  testenv::TestEnv env_;
};

TEST_F(StartPortSetting, AcceptedDescriptorsChooseTheStartKind) {
  struct Case {
    const char* value;
    int kind;
    const char* netDefault;
  };
  // A rejected value leaves start kind 1 and the network default alone. Blanks around a descriptor
  // are trimmed before it is stored, and "COM2,9600" moves the start kind to 2 without touching
  // the network default.
  for (const Case& c : {Case{nullptr, 1, ports::kInitialNetPort}, Case{"", 1, ports::kInitialNetPort},
                        Case{"NET,300.1.2.3,9100", 1, ports::kInitialNetPort},
                        Case{"/etc/passwd", 1, ports::kInitialNetPort},
                        Case{" NET,127.0.0.1,9100 ", 4, "NET,127.0.0.1,9100"},
                        Case{"COM2,9600", 2, ports::kInitialNetPort}}) {
    // A new object for each case keeps an accepted descriptor from carrying over into the next
    // one.
    ports::DefaultPorts defaults;
    Apply(defaults, c.value);
    EXPECT_EQ(defaults.StartKind(), c.kind) << (c.value ? c.value : "unset");
    EXPECT_EQ(defaults.Of(ports::kKindNet), QLatin1String(c.netDefault)) << (c.value ? c.value : "unset");
  }
}

TEST_F(StartPortSetting, AModelWithoutARememberedPortStartsThere) {
  ports::DefaultPorts defaults;
  Apply(defaults, "NET,127.0.0.1,9100");
  const auto fresh = ports::PlanPortRestore(ports::OfferedPortTypeWords(false, true), {}, defaults);
  EXPECT_EQ(fresh.kind, ports::kKindNet);
  EXPECT_EQ(fresh.descriptor, QStringLiteral("NET,127.0.0.1,9100"));

  // The start kind is network, but this model offers only USB, so the plan takes USB with its
  // untouched default.
  const auto usbOnly = ports::PlanPortRestore(ports::OfferedPortTypeWords(true, true), {}, defaults);
  EXPECT_EQ(usbOnly.kind, ports::kKindUsb);
  EXPECT_EQ(usbOnly.descriptor, QStringLiteral("USB"));

  // A remembered kind the model offers outranks the start kind from the environment.
  const auto remembered = ports::PlanPortRestore(ports::OfferedPortTypeWords(false, true), {"3", "LPT2"}, defaults);
  EXPECT_EQ(remembered.kind, ports::kKindLpt);
  EXPECT_EQ(remembered.descriptor, QStringLiteral("LPT2"));
}
