// The ports of the machine, found in a fake device tree: the serial devices in
// their stable order with their products, the COM and LPT names and the
// devices they stand for (settings first), the USB printers, and the captions
// the port lists show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <memory>

#include "platform/device/DeviceStatus.h"
#include "platform/device/NamedPorts.h"
#include "platform/device/PortDescriptor.h"
#include "platform/device/SerialListing.h"
#include "platform/device/SysfsInfo.h"
#include "platform/device/Transport.h"
#include "platform/device/UsbListing.h"
#include "support/FakeDeviceTree.h"
#include "support/FdReader.h"
#include "support/TestEnv.h"

namespace {

namespace dev = platform::device;
}  // namespace

namespace platform::device {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of SerialDevice. With it a failed comparison shows path, device and product as text instead of
// raw bytes.
void PrintTo(const SerialDevice& d, std::ostream* os) {
  *os << "{" << d.path.toStdString() << ", " << d.device.toStdString() << ", " << d.product.toStdString() << "}";
}
}  // namespace platform::device

namespace {

// The functions under test take no tree as an argument, so a test first fills the fake machine and
// then calls them. Each test gets a new environment and an empty tree, and nothing a test adds or
// sets reaches the next one.
class MachinePorts : public ::testing::Test {
 protected:
  // A UART the kernel found (type 4, a 16550A) or a placeholder without one (type 0).
  void AddTtyS(int n, bool uart) {
    // The node is made in both cases, so its presence alone says nothing: only the type file tells
    // a real UART from a placeholder, and the listing has to read it.
    tree.AddDevice(QStringLiteral("/dev/ttyS%1").arg(n));
    tree.WriteSystem(QStringLiteral("/sys/class/tty/ttyS%1/type").arg(n), uart ? "4\n" : "0\n");
  }
  // A USB serial device /dev/<Tty> with its product.
  void AddUsbTty(const QString& tty, const QString& product) {
    tree.AddDevice(QStringLiteral("/dev/") + tty);
    tree.AddUsbInterface(QStringLiteral("tty/") + tty, product);
  }
  // The text is the whole settings file, section header included. The tests write it before they
  // ask for the ports.
  void WriteSettings(const QByteArray& text) {
    testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("config/norvo-utility/Platform.ini"), text);
  }
  // Keeps the order of the list, so a comparison with the result checks the order of the devices
  // as well as which ones are there.
  static QStringList Paths(const QList<dev::SerialDevice>& devices) {
    QStringList paths;
    for (const auto& device : devices) paths << device.path;
    return paths;
  }

  // Declared before the tree because the tree's folder is built from env.Root(): members are made
  // in this order and destroyed in reverse, so the environment also outlives the tree.
  testenv::TestEnv env;
  testenv::FakeDeviceTree tree{env.Root() + QStringLiteral("machine")};
};

