// What the user reads when a port does not open because of the machine: a
// device this user may not open names itself and its group and says what to
// do; a device that is gone, or held by another program, says so; a network
// printer that refuses or does not answer the connection names its address and
// says which. The real transports over a fake device tree and loopback
// sockets, with the shipped English texts.
#include <fcntl.h>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "support/FakeDeviceTree.h"
#include "support/TestEnv.h"

using namespace printer;

namespace {

constexpr auto kCannotOpen = "Cannot open the port. Check the cable and the port settings.";

QString GroupOf(const QString& hostPath) {
  struct stat st {};
  if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0) return {};
  const group* entry = ::getgrgid(st.st_gid);
  return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(st.st_gid);
}

class OpenFailureReport : public ::testing::Test {
 protected:
  void SetUp() override {
    env.CopyShippedFiles({"UtilityLanguage.ini", "UtilityLanguage_1033.ini"});
    core::Language().appFilesDir = env.ProgramDir();
    core::Language().langId = QStringLiteral("1033");
    core::LoadCommonMessageTexts();
    CurrentSession().SetErrorSink([this](const QString&, const QString& text) { reports << text; });
    ASSERT_EQ(PrtLibCreate(), 0);
    // The USB printer lp0 is there but shut to this user; nothing else is.
    machine.AddDevice(QStringLiteral("/dev/usb/lp0"));
  }
  void TearDown() override { PrtLibDestroy(); }

  QString Denied() const {
    return QStringLiteral(
               "You may not open /dev/usb/lp0: it belongs to the group %1. Add your user to the group %1 and "
               "log in again.")
        .arg(GroupOf(machine.Host(QStringLiteral("/dev/usb/lp0"))));
  }

  testenv::TestEnv env;
  testenv::FakeDeviceTree machine{env.Root() + QStringLiteral("machine"), [this](const QByteArray& host) {
                                    return QFile::decodeName(host) == machine.Host(QStringLiteral("/dev/usb/lp0"))
                                               ? EACCES
                                               : 0;
                                  }};
  QStringList reports;
};

struct ReportCase {
  const char* name;
  const char* port;
  std::function<void()> open;
  const char* statusText;  // what follows the text and a colon, for the opens that show the status
  bool permission;         // else: the device is not there
  const char* gone;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const ReportCase kCases[] = {
    {"CurrentPortDenied", "USB", [] { OpenCurrentPort(); }, "", true, ""},
    {"KeyProtocolDenied", "USB,lp0", [] { NumKeyOpenPort(); }, ":7012", true, ""},
    {"DeviceObjectDenied", "USB,lp0", [] { PrinterDevice().OpenIfClosed(true); }, "", true, ""},
    {"SerialNameWithoutDevice", "COM3,9600", [] { OpenCurrentPort(); }, "", false,
     "COM3 is not there. Check that the printer is connected and switched on."},
    {"UsbPrinterGone", "USB,lp1", [] { OpenCurrentPort(); }, "", false,
     "/dev/usb/lp1 is not there. Check that the printer is connected and switched on."},
};

class ReportedReason : public OpenFailureReport, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportedReason, FollowsTheOpenFailureText) {
  CurrentSession().SetPortDescriptor(QLatin1String(GetParam().port));
  GetParam().open();
  const QString reason = GetParam().permission ? Denied() : QString::fromUtf8(GetParam().gone);
  EXPECT_EQ(reports, QStringList{QLatin1String(kCannotOpen) + QLatin1String(GetParam().statusText) +
                                 QStringLiteral("\r\n") + reason});
}

INSTANTIATE_TEST_SUITE_P(Opens, ReportedReason, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A serial line (here a pseudo-terminal) that another program holds.
TEST_F(OpenFailureReport, ALineAnotherProgramHoldsSaysSo) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ::grantpt(master);
  ::unlockpt(master);
  const QString line = QString::fromLatin1(::ptsname(master));
  const int other = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  machine.AddDevice(line, line);
  CurrentSession().SetPortDescriptor(line + QStringLiteral(",9600"));
  OpenCurrentPort();
  EXPECT_EQ(reports, QStringList{QLatin1String(kCannotOpen) + QStringLiteral("\r\n") + line +
                                 QStringLiteral(" is in use by another program. Close that program and try again.")});
  ::close(other);
  ::close(master);
}

// A loopback socket bound to a port of its own and, unless `queue`, let go
// again so that nothing listens there. A listener of a queue of one holds its
// first connection unaccepted, and leaves the next unanswered.
class LoopbackPort {
 public:
  explicit LoopbackPort(bool queue) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    if (!queue) {
      ::close(std::exchange(listener_, -1));
      return;
    }
    ::listen(listener_, 0);
    waiting_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(waiting_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) port_ = 0;
  }
  ~LoopbackPort() {
    for (int fd : {listener_, waiting_})
      if (fd >= 0) ::close(fd);
  }
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;
  quint16 Port() const { return port_; }

 private:
  int listener_ = -1;
  int waiting_ = -1;
  quint16 port_ = 0;
};

TEST_F(OpenFailureReport, ANetworkPrinterThatRefusesOrDoesNotAnswerNamesItsAddressAndWhy) {
  namespace dev = platform::device;
  dev::ScopedTransportFactory shortOpen([](const dev::PortDescriptor& d) {
    dev::TransportTimeouts timeouts = dev::TcpTimeouts();
    timeouts.openMs = 300;  // the real wait is seconds
    return dev::MakeTcpTransport(d, timeouts);
  });
  const LoopbackPort nobody(false);
  const LoopbackPort full(true);
  const struct {
    quint16 port;
    const char* reason;
  } cases[] = {
      {nobody.Port(),
       "%1 refused the connection: nothing there takes print jobs on that port. Check the IP address and the port "
       "number."},
      {full.Port(),
       "%1 did not answer. Check that the printer is switched on and on this network, and check its IP address."},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.port, 0);
    reports.clear();
    CurrentSession().SetPortDescriptor(QStringLiteral("NET,127.0.0.1,%1").arg(c.port));
    EXPECT_FALSE(OpenCurrentPort());
    EXPECT_EQ(reports, QStringList{QLatin1String(kCannotOpen) + QStringLiteral("\r\n") +
                                   QString::fromUtf8(c.reason).arg(QStringLiteral("127.0.0.1:%1").arg(c.port))});
  }
}

TEST_F(OpenFailureReport, AFailureTheMachineDoesNotExplainKeepsThePlainText) {
  CurrentSession().SetPortDescriptor(QStringLiteral("NET,10.1.2"));
  QString text;
  EXPECT_FALSE(OpenCurrentPortText(text, true));
  EXPECT_EQ(text, QLatin1String(kCannotOpen));
  CurrentSession().SetUsesTaskLock(true);
  CurrentSession().SetPortDescriptor(QStringLiteral("USB,lp0"));
  ASSERT_EQ(PrtLibOpenPort(QStringLiteral("USB,lp0")), platform::device::kErrPermission);
  PrtLibClosePort();  // releases the task lock
  const std::int32_t lock = platform::device::TryLockPrinterTask(PrinterTaskLockName());
  ASSERT_NE(lock, 0);
  EXPECT_FALSE(OpenCurrentPortText(text, false)) << "another program holds the printer";
  EXPECT_EQ(text, QLatin1String(kCannotOpen)) << "the device's failure of the open before is not this one's";
  platform::device::UnLockPrinterTask(PrinterTaskLockName(), lock);
  CurrentSession().SetUsesTaskLock(false);
}

}  // namespace
