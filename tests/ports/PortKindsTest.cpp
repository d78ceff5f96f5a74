// Port kinds, their words and which kind a descriptor names; the default
// descriptor of each kind.
#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "ports/DefaultPorts.h"
#include "ports/PortKinds.h"
#include "catalog/CatalogFixture.h"
#include "support/TestEnv.h"

// The word for kind 4 is "ETH" although its descriptors begin with "NET", so the word table and
// the descriptor prefixes must not be swapped for each other.
TEST(PortTypeWords, MapBothWaysExactly) {
  const char* words[] = {"USB", "COM", "LPT", "ETH"};
  for (int kind = 1; kind <= 4; ++kind) {
    EXPECT_EQ(ports::PortTypeIndexToText(kind), QLatin1String(words[kind - 1]));
    EXPECT_EQ(ports::PortTypeTextToIndex(QLatin1String(words[kind - 1])), kind);
  }
  for (int kind : {0, 5, -1}) EXPECT_EQ(ports::PortTypeIndexToText(kind), QString());
  // Matching is exact: lower case, a trailing blank or the descriptor prefix "NET" gives 0, the
  // value for no kind.
  for (const char* text : {"usb", "NET", "", "ETH "})
    EXPECT_EQ(ports::PortTypeTextToIndex(QLatin1String(text)), 0) << text;
}

TEST(DefaultPorts, StartAsTheInitialDescriptorsAndResetAlone) {
  // This is the context's shared object, so the first checks need it still untouched when the test
  // starts.
  ports::DefaultPorts& defaults = core::Context().Get<ports::DefaultPorts>();
  EXPECT_EQ(defaults.Of(ports::kKindUsb), u"USB");
  EXPECT_EQ(defaults.Of(ports::kKindCom), u"COM,BAUDRATE_9600");
  EXPECT_EQ(defaults.Of(ports::kKindLpt), u"LPT1");
  EXPECT_TRUE(defaults.Of(ports::kKindNet).startsWith(u"NET,192.168."));
  EXPECT_EQ(defaults.Of(ports::kKindNet).count(u','), 1) << "the default network port names no TCP port";
  EXPECT_EQ(defaults.StartKind(), ports::kKindUsb);
  defaults.Set(ports::kKindUsb, QStringLiteral("USB,lp3"));
  defaults.Set(ports::kKindLpt, QStringLiteral("LPT2"));
  defaults.ResetUsb();
  EXPECT_EQ(defaults.Of(ports::kKindUsb), u"USB");
  EXPECT_EQ(defaults.Of(ports::kKindLpt), u"LPT2") << "start-up resets only the USB default";
}

// Set drops a value for a kind outside 1 to 4 and Of answers with an empty string.
TEST(DefaultPorts, KindsOutsideOneToFourHaveNoDefault) {
  ports::DefaultPorts defaults;
  for (int kind : {0, 5, -1}) {
    defaults.Set(kind, QStringLiteral("LPT3"));
    EXPECT_EQ(defaults.Of(kind), QString()) << kind;
  }
  // Comparing with a fresh object shows that no rejected "LPT3" landed in a neighbouring kind.
  for (int kind = ports::kKindUsb; kind <= ports::kKindNet; ++kind)
    EXPECT_EQ(defaults.Of(kind), ports::DefaultPorts().Of(kind)) << kind;
}

struct KindCase {
  const char* descriptor;
  int kind;
};

class DescriptorKind : public ::testing::TestWithParam<KindCase> {
 protected:
  testenv::TestEnv env_;
};

TEST_P(DescriptorKind, FollowsTheDeviceLayer) {
  EXPECT_EQ(ports::KindOfDescriptor(QLatin1String(GetParam().descriptor)), GetParam().kind);
}

// Kind 0 means the descriptor names no usable port. "COM,BAUDRATE_9600" is the initial COM default
// yet gives 0, while "/dev/ttyUSB0,9600" is serial despite the USB in its name.
INSTANTIATE_TEST_SUITE_P(Cases, DescriptorKind,
                         ::testing::Values(KindCase{"USB", 1}, KindCase{"USB,lp1", 1},
                                           KindCase{"USB,Port_#0002.Hub_#0001", 0}, KindCase{"COM3,115200,n,8,1,c", 2},
                                           KindCase{"/dev/ttyUSB0,9600", 2}, KindCase{"COM,BAUDRATE_9600", 0},
                                           KindCase{"LPT2", 3}, KindCase{"LPT5", 0}, KindCase{"NET,10.1.2.3,9100", 4},
                                           KindCase{"NET,192.168.1.250", 4}, KindCase{"NET,10.1.2", 0}, KindCase{"", 0},
                                           KindCase{"FILE,/tmp/x", 0}));