// The devices are added out of their expected order, so the result cannot come from the order of
// adding. ttyUSB0 and ttyUSB1 have by-id links and must be listed once, by the link, and not again
// as plain nodes.
TEST_F(MachinePorts, SerialDevicesComeByIdFirstThenUsbAcmAndUartsInNumberOrder) {
  AddUsbTty(QStringLiteral("ttyUSB0"), QStringLiteral("Zeta Serial"));
  AddUsbTty(QStringLiteral("ttyUSB1"), QStringLiteral("Alpha Serial"));
  AddUsbTty(QStringLiteral("ttyUSB10"), QString());
  AddUsbTty(QStringLiteral("ttyUSB2"), QStringLiteral("Plain Serial"));
  AddUsbTty(QStringLiteral("ttyACM0"), QStringLiteral("Label Printer CDC"));
  AddTtyS(1, false);
  AddTtyS(0, true);
  // Neither name is a serial port to list: ttyUSBx has no number after its prefix, and tty5 is a
  // virtual console.
  tree.AddDevice(QStringLiteral("/dev/ttyUSBx"));
  tree.AddDevice(QStringLiteral("/dev/tty5"));
  tree.AddById(QStringLiteral("usb-Zeta_Serial_Z1-if00-port0"), QStringLiteral("ttyUSB0"));
  tree.AddById(QStringLiteral("usb-Alpha_Serial_A9-if00-port0"), QStringLiteral("ttyUSB1"));
  tree.AddById(QStringLiteral("usb-Gone_Serial-if00"), QStringLiteral("ttyUSB7"));  // unplugged: a dangling link

  const QList<dev::SerialDevice> devices = dev::ListSerialDevices();
  // Links sort by their own names, so Alpha (ttyUSB1) comes before Zeta (ttyUSB0). Plain nodes
  // sort by number: as text, ttyUSB10 would come before ttyUSB2. The placeholder ttyS1 and the
  // dangling link are missing.
  EXPECT_EQ(Paths(devices), (QStringList{"/dev/serial/by-id/usb-Alpha_Serial_A9-if00-port0",
                                         "/dev/serial/by-id/usb-Zeta_Serial_Z1-if00-port0", "/dev/ttyUSB2",
                                         "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0"}));
  // Stops the test on a wrong count, since the checks below index up to 5.
  ASSERT_EQ(devices.size(), 6);
  // For a linked adapter the path is the lasting link and the device is the node it leads to at
  // the moment. The UART at index 5 has no link, so both are the same.
  EXPECT_EQ(devices[0], (dev::SerialDevice{"/dev/serial/by-id/usb-Alpha_Serial_A9-if00-port0", "/dev/ttyUSB1",
                                           "Alpha Serial"}));
  EXPECT_EQ(devices[2].product, u"Plain Serial");
  EXPECT_EQ(devices[3].product, QString()) << "a USB device without a product name";
  EXPECT_EQ(devices[4].product, u"Label Printer CDC");
  EXPECT_EQ(devices[5], (dev::SerialDevice{"/dev/ttyS0", "/dev/ttyS0", ""}));
}

// The same two adapters are plugged in twice with their ttyUSB numbers exchanged. COM1 must lead
// to Alpha both times, which holds only if the names are given out by link and not by kernel
// number.
TEST_F(MachinePorts, AnAdapterKeepsItsComNameWhicheverWayTheKernelNumberedIt) {
  for (const bool swapped : {false, true}) {
    // Each pass has a folder of its own, so links of the first pass cannot show up in the second.
    // The lookups below are expected to see this machine and not the fixture's empty tree.
    testenv::FakeDeviceTree machine(env.Root() + (swapped ? QStringLiteral("second") : QStringLiteral("first")));
    for (const char* tty : {"ttyUSB0", "ttyUSB1"}) machine.AddDevice(QStringLiteral("/dev/") + QLatin1String(tty));
    machine.AddById(QStringLiteral("usb-Alpha-if00"), swapped ? QStringLiteral("ttyUSB1") : QStringLiteral("ttyUSB0"));
    machine.AddById(QStringLiteral("usb-Zeta-if00"), swapped ? QStringLiteral("ttyUSB0") : QStringLiteral("ttyUSB1"));
    const auto com1 = dev::ParsePortDescriptor(QStringLiteral("COM1,9600"));
    ASSERT_TRUE(com1.has_value());
    EXPECT_EQ(com1->devicePath, u"/dev/serial/by-id/usb-Alpha-if00") << "plugged the other way: " << swapped;
    EXPECT_EQ(dev::ComPorts()[1].path, u"/dev/serial/by-id/usb-Zeta-if00");
  }
}

