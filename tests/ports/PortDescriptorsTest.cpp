// Descriptors the port dialogs build and read back, and the check that a built
// descriptor names a port of the dialog's kind by the device layer's rules.
#include <gtest/gtest.h>

#include "ports/PortDescriptors.h"
#include "ports/PortKinds.h"
#include "catalog/CatalogFixture.h"
#include "support/FakeDeviceTree.h"
#include "support/TestEnv.h"

using ports::NetFields;
using ports::SerialFields;

// The octets and the TCP port are the raw texts of the dialog's edits, not numbers.
struct NetCase {
  NetFields fields;
  const char* descriptor;
};

class NetDescriptorBuild : public ::testing::TestWithParam<NetCase> {};

TEST_P(NetDescriptorBuild, JoinsOctetsAsTypedAndTrimsThePort) {
  EXPECT_EQ(ports::BuildNetDescriptor(GetParam().fields), QLatin1String(GetParam().descriptor));
}

// Building does not judge the input: "010" keeps its zero, and empty edits give "NET,...,".
// Whether the result is usable is decided separately by DescriptorProblem.
INSTANTIATE_TEST_SUITE_P(Cases, NetDescriptorBuild,
                         ::testing::Values(NetCase{{{"10", "1", "2", "3"}, "9100"}, "NET,10.1.2.3,9100"},
                                           NetCase{{{"10", "1", "2", "3"}, "  9100 "}, "NET,10.1.2.3,9100"},
                                           NetCase{{{"010", "1", "2", "3"}, "9100"}, "NET,010.1.2.3,9100"},
                                           NetCase{{{"", "", "", ""}, ""}, "NET,...,"}));

TEST(NetDescriptorSplit, TakesThreePartsWithFourDottedPieces) {
  const auto fields = ports::SplitNetDescriptor(QStringLiteral("NET,10.9.8.7,9200"));
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->octets[0], u"10");
  EXPECT_EQ(fields->octets[3], u"7");
  EXPECT_EQ(fields->tcpPort, u"9200");
  // A fifth piece is dropped rather than refused, so the last octet is 4.
  const auto extra = ports::SplitNetDescriptor(QStringLiteral("NET,1.2.3.4.5,9100"));
  ASSERT_TRUE(extra.has_value()) << "the first four pieces serve";
  EXPECT_EQ(extra->octets[3], u"4");
}

TEST(NetDescriptorSplit, RefusesOtherShapes) {
  for (const char* text : {"NET,192.168.1.250", "NET,1.2.3,9100", "NET,1.2.3.4,9100,x", "", "LPT1"}) {
    EXPECT_FALSE(ports::SplitNetDescriptor(QLatin1String(text)).has_value()) << text;
  }
}

struct SerialCase {
  SerialFields fields;
  const char* descriptor;
};

class SerialDescriptorBuild : public ::testing::TestWithParam<SerialCase> {};

// Turns the list texts of the dialog into the option letters of a descriptor, leaving out an
// option whose text is empty together with its comma.
TEST_P(SerialDescriptorBuild, PutsLettersAndSkipsEmptyOptions) {
  EXPECT_EQ(ports::BuildSerialDescriptor(GetParam().fields), QLatin1String(GetParam().descriptor));
}

// Mark and Space both become the letter e, the same as Even. For "COM4:" the colon is dropped, and
// with parity, data bits and flow control empty the result is "COM4,14400,2". Port and baud rate
// are not skipped when empty, so six empty fields still give the comma between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialDescriptorBuild,
    ::testing::Values(SerialCase{{"COM3", "115200", "None", "8", "1", "RTS/CTS"}, "COM3,115200,n,8,1,c"},
                      SerialCase{{"COM2", "9600", "Odd", "7", "2", "Xon/Xoff"}, "COM2,9600,o,7,2,x"},
                      SerialCase{{"COM1", "1200", "Mark", "8", "1.5", "None"}, "COM1,1200,e,8,1.5,n"},
                      SerialCase{{"COM1", "1200", "Space", "8", "1", "None"}, "COM1,1200,e,8,1,n"},
                      SerialCase{{"COM1", "1200", "Even", "", "", ""}, "COM1,1200,e"},
                      SerialCase{{"COM4:", "14400", "", "", "2", ""}, "COM4,14400,2"},
                      SerialCase{{"", "", "", "", "", ""}, ","}));

TEST(SerialDescriptorSplit, TurnsLettersBackIntoListTexts) {
  const auto fields = ports::SplitSerialDescriptor(QStringLiteral("COM2,9600,o,7,2,x"));
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(*fields, (SerialFields{"COM2", "9600", "Odd", "7", "2", "Xon/Xoff"}));
  const auto even = ports::SplitSerialDescriptor(QStringLiteral("COM1,9600,e,8,1,n"));
  ASSERT_TRUE(even.has_value());
  EXPECT_EQ(even->parity, u"Even") << "Mark and Space come back as Even";
  EXPECT_EQ(even->flowControl, u"None");
  // Letters without a list text come back unchanged; splitting does not refuse them.
  const auto unknown = ports::SplitSerialDescriptor(QStringLiteral("COM1,9600,q,8,1,z"));
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->parity, u"q");
  EXPECT_EQ(unknown->flowControl, u"z");
}

// Stricter than the device layer, which accepts "COM1,9600" and fills in the defaults: splitting
// back into the dialog's fields needs all the options spelled out.
TEST(SerialDescriptorSplit, NeedsExactlySixParts) {
  for (const char* text : {"COM1,9600", "COM1,9600,n,8,1", "COM1,9600,n,8,1,c,x", ","}) {
    EXPECT_FALSE(ports::SplitSerialDescriptor(QLatin1String(text)).has_value()) << text;
  }
}

