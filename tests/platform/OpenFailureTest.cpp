// Why a port did not open, as the device library tells it: a device this user
// may not open (with the group that owns it) or one that is not there, for
// every kind of named device, in a fake device tree.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>

#include "platform/device/DeviceLibrary.h"
#include "support/FakeDeviceTree.h"
#include "support/TestEnv.h"

namespace {

namespace dev = platform::device;

// The name of the group that owns a file, as the system tells it.
QString GroupOf(const QString& hostPath) {
  struct stat st {};
  if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0) return {};
  const group* entry = ::getgrgid(st.st_gid);
  return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(st.st_gid);
}

class OpenFailure : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(dev::PrinterCreator(&handle, QStringLiteral("ANY")), dev::kOk); }
  void TearDown() override { dev::PrinterDestroy(&handle); }

  // Devices this user may not open, as a user outside their group would find
  // them, also through links.
  dev::AccessCheck DenyTo(const QSet<QString>& machinePaths) {
    return [this, machinePaths](const QByteArray& host) {
      const QString target = QFileInfo(QFile::decodeName(host)).canonicalFilePath();
      for (const QString& path : machinePaths) {
        if (!target.isEmpty() && QFileInfo(Root() + path).canonicalFilePath() == target) return EACCES;
      }
      return 0;
    };
  }
  QString Root() const { return env.Root() + QStringLiteral("machine"); }

  testenv::TestEnv env;
  std::int32_t handle = 0;
};

struct FailureCase {
  const char* name;
  const char* descriptor;
  std::vector<const char*> devices;  // plain files, none of them a character device
  std::vector<const char*> denied;
  std::int32_t status;
  const char* device;  // the device the failure names
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureNamed : public OpenFailure, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureNamed, TheDeviceAndForAPermissionItsGroup) {
  QSet<QString> denied;
  for (const char* path : GetParam().denied) denied.insert(QLatin1String(path));
  testenv::FakeDeviceTree tree(Root(), DenyTo(denied));
  for (const char* path : GetParam().devices) tree.AddDevice(QLatin1String(path));
  tree.AddById(QStringLiteral("usb-Alpha_Serial-if00-port0"), QStringLiteral("ttyUSB0"));

  EXPECT_EQ(dev::PortOpen(handle, QLatin1String(GetParam().descriptor)), GetParam().status);
  const dev::OpenFailure failure = dev::PortOpenFailure(handle);
  EXPECT_EQ(failure.status, GetParam().status);
  EXPECT_EQ(failure.device, QLatin1String(GetParam().device));
  const QString group = GetParam().status == dev::kErrPermission ? GroupOf(tree.Host(failure.device)) : QString();
  EXPECT_EQ(failure.group, group);
  if (GetParam().status == dev::kErrPermission) {
    EXPECT_FALSE(group.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureNamed,
    ::testing::Values(
        FailureCase{"ComNameWithoutDevice", "COM1,9600", {}, {}, dev::kErrNoDevice, "COM1"},
        FailureCase{"SerialPathMissing", "/dev/ttyUSB3,9600", {}, {}, dev::kErrNoDevice, "/dev/ttyUSB3"},
        FailureCase{"SerialDenied", "COM1,9600", {"/dev/ttyUSB0"}, {"/dev/ttyUSB0"}, dev::kErrPermission,
                    "/dev/ttyUSB0"},
        FailureCase{"NoUsbPrinter", "USB", {}, {}, dev::kErrNoDevice, "/dev/usb/lp*"},
        FailureCase{"NamedUsbPrinterMissing", "USB,lp1", {}, {}, dev::kErrNoDevice, "/dev/usb/lp1"},
        FailureCase{"UsbPrinterDenied", "USB", {"/dev/usb/lp0", "/dev/usb/lp1"}, {"/dev/usb/lp0"},
                    dev::kErrPermission, "/dev/usb/lp0"},
        FailureCase{"ParallelDenied", "LPT1", {"/dev/lp0"}, {"/dev/lp0"}, dev::kErrPermission, "/dev/lp0"},
        FailureCase{"NotACharacterDevice", "LPT2", {"/dev/lp1"}, {}, dev::kErrNoDevice, "/dev/lp1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenFailure, AnOpenThatSucceedsClearsTheLastFailure) {
  testenv::FakeDeviceTree tree(Root(), DenyTo({QStringLiteral("/dev/usb/lp1")}));
  tree.AddDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("/dev/null"));
  tree.AddDevice(QStringLiteral("/dev/usb/lp1"), QStringLiteral("/dev/zero"));
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("USB,lp1")), dev::kErrPermission);
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("USB,lp0")), dev::kOk);
  EXPECT_EQ(dev::PortOpenFailure(handle), dev::OpenFailure{});
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("NET,10.1.2")), dev::kErrBadDescriptor);
  EXPECT_EQ(dev::PortOpenFailure(handle), (dev::OpenFailure{dev::kErrBadDescriptor, {}, {}}));
}

// "USB" means the first USB printer: one that is there but will not open is
// said, not swapped for the next printer, which would get its data.
TEST_F(OpenFailure, TheFirstUsbPrinterThatWillNotOpenIsNotSwappedForTheNext) {
  testenv::FakeDeviceTree tree(Root(), DenyTo({QStringLiteral("/dev/usb/lp0")}));
  tree.AddDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("/dev/zero"));
  tree.AddDevice(QStringLiteral("/dev/usb/lp1"), QStringLiteral("/dev/null"));
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("USB")), dev::kErrPermission);
  EXPECT_EQ(dev::PortOpenFailure(handle).device, QStringLiteral("/dev/usb/lp0"));
}

// The machine's own check, access(2), on a device nobody but root may open.
TEST_F(OpenFailure, AModeThatShutsTheUserOutIsAPermissionFailure) {
  testenv::FakeDeviceTree tree(Root());
  tree.AddDevice(QStringLiteral("/dev/ttyUSB0"));
  ASSERT_TRUE(QFile::setPermissions(tree.Host(QStringLiteral("/dev/ttyUSB0")), {}));
  const std::int32_t status = dev::PortOpen(handle, QStringLiteral("/dev/ttyUSB0,9600"));
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any mode; the table above covers the check through the tree";
  EXPECT_EQ(status, dev::kErrPermission);
  EXPECT_EQ(dev::PortOpenFailure(handle).group, GroupOf(tree.Host(QStringLiteral("/dev/ttyUSB0"))));
}

}  // namespace