// A COM name the user confirmed keeps its device when other devices come or
// go later: a remembered "COM1" never comes to open another printer.
TEST_F(MachinePorts, AConfirmedComNameKeepsItsDeviceWhenOthersComeOrGo) {
  struct Case {
    const char* name;
    QStringList before, after;  // the by-id links of the adapters plugged in (ttyUSB0, ttyUSB1, ...)
    bool uart;                  // a UART /dev/ttyS0 is there throughout
    const char* confirmed;
    const char* keeps;          // the device the confirmed name stands for afterwards
    const char* other;          // COM1 or COM2 afterwards, whichever the case did not confirm
  };
  // In the first case ttyS0 is alone and is confirmed as COM1; Alpha comes later and would sort
  // before it, but gets COM2. In the second Zeta is confirmed as COM2 behind Alpha; with Alpha
  // gone it would move up to COM1, but stays, and COM1 stands for nothing.
  const Case cases[] = {
      {"AnAdapterPluggedInLater", {}, {"usb-Alpha-if00"}, true, "COM1", "/dev/ttyS0",
       "/dev/serial/by-id/usb-Alpha-if00"},
      {"TheFirstAdapterUnplugged", {"usb-Alpha-if00", "usb-Zeta-if00"}, {"usb-Zeta-if00"}, false, "COM2",
       "/dev/serial/by-id/usb-Zeta-if00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new environment for each case: COM1 pinned to ttyS0 in the first case would otherwise
    // still hold in the second, which expects COM1 to be empty.
    testenv::TestEnv settingsEnv;
    // Builds a machine whose ttyUSB numbers follow the position in the list, so Zeta is ttyUSB1
    // before and ttyUSB0 after Alpha leaves. The pin must therefore hold by link. The machine
    // lasts as long as the caller keeps the returned pointer.
    const auto plug = [&](const QString& root, const QStringList& links) {
      auto machine = std::make_unique<testenv::FakeDeviceTree>(root);
      if (c.uart) {
        machine->AddDevice(QStringLiteral("/dev/ttyS0"));
        machine->WriteSystem(QStringLiteral("/sys/class/tty/ttyS0/type"), "4\n");
      }
      for (int i = 0; i < links.size(); ++i) {
        const QString tty = QStringLiteral("ttyUSB%1").arg(i);
        machine->AddDevice(QStringLiteral("/dev/") + tty);
        machine->AddById(links[i], tty);
      }
      return machine;
    };
    {
      // The block ends this machine before the next one is plugged in; only the pinned name is
      // carried over.
      const auto before = plug(settingsEnv.Root() + QStringLiteral("before"), c.before);
      // Port numbers count from 1 and the list from 0, so COM2 gives n = 2 and entry 1.
      const int n = dev::PortNumber(QLatin1String(c.confirmed), QStringLiteral("COM"), dev::kComPortCount);
      ASSERT_TRUE(dev::PinComPort(QLatin1String(c.confirmed), dev::ComPorts()[n - 1].path));
    }
    const auto after = plug(settingsEnv.Root() + QStringLiteral("after"), c.after);
    const int confirmed = dev::PortNumber(QLatin1String(c.confirmed), QStringLiteral("COM"), dev::kComPortCount);
    EXPECT_EQ(dev::ComPorts()[confirmed - 1].path, QLatin1String(c.keeps));
    // Looks at the neighbour of the confirmed name: entry 1 (COM2) when COM1 was confirmed, else
    // entry 0 (COM1).
    EXPECT_EQ(dev::ComPorts()[confirmed == 1 ? 1 : 0].path, QLatin1String(c.other));
  }
}

// udev keeps the letters of an adapter's own name that are not ASCII in its
// by-id link: the name lists, confirms and still stands for the adapter.
TEST_F(MachinePorts, AnAdapterWhoseNameIsNotAsciiKeepsItsConfirmedComName) {
  AddUsbTty(QStringLiteral("ttyUSB0"), QStringLiteral("USB串口 Wandler"));
  const QString link = QStringLiteral("/dev/serial/by-id/usb-1a86_USB串口_Wandlerä-if00-port0");
  // AddById takes the bare link name, so the part after the last slash is cut from the full path
  // that the checks below compare with.
  tree.AddById(link.section(u'/', -1), QStringLiteral("ttyUSB0"));

  ASSERT_EQ(Paths(dev::ListSerialDevices()), QStringList{link});
  ASSERT_TRUE(dev::PinComPort(QStringLiteral("COM1"), link));
  // The path must come back letter for letter as the link, with no error. The product is the USB
  // product and not the link's text, which has an extra ä and underscores.
  const dev::NamedPort com1 = dev::ComPorts()[0];
  EXPECT_EQ(com1.error, QString());
  EXPECT_EQ(com1.path, link);
  EXPECT_EQ(com1.device, u"/dev/ttyUSB0");
  EXPECT_EQ(com1.product, QStringLiteral("USB串口 Wandler"));
  QString why;
  const auto confirmed = dev::ParsePortDescriptor(QStringLiteral("COM1,9600"), &why);
  ASSERT_TRUE(confirmed.has_value()) << why.toStdString();
  EXPECT_EQ(confirmed->devicePath, link);
  // The link given directly, without a COM name, has to pass the parser with the same letters, and
  // the settings after the comma must not become part of the path.
  const auto direct = dev::ParsePortDescriptor(link + QStringLiteral(",9600"), &why);
  ASSERT_TRUE(direct.has_value()) << why.toStdString();
  EXPECT_EQ(direct->devicePath, link);
}

// The devices in listing order are Alpha, ttyACM0 and ttyS0. The setting gives Alpha to COM2, so
// COM1 takes ttyACM0 and COM3 takes ttyS0, and from COM4 on nothing is left.
TEST_F(MachinePorts, SettingsNameTheirPortsAndTheOtherNamesTakeTheDevicesLeft) {
  AddUsbTty(QStringLiteral("ttyUSB0"), QStringLiteral("Alpha Serial"));
  AddUsbTty(QStringLiteral("ttyACM0"), QStringLiteral("Label Printer CDC"));
  AddTtyS(0, true);
  tree.AddById(QStringLiteral("usb-Alpha-if00"), QStringLiteral("ttyUSB0"));
  // COM2 names the node although the adapter is listed by its link: the two must be recognised as
  // one device, or Alpha would also be given to COM1. COM5 names a file that is no serial device.
  WriteSettings("[Serial]\nCOM2=/dev/ttyUSB0\nCOM5=/etc/shadow\nCOM6=\n");

  const QList<dev::NamedPort> ports = dev::ComPorts();
  ASSERT_EQ(ports.size(), dev::kComPortCount);
  struct Expected {
    const char* path;
    const char* device;
    const char* product;
  };
  // COM2 keeps the path as the setting wrote it, not the by-id link, and still gets the product of
  // the adapter behind it.
  const Expected expected[] = {{"/dev/ttyACM0", "/dev/ttyACM0", "Label Printer CDC"},
                               {"/dev/ttyUSB0", "/dev/ttyUSB0", "Alpha Serial"},
                               {"/dev/ttyS0", "/dev/ttyS0", ""},
                               {"", "", ""},
                               {"", "", ""},
                               {"", "", ""}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ports[i].name, QStringLiteral("COM%1").arg(i + 1));
    EXPECT_EQ(ports[i].path, QLatin1String(expected[i].path)) << ports[i].name.toStdString();
    EXPECT_EQ(ports[i].device, QLatin1String(expected[i].device)) << ports[i].name.toStdString();
    EXPECT_EQ(ports[i].product, QString::fromUtf8(expected[i].product)) << ports[i].name.toStdString();
  }
  EXPECT_TRUE(ports[4].error.contains(u"COM5"));
  EXPECT_TRUE(ports[5].error.isEmpty()) << "an empty setting leaves the name to the machine's devices";
  EXPECT_EQ(ports.back().path, QString());

  // A refused setting and a name without a device differ: COM5 gives no descriptor and a reason
  // naming its section and key, while COM4 gives a descriptor with an empty path.
  QString why;
  EXPECT_FALSE(dev::ParsePortDescriptor(QStringLiteral("COM5,9600"), &why).has_value());
  EXPECT_TRUE(why.contains(u"[Serial] COM5"));
  const auto nothing = dev::ParsePortDescriptor(QStringLiteral("COM4,9600"));
  ASSERT_TRUE(nothing.has_value()) << "a name no device stands for is still a serial port";
  EXPECT_EQ(nothing->devicePath, QString());
  EXPECT_EQ(nothing->portName, u"COM4");
}

