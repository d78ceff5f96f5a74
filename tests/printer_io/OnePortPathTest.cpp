// Every way the layer opens the printer goes one path: the session's port
// descriptor, its device handle and, when the session uses it, the task lock.
#include <functional>

#include "PrinterIoFixture.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

namespace dev = platform::device;

// One way to open the port, returning true on success. The PrinterDevice is the fixture's, and
// only the DeviceObject row uses it.
struct Opener {
  const char* name;
  std::function<bool(PrinterDevice&)> open;
};

void PrintTo(const Opener& o, std::ostream* os) { *os << o.name; }

const Opener kOpeners[] = {
    {"CurrentPort", [](PrinterDevice&) { return OpenCurrentPort(); }},
    {"KeyProtocol", [](PrinterDevice&) { return NumKeyOpenPort(); }},
    {"DeviceObject", [](PrinterDevice& d) { return d.OpenIfClosed(false); }},
    {"CompanionCallback",
     [](PrinterDevice&) {
       // Starts at 0, so a callback that returns nonzero without setting the code to 1 counts as a
       // failed open.
       std::int32_t code = 0;
       return IoCbOpenPort(&code) != 0 && code == 1;
     }},
};

class OnePath : public PrinterIoTest, public ::testing::WithParamInterface<Opener> {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    // The base fixture leaves the port open. It is closed so that each opener has to open it
    // itself, and the records are cleared afterwards so that only that open is counted.
    PrtLibClosePort();
    device.ClearRecords();
  }
  PrinterDevice printerDevice;
};

TEST_P(OnePath, OpensTheSessionsDescriptor) {
  CurrentSession().SetPortDescriptor(QStringLiteral("NET,10.9.8.7,9101"));
  ASSERT_TRUE(GetParam().open(printerDevice));
  ASSERT_EQ(device.OpenedDescriptors().size(), 1);
  EXPECT_EQ(device.OpenedDescriptors()[0].host, QStringLiteral("10.9.8.7"));
  EXPECT_EQ(device.OpenedDescriptors()[0].tcpPort, 9101);
}

TEST_P(OnePath, OpensNothingWithoutTheSessionsHandle) {
  // Takes the device handle away after SetUp has cleared the records, so an open that went round
  // the session would show as a count above 0.
  PrtLibDestroy();
  EXPECT_FALSE(GetParam().open(printerDevice));
  EXPECT_EQ(device.Opens(), 0);
}

TEST_P(OnePath, TakesTheTaskLockWhenTheSessionUsesIt) {
  CurrentSession().SetUsesTaskLock(true);
  ASSERT_TRUE(GetParam().open(printerDevice));
  EXPECT_NE(CurrentSession().TaskLockHandle(), 0);
  // TryLockPrinterTask returns 0 when the lock is already taken, so this second try fails only
  // while the open still holds it.
  EXPECT_EQ(dev::TryLockPrinterTask(PrinterTaskLockName()), 0) << "held by the open";
}

INSTANTIATE_TEST_SUITE_P(Openers, OnePath, ::testing::ValuesIn(kOpeners),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