TEST(SerialDialogItems, AreTheOfferedLists) {
  testenv::TestEnv env;
  testenv::FakeDeviceTree machine(env.Root() + QStringLiteral("machine"));
  // The only device in the tree, so it takes the first name, COM1.
  machine.AddDevice(QStringLiteral("/dev/ttyACM0"));
  const QList<ports::PortChoice> com = ports::ComPortChoices();
  // The list has all 256 names, whether or not a device stands for them.
  ASSERT_EQ(com.size(), 256);
  // The three texts are the port name, the label shown and the device path; without a device the
  // label is just the name and the path is empty.
  EXPECT_EQ(com.front(), (ports::PortChoice{"COM1", "COM1: /dev/ttyACM0", "/dev/ttyACM0"}));
  EXPECT_EQ(com[1], (ports::PortChoice{"COM2", "COM2", ""})) << "no device stands for it";
  EXPECT_EQ(com.back(), (ports::PortChoice{"COM256", "COM256", ""}));
  EXPECT_EQ(ports::BaudRateItems().at(6), u"38400");
  EXPECT_EQ(ports::ParityItems(), (QStringList{"None", "Odd", "Even", "Mark", "Space"}));
  EXPECT_EQ(ports::FlowControlItems(), (QStringList{"None", "RTS/CTS", "Xon/Xoff"}));
  // No parallel device was added to the tree, yet the four paths are there: LPTn stands for
  // /dev/lp(n-1) without a look at what exists.
  EXPECT_EQ(ports::LptChoices(), (QList<ports::PortChoice>{{"LPT1", "LPT1: /dev/lp0", "/dev/lp0"},
                                                            {"LPT2", "LPT2: /dev/lp1", "/dev/lp1"},
                                                            {"LPT3", "LPT3: /dev/lp2", "/dev/lp2"},
                                                            {"LPT4", "LPT4: /dev/lp3", "/dev/lp3"}}));
}

// Every choice the serial dialog offers makes a descriptor the device layer takes.
TEST(SerialDialogItems, EveryOfferedChoiceIsAUsableDescriptor) {
  testenv::TestEnv env;
  for (const QString& baud : ports::BaudRateItems())
    for (const QString& parity : ports::ParityItems())
      for (const QString& stop : ports::StopBitsItems()) {
        // Baud rate, parity and stop bits vary while the port, 7 data bits and flow control stay
        // fixed. COM256 is the highest name allowed, and a missing device is no problem for this
        // check.
        const QString text = ports::BuildSerialDescriptor({"COM256", baud, parity, "7", stop, "Xon/Xoff"});
        // An empty text means there is no problem.
        EXPECT_EQ(ports::DescriptorProblem(text, ports::kKindCom), QString()) << text.toStdString();
      }
}

// The kind is that of the dialog asking; a descriptor valid for another kind must be refused.
struct ProblemCase {
  const char* descriptor;
  int kind;
  bool usable;
};

class DescriptorCheck : public ::testing::TestWithParam<ProblemCase> {
 protected:
  testenv::TestEnv env_;
};

TEST_P(DescriptorCheck, AcceptsOnlyPortsOfTheKindTheDeviceLayerAllows) {
  // Written before the check so that it applies. All three settings lead outside /dev, LPT3 by way
  // of "..", and so LPT2, LPT3 and COM9 become unusable while LPT1 and COM1, which have no
  // setting, still pass.
  env_.WriteProgramFile(QStringLiteral("Platform.ini"),
                        "[Parallel]\nLPT2=/etc/passwd\nLPT3=/dev/../etc/lp\n[Serial]\nCOM9=/home/user/tty\n");
  const QString problem = ports::DescriptorProblem(QLatin1String(GetParam().descriptor), GetParam().kind);
  EXPECT_EQ(problem.isEmpty(), GetParam().usable) << problem.toStdString();
}

// TCP ports 1 and 65535 are the accepted ends of the range, 0 and 65536 the refused neighbours.
// "NET,1.2.3.,9100" has four pieces but an empty last octet. The last two cases are well-formed
// descriptors checked against the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorCheck,
    ::testing::Values(ProblemCase{"NET,10.1.2.3,9100", ports::kKindNet, true},
                      ProblemCase{"NET,127.0.0.1,1", ports::kKindNet, true},
                      ProblemCase{"NET,127.0.0.1,65535", ports::kKindNet, true},
                      ProblemCase{"NET,256.1.2.3,9100", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3,9100", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3.,9100", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3.4,", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3.4,0", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3.4,65536", ports::kKindNet, false},
                      ProblemCase{"NET,1.2.3.4,91a0", ports::kKindNet, false},
                      ProblemCase{"COM1,9600", ports::kKindCom, true},
                      ProblemCase{"COM1,921600,n,8,1,c", ports::kKindCom, true},
                      ProblemCase{",", ports::kKindCom, false},
                      ProblemCase{"COM1,", ports::kKindCom, false},
                      ProblemCase{"COM9,9600", ports::kKindCom, false},
                      ProblemCase{"LPT1", ports::kKindLpt, true},
                      ProblemCase{"LPT2", ports::kKindLpt, false},
                      ProblemCase{"LPT3", ports::kKindLpt, false},
                      ProblemCase{"", ports::kKindLpt, false},
                      ProblemCase{"LPT1", ports::kKindNet, false},
                      ProblemCase{"NET,10.1.2.3,9100", ports::kKindCom, false}));