// LPT1 takes its model from the parallel port's autoprobe text, LPT2 its product from the USB
// interface its setting leads to.
TEST_F(MachinePorts, ParallelNamesStandForTheirDevicesWithTheModelThePrinterReports) {
  tree.AddDevice(QStringLiteral("/dev/lp0"));
  tree.WriteSystem(QStringLiteral("/proc/sys/dev/parport/parport0/autoprobe"),
                   "CLASS:PRINTER;\nMODEL:Label 2P;\nMANUFACTURER:Acme;\n");
  tree.AddDevice(QStringLiteral("/dev/usb/lp4"));
  tree.AddUsbInterface(QStringLiteral("usbmisc/lp4"), QStringLiteral("USB Label Printer"));
  WriteSettings("[Parallel]\nLPT2=/dev/usb/lp4\n");

  const QList<dev::NamedPort> ports = dev::LptPorts();
  ASSERT_EQ(ports.size(), dev::kLptPortCount);
  EXPECT_EQ(dev::PortCaption(ports[0].name, ports[0].device, ports[0].product), u"LPT1: /dev/lp0 (Label 2P)");
  EXPECT_EQ(dev::PortCaption(ports[1].name, ports[1].device, ports[1].product),
            u"LPT2: /dev/usb/lp4 (USB Label Printer)");
  // LPT3 has neither a setting nor a node in the tree, yet is captioned with /dev/lp2, the port
  // number less one. A COM name without a device has an empty path instead.
  EXPECT_EQ(dev::PortCaption(ports[2].name, ports[2].device, ports[2].product), u"LPT3: /dev/lp2");
  EXPECT_EQ(dev::ParsePortDescriptor(QStringLiteral("LPT2"))->devicePath, u"/dev/usb/lp4");
}

