/*
 * Checks how a text such as "COM1,9600" is parsed into a PortDescriptor and how the serial part of
 * that ends up in a termios. Tables of accepted and refused texts go through ParsePortDescriptor;
 * the accepted ones run beside a fake device tree, because the path behind a COM name depends on
 * the devices found there. A further test puts COM and LPT names in a settings file and expects
 * the paths from it, or a refusal. The framing tests parse first and then apply the result, so
 * they cover both steps in one run.
 */
#include <gtest/gtest.h>
#include <termios.h>

#include "platform/device/PortDescriptor.h"
#include "platform/device/SerialFraming.h"
#include "support/FakeDeviceTree.h"
#include "support/TestEnv.h"

namespace {

using platform::device::FlowControl;
using platform::device::Parity;
using platform::device::ParsePortDescriptor;
using platform::device::PortDescriptor;
using Kind = PortDescriptor::Kind;

// The parsed descriptor is compared with the expected one as a whole, not field by field.
struct GoodCase {
  const char* text;
  PortDescriptor expected;
};

PortDescriptor Net(const char* host, quint16 port) {
  PortDescriptor d;
  d.kind = Kind::Net;
  d.host = QString::fromLatin1(host);
  d.tcpPort = port;
  return d;
}

// A serial port Name that opens Path.
PortDescriptor Serial(const char* name, const char* path, int baud, Parity parity = Parity::None, int data = 8,
                      int stop = 1, FlowControl flow = FlowControl::None) {
  PortDescriptor d;
  d.kind = Kind::Serial;
  d.portName = QString::fromLatin1(name);
  d.devicePath = QString::fromLatin1(path);
  // Filled by position, so the values must stay in the member order of the serial settings: baud,
  // parity, data bits, stop bits, flow control.
  d.serial = {baud, parity, data, stop, flow};
  return d;
}

// Path and name are both empty for plain "USB", since parsing that text does not yet settle on a
// printer.
PortDescriptor Device(Kind kind, const char* path, const char* name) {
  PortDescriptor d;
  d.kind = kind;
  d.devicePath = QString::fromLatin1(path);
  d.portName = QString::fromLatin1(name);
  return d;
}

// A USB printer by the port it is plugged into.
PortDescriptor UsbPort(const char* port) {
  // The device path stays empty: such a descriptor carries only the port, for example "1-1:1.0",
  // and the display name "USB 1-1:1.0" made from it.
  PortDescriptor d = Device(Kind::Usb, "", "");
  d.usbPort = QString::fromLatin1(port);
  d.portName = QStringLiteral("USB ") + d.usbPort;
  return d;
}

class GoodDescriptor : public ::testing::TestWithParam<GoodCase> {};

// A machine with the UARTs ttyS0 to ttyS4: COM1 to COM5 stand for them.
TEST_P(GoodDescriptor, ParsesTo) {
  testenv::TestEnv env;
  testenv::FakeDeviceTree machine(env.Root() + QStringLiteral("machine"));
  // Numbering is shifted by one, ttyS0 being COM1. With n from 0 to 4 the last device is COM5, so
  // COM6 and COM256 still parse but are expected with an empty path.
  for (int n = 0; n < 5; ++n) machine.AddDevice(QStringLiteral("/dev/ttyS%1").arg(n));
  QString error;
  const auto parsed = ParsePortDescriptor(QString::fromLatin1(GetParam().text), &error);
  // Has to stop the test here, because the next line dereferences the result.
  ASSERT_TRUE(parsed.has_value()) << error.toStdString();
  EXPECT_EQ(*parsed, GetParam().expected);
}

// Options keep the order parity, data bits, stop bits, flow control, but any may be left out:
// "com5,1200,7,c" means no parity, 7 data bits, 1 stop bit and RTS/CTS, and the name comes back in
// capitals. A stop value of 1.5 is stored as 2. An octet with a leading zero is read as decimal,
// so 010 becomes 10, and spaces around the TCP port are dropped.
INSTANTIATE_TEST_SUITE_P(
    Forms, GoodDescriptor,
    ::testing::Values(
        GoodCase{"NET,10.1.2.3,9100", Net("10.1.2.3", 9100)}, GoodCase{"NET,192.168.10.20", Net("192.168.10.20", 9100)},
        GoodCase{"NET,10.1.2.3, 9101 ", Net("10.1.2.3", 9101)}, GoodCase{"NET,010.0.0.1,1", Net("10.0.0.1", 1)},
        GoodCase{"COM1,9600", Serial("COM1", "/dev/ttyS0", 9600)},
        GoodCase{"COM3,115200,n,8,1,c",
                 Serial("COM3", "/dev/ttyS2", 115200, Parity::None, 8, 1, FlowControl::RtsCts)},
        GoodCase{"COM2,14400,e,7,2,x",
                 Serial("COM2", "/dev/ttyS1", 14400, Parity::Even, 7, 2, FlowControl::XonXoff)},
        GoodCase{"COM256,921600,o", Serial("COM256", "", 921600, Parity::Odd)},
        GoodCase{"COM6,9600", Serial("COM6", "", 9600)},
        GoodCase{"COM4,38400,8,n", Serial("COM4", "/dev/ttyS3", 38400, Parity::None, 8, 1, FlowControl::None)},
        GoodCase{"COM4,38400,1.5", Serial("COM4", "/dev/ttyS3", 38400, Parity::None, 8, 2)},
        GoodCase{"com5,1200,7,c", Serial("COM5", "/dev/ttyS4", 1200, Parity::None, 7, 1, FlowControl::RtsCts)},
        GoodCase{"/dev/ttyUSB0,57600,n,8,1,n", Serial("/dev/ttyUSB0", "/dev/ttyUSB0", 57600)},
        GoodCase{"/dev/serial/by-id/usb-A_B:1+2-if00,9600",
                 Serial("/dev/serial/by-id/usb-A_B:1+2-if00", "/dev/serial/by-id/usb-A_B:1+2-if00", 9600)},
        GoodCase{"/dev/pts/7,9600", Serial("/dev/pts/7", "/dev/pts/7", 9600)},
        GoodCase{"USB", Device(Kind::Usb, "", "")},
        GoodCase{"USB,lp1", Device(Kind::Usb, "/dev/usb/lp1", "/dev/usb/lp1")},
        GoodCase{"USB,/dev/usb/lp12", Device(Kind::Usb, "/dev/usb/lp12", "/dev/usb/lp12")},
        GoodCase{"USB,port-1-1:1.0", UsbPort("1-1:1.0")},
        GoodCase{"USB,port-3-1.4.2:1.0", UsbPort("3-1.4.2:1.0")},
        GoodCase{"LPT1", Device(Kind::Parallel, "/dev/lp0", "LPT1")},
        GoodCase{"LPT4", Device(Kind::Parallel, "/dev/lp3", "LPT4")}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class BadDescriptor : public ::testing::TestWithParam<const char*> {};

// A refusal has two parts: no value, and an error text that is not empty.
TEST_P(BadDescriptor, IsRefused) {
  testenv::TestEnv env;
  QString error;
  EXPECT_FALSE(ParsePortDescriptor(QString::fromLatin1(GetParam()), &error).has_value());
  EXPECT_FALSE(error.isEmpty());
}

// Several texts sit just outside a limit: TCP ports 0 and 65536, COM0 and COM257, LPT0 and LPT5.
// "COM1,9600,8,n,e" fails because a parity letter may not follow the later options. The path cases
// keep a descriptor inside /dev, also when it tries to leave by "..", and "USB,/dev/sda" shows
// that a USB printer must be an lp device.
INSTANTIATE_TEST_SUITE_P(Forms, BadDescriptor,
                         ::testing::Values("", "ETH", "NET", "NET,", "NET,10.1.2", "NET,10.1.2.3.4", "NET,256.1.1.1",
                                           "NET,printer.local", "NET,10.1.2.3,0", "NET,10.1.2.3,65536",
                                           "NET,10.1.2.3,9100,1", "NET,-1.2.3.4", "COM,BAUDRATE_9600", "COM0,9600",
                                           "COM257,9600", "COM1", "COM1,", "COM1,fast", "COM1,9600,q", "COM1,9600,n,9",
                                           "COM1,9600,n,8,3", "COM1,9600,n,8,1,c,extra", "COM1,9600,8,n,e",
                                           "/dev/../etc/passwd,9600", "/etc/passwd,9600", "/dev/tty S0,9600",
                                           "//dev/ttyS0,9600", "USB,lp", "USB,/dev/sda", "USB,../lp0", "USB,lp1,lp2",
                                           "USB,port-", "USB,port-1-1", "USB,port-../1-1:1.0", "USB,port-1-1:1.0x",
                                           "LPT0", "LPT5", "LPT1,2", "C:\\out.prn", "FILE:/tmp/x"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PortDescriptorSettings, SerialAndParallelNamesMapThroughThePlatformSettings) {
  testenv::TestEnv env;
  testenv::FakeDeviceTree machine(env.Root() + QStringLiteral("machine"));
  // No device is added to the tree in this test, so the expected paths can come only from these
  // settings. The file must be written before the first parse.
  testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("config/norvo-utility/Platform.ini"),
                              "[Serial]\nCOM3=/dev/ttyUSB1\nCOM4=/etc/shadow\n[Parallel]\nLPT2=/dev/usb/lp4\n");
  EXPECT_EQ(ParsePortDescriptor(QStringLiteral("COM3,9600"))->devicePath, QStringLiteral("/dev/ttyUSB1"));
  EXPECT_EQ(ParsePortDescriptor(QStringLiteral("LPT2"))->devicePath, QStringLiteral("/dev/usb/lp4"));
  QString error;
  EXPECT_FALSE(ParsePortDescriptor(QStringLiteral("COM4,9600"), &error).has_value())
      << "a setting may only name a device under /dev";
  // The message has to name the port whose setting was refused.
  EXPECT_TRUE(error.contains(QStringLiteral("COM4")));
}

// The size is one of the CS5 to CS8 values; the booleans say whether the matching flags must be on
// after the settings are applied.
struct FramingCase {
  const char* options;
  tcflag_t size;
  bool parity;
  bool odd;
  bool twoStops;
  bool rtsCts;
  bool xonXoff;
};

class SerialFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(SerialFraming, OptionsBecomeTheseTerminalFlags) {
  testenv::TestEnv env;
  // The options are appended to a complete descriptor, which is why they begin with a comma; the
  // empty one tests the defaults. Only the serial settings are used, so it does not matter whether
  // a device stands for COM1.
  const auto d = ParsePortDescriptor(QStringLiteral("COM1,9600") + QString::fromLatin1(GetParam().options));
  ASSERT_TRUE(d.has_value());
  termios tio{};
  // Leftovers of the program that used the line before, which the settings must
  // clear: mark or space parity (CMSPAR) would turn even into space and odd into mark.
  tio.c_cflag = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CS5;
  // Software flow control and line editing start switched on as well, so a flag that is merely
  // left alone shows up as a failure.
  tio.c_iflag = IXON | IXOFF | IXANY;
  tio.c_lflag = ICANON | ECHO;
  platform::device::ApplySerialFraming(tio, d->serial);
  // The character size is a field of several bits, so it is masked and compared whole. On Linux
  // CS5 is 0 and could not be found by testing a bit.
  EXPECT_EQ(tio.c_cflag & CSIZE, GetParam().size);
  EXPECT_EQ((tio.c_cflag & PARENB) != 0, GetParam().parity);
  EXPECT_EQ((tio.c_cflag & PARODD) != 0, GetParam().odd);
  EXPECT_FALSE(tio.c_cflag & CMSPAR) << "plain parity, never mark or space";
  EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, GetParam().twoStops);
  EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, GetParam().rtsCts);
  // Counts as on only when both directions, IXON for output and IXOFF for input, are set.
  EXPECT_EQ((tio.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), GetParam().xonXoff);
  EXPECT_FALSE(tio.c_iflag & IXANY);
  // CLOCAL makes the line ignore the modem control signals, and CREAD turns the receiver on.
  EXPECT_TRUE(tio.c_cflag & CLOCAL);
  EXPECT_TRUE(tio.c_cflag & CREAD);
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO)) << "raw";
  // With these two values a blocking read waits for at least one byte and runs no timer.
  EXPECT_EQ(tio.c_cc[VMIN], 1);
  EXPECT_EQ(tio.c_cc[VTIME], 0);
}

// Traced for ",e,7,2,c": CS7, PARENB without PARODD, CSTOPB for two stop bits and CRTSCTS, with
// IXON and IXOFF cleared. In ",o,5,1.5" the 1.5 also sets CSTOPB.
INSTANTIATE_TEST_SUITE_P(Options, SerialFraming,
                         ::testing::Values(FramingCase{"", CS8, false, false, false, false, false},
                                           FramingCase{",n,8,1,n", CS8, false, false, false, false, false},
                                           FramingCase{",e,7,2,c", CS7, true, false, true, true, false},
                                           FramingCase{",o,8,1,x", CS8, true, true, false, false, true},
                                           FramingCase{",o,5,1.5", CS5, true, true, true, false, false},
                                           FramingCase{",6", CS6, false, false, false, false, false}));

}  // namespace