TEST_F(MachinePorts, UsbPrintersInNumberOrderWithTheirIdentificationAndProduct) {
  // lp10 is added before lp2 and lp0 so that the order must come from the numbers. hiddev0 and lpx
  // do not have the form lp plus number and are left out, which makes three entries.
  for (const char* name : {"lp10", "lp2", "lp0", "hiddev0", "lpx"})
    tree.AddDevice(QStringLiteral("/dev/usb/") + QLatin1String(name));
  const QString lp2 = tree.AddUsbInterface(QStringLiteral("usbmisc/lp2"), QStringLiteral("Printer Board"));
  // The identification lies in the interface folder that AddUsbInterface returned. Its final line
  // feed must not appear in deviceId below.
  tree.WriteSystem(lp2 + QStringLiteral("/ieee1284_id"), "MFG:Acme;MDL:Label 1;\n");
  tree.AddUsbInterface(QStringLiteral("usbmisc/lp10"), QStringLiteral("Printer Board"));

  const QList<dev::UsbPrinterEntry> entries = dev::ListUsbPrinters();
  ASSERT_EQ(entries.size(), 3);
  // lp0 has no USB interface in the tree, so there is no port to name it by: it keeps its kernel
  // name and has no product.
  EXPECT_EQ(entries[0].name, u"lp0");
  EXPECT_EQ(entries[0].product, QString());
  EXPECT_EQ(entries[1].devicePath, u"/dev/usb/lp2");
  EXPECT_EQ(entries[1].deviceId, u"MFG:Acme;MDL:Label 1;");
  EXPECT_EQ(entries[1].product, u"Label 1") << "the model the printer reports comes first";
  EXPECT_EQ(entries[2].name, u"port-1-2:1.0") << "named by the port it is plugged into, which keeps";
  EXPECT_EQ(entries[2].portPath, u"1-2:1.0");
  EXPECT_EQ(entries[2].product, u"Printer Board") << "else the USB product";
}

// A pseudo-terminal plays a USB printer: its master end reads what it got.
class PlayedPrinter {
 public:
  PlayedPrinter() {
    // The other end can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal
    // from becoming the controlling terminal of the test process.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
  }
  ~PlayedPrinter() { ::close(master_); }
  // ptsname may return a static buffer that the next call overwrites; the QString holds a copy, so
  // two printers can be asked in turn.
  QString Device() const { return QString::fromLatin1(::ptsname(master_)); }
  QByteArray Got() const { return testenv::ReadFd(master_, 64, 300); }

 private:
  int master_ = -1;
};

// The kernel numbers USB printers in the order they come: a printer chosen by
// the port it is plugged into is found again under its new number, and the
// other printer, which now has the old number, gets nothing.
TEST_F(MachinePorts, AUsbPrinterChosenByItsPortKeepsItWhenItsNumberMoves) {
  PlayedPrinter a;
  PlayedPrinter b;
  // The node leads to the pseudo-terminal, so what is written to lp0 arrives at printer A. The
  // interface folder returned next is A's port, kept to link it to another number later.
  tree.AddDevice(QStringLiteral("/dev/usb/lp0"), a.Device());
  const QString portA = tree.AddUsbInterface(QStringLiteral("usbmisc/lp0"), {});
  tree.AddDevice(QStringLiteral("/dev/usb/lp1"), b.Device());
  const QString portB = tree.AddUsbInterface(QStringLiteral("usbmisc/lp1"), {});
  // Entry 1 is lp1, printer B. The choice holds its port name and not the number, which is about
  // to change.
  const QString chosen = QStringLiteral("USB,") + dev::ListUsbPrinters().at(1).name;

  // Printer A is plugged out and in again: B is lp0 now, A lp1.
  QFile::remove(tree.Host(QStringLiteral("/dev/usb/lp0")));
  QFile::remove(tree.Host(QStringLiteral("/dev/usb/lp1")));
  tree.AddDevice(QStringLiteral("/dev/usb/lp0"), b.Device());
  // The port folders stay as they are and only the numbers are linked anew: lp0 now leads to B's
  // port and lp1 to A's.
  tree.LinkClassEntry(QStringLiteral("usbmisc/lp0"), portB);
  tree.AddDevice(QStringLiteral("/dev/usb/lp1"), a.Device());
  tree.LinkClassEntry(QStringLiteral("usbmisc/lp1"), portA);

  const auto descriptor = dev::ParsePortDescriptor(chosen);
  ASSERT_TRUE(descriptor) << chosen.toStdString();
  const dev::TransportPtr printer = dev::MakeUsbPrinterTransport(*descriptor);
  ASSERT_EQ(printer->Open(), dev::kOk);
  ASSERT_EQ(printer->Write(reinterpret_cast<const std::uint8_t*>("hi"), 2), dev::kOk);
  printer->Close();
  EXPECT_EQ(b.Got(), QByteArray("hi"));
  // A has the number B had when it was chosen, so bytes arriving here would mean the printer was
  // found by its old number.
  EXPECT_EQ(a.Got(), QByteArray());

  // Unplugged, it is named by its port.
  QFile::remove(tree.Host(QStringLiteral("/dev/usb/lp0")));
  // Both the node and the class entry of B go. A is still there as lp1, so the open must fail with
  // kErrNoDevice and not turn to the remaining printer.
  QDir(tree.Host(QStringLiteral("/sys/class/usbmisc/lp0"))).removeRecursively();
  const dev::TransportPtr gone = dev::MakeUsbPrinterTransport(*descriptor);
  EXPECT_EQ(gone->Open(), dev::kErrNoDevice);
  EXPECT_EQ(gone->LastOpenFailure().device, QStringLiteral("USB ") + QFileInfo(tree.Host(portB)).fileName());
}

// The fixture's tree stays empty here. The COM names are still listed, each with an empty path.
TEST_F(MachinePorts, NoDevicesNoEntries) {
  EXPECT_TRUE(dev::ListSerialDevices().isEmpty());
  EXPECT_TRUE(dev::ListUsbPrinters().isEmpty());
  for (const dev::NamedPort& port : dev::ComPorts()) EXPECT_EQ(port.path, QString()) << port.name.toStdString();
}

TEST(PortCaption, NamesTheDeviceAndProductWhenKnown) {
  struct Case {
    const char* device;
    const char* product;
    const char* caption;
  };
  // The product stands in brackets after the device; without one the brackets go too, and without
  // a device the name stands alone.
  const Case cases[] = {{"/dev/ttyUSB0", "FT232R USB UART", "COM1: /dev/ttyUSB0 (FT232R USB UART)"},
                        {"/dev/ttyS0", "", "COM1: /dev/ttyS0"},
                        {"", "", "COM1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(dev::PortCaption(QStringLiteral("COM1"), QLatin1String(c.device), QLatin1String(c.product)),
              QLatin1String(c.caption));
  }
}

TEST(DeviceIdentification, ModelComesFromTheIdentification) {
  // The model is read from MDL or MODEL, in capitals or not, and blanks around it are cut: "MODEL:
  // Zed 2 ;" gives "Zed 2". An identification without either key gives an empty text.
  const std::pair<const char*, const char*> cases[] = {{"MFG:Norvo;MDL:Label 4;", "Label 4"},
                                                       {"MANUFACTURER:N;MODEL: Zed 2 ;", "Zed 2"},
                                                       {"mdl:lower;", "lower"},
                                                       {"MFG:Norvo;", ""},
                                                       {"", ""}};
  for (const auto& [id, model] : cases) EXPECT_EQ(dev::ModelOfDeviceId(QLatin1String(id)), QLatin1String(model)) << id;
}

}  // namespace
