// The USB port dialog over a fake device folder: the listed printers, the
// preselection, and what Confirm stores.
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "ports/PortWorld.h"
#include "platform/device/DeviceLibrary.h"
#include "platform/ui/ModalRunner.h"
#include "ports/ui/UsbPortDialog.h"
#include "ports/UsbPortList.h"
#include "support/FakeDeviceTree.h"
#include "printer_io/Session.h"

namespace {
// The dialog stores the confirmed port under this key, and the tests read the remembered port back
// with the same one.
constexpr auto kUsbModel = "Morvik MV-8";
}

class UsbPortDialogTest : public PortWorld {
 protected:
  void SetUp() override {
    PortWorld::SetUp();
    // The fake device tree stands before the dialog is made, so the dialog only ever meets the
    // devices a test adds.
    machine_ = std::make_unique<testenv::FakeDeviceTree>(env_.Root() + QStringLiteral("machine"));
    dialog_ = std::make_unique<UsbPortDialog>();
    dialog_->SetPortKey(QLatin1String(kUsbModel));
  }
  // Undoes SetUp in reverse: the dialog goes before the device tree, and the printer library is
  // shut down before the base fixture's teardown. This runs for tests that never created a handle
  // too.
  void TearDown() override {
    dialog_.reset();
    machine_.reset();
    printer::PrtLibDestroy();
    PortWorld::TearDown();
  }
  // Without a device id only the device node exists, and the printer is known by its node name, as
  // in "USB,lp1". With an id it also gets a USB interface, and Confirm then stores the port, as in
  // "USB,port-1-1:1.0".
  void AddPrinter(const QString& name, const QByteArray& deviceId = {}) {
    machine_->AddDevice(QStringLiteral("/dev/usb/") + name);
    if (!deviceId.isEmpty()) {
      const QString interface = machine_->AddUsbInterface(QStringLiteral("usbmisc/") + name, {});
      machine_->WriteSystem(interface + QStringLiteral("/ieee1284_id"), deviceId);
    }
  }
  // Shows the dialog and runs Drive on it.
  int Show(const std::function<void(UsbPortDialog&)>& drive) { return ShowModal(*dialog_, drive); }

  std::unique_ptr<testenv::FakeDeviceTree> machine_;
  std::unique_ptr<UsbPortDialog> dialog_;
};

// lp1 is added first but listed second, so the list is ordered by device and not by creation;
// scanner0 is left out. The product in brackets comes from the MDL field of the device id.
TEST_F(UsbPortDialogTest, ListsEachPrinterAfterABoxPerEntryAndSelectsTheFirst) {
  AddPrinter(QStringLiteral("lp1"), "MFG:Norvo;MDL:Label 4;CMD:TEXT;");
  AddPrinter(QStringLiteral("lp0"));
  AddPrinter(QStringLiteral("scanner0"));
  Show([](UsbPortDialog& usb) {
    EXPECT_EQ(ComboItems(usb.cbbUsbNO), (QStringList{"lp0: /dev/usb/lp0", "lp1: /dev/usb/lp1 (Label 4)"}));
    EXPECT_EQ(usb.cbbUsbNO->currentIndex(), 0);
    EXPECT_EQ(usb.windowTitle(), u"USB port");
    EXPECT_EQ(usb.btnConfirm->text(), u"OK");
  });
  // The boxes come in list order: the one for lp0 holds just its path, as it has no device id, and
  // the one for lp1 includes the id text.
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"/dev/usb/lp0");
  EXPECT_TRUE(boxes[1].text.contains(u"MDL:Label 4"));
}

TEST_F(UsbPortDialogTest, PreselectsTheStoredDevice) {
  AddPrinter(QStringLiteral("lp0"));
  AddPrinter(QStringLiteral("lp1"));
  Defaults().Set(ports::kKindUsb, QStringLiteral("USB,lp1"));
  Show([](UsbPortDialog& usb) { EXPECT_EQ(usb.cbbUsbNO->currentText(), u"lp1: /dev/usb/lp1"); });
  // The same dialog is shown again, so the preselection must be worked out on each showing and not
  // once at construction. A stored device missing from the list falls back to the first entry.
  Defaults().Set(ports::kKindUsb, QStringLiteral("USB,lp7"));
  Show([](UsbPortDialog& usb) {
    EXPECT_EQ(usb.cbbUsbNO->currentText(), u"lp0: /dev/usb/lp0") << "a device no longer listed";
  });
}

// After a restart the USB default is "USB" again while the model's remembered
// printer is the port in use: the dialog shows that printer, so OK keeps it.
TEST_F(UsbPortDialogTest, PreselectsThePrinterInUseOverTheDefault) {
  AddPrinter(QStringLiteral("lp0"));
  AddPrinter(QStringLiteral("lp1"));
  // Only the session names lp1 here; the USB default is still "USB", which would lead to lp0.
  printer::CurrentSession().SetPortDescriptor(QStringLiteral("USB,lp1"));
  Show([](UsbPortDialog& usb) {
    EXPECT_EQ(usb.cbbUsbNO->currentText(), u"lp1: /dev/usb/lp1");
    usb.btnConfirm->click();
  });
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB,lp1");
  EXPECT_EQ(Remembered(QLatin1String(kUsbModel)).descriptor, u"USB,lp1");
}

TEST_F(UsbPortDialogTest, ConfirmStoresTheDeviceAndMakesANewHandle) {
  AddPrinter(QStringLiteral("lp0"));
  AddPrinter(QStringLiteral("lp2"), "MODEL:Zed 2;");
  // A handle has to exist beforehand, or there would be no old one for Confirm to replace.
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  const std::int32_t oldHandle = printer::CurrentSession().Handle();
  // A non-zero start value makes the later check for 0 show that Confirm cleared the flag.
  printer::CurrentSession().SetCompanionPortFlag(-1);
  const int result = Show([](UsbPortDialog& usb) {
    // Index 1 is lp2, as lp0 is listed first. It is the only printer with a USB interface, hence
    // the port name 1-1:1.0.
    usb.cbbUsbNO->setCurrentIndex(1);
    usb.btnConfirm->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // The printer is remembered by the USB port it is plugged into, which keeps.
  EXPECT_EQ(Defaults().Of(ports::kKindUsb), u"USB,port-1-1:1.0");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB,port-1-1:1.0");
  EXPECT_EQ(Remembered(QLatin1String(kUsbModel)).descriptor, u"USB,port-1-1:1.0");
  EXPECT_EQ(printer::CurrentSession().CompanionPortFlag(), 0);
  EXPECT_EQ(printer::CurrentSession().LastStatus(), 0);
  EXPECT_NE(printer::CurrentSession().Handle(), 0);
  EXPECT_NE(printer::CurrentSession().Handle(), oldHandle);
  EXPECT_TRUE(Device().PrinterCreated);
  // PrinterDestroy takes a pointer to the handle, so it gets a copy of the constant. A non-zero
  // result means the device layer no longer knows that handle.
  std::int32_t stale = oldHandle;
  EXPECT_NE(platform::device::PrinterDestroy(&stale), 0) << "the old handle was released";
}

// While a transfer holds the port, a new device handle would close it under
// the transfer: the confirm says so and changes nothing.
TEST_F(UsbPortDialogTest, ConfirmWaitsWhileATransferHoldsThePort) {
  AddPrinter(QStringLiteral("lp0"));
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  const std::int32_t handle = printer::CurrentSession().Handle();
  // The test raises the flag itself, with no real transfer behind it, and so has to lower it again
  // after the dialog closes.
  printer::CurrentSession().SetPortHeld(true);
  const int result = Show([](UsbPortDialog& usb) { usb.btnConfirm->click(); });
  printer::CurrentSession().SetPortHeld(false);
  EXPECT_NE(result, QDialog::Accepted);
  EXPECT_EQ(printer::CurrentSession().Handle(), handle);
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  const QString running = core::LangCurrentText(QStringLiteral("msgTransferRunning"));
  // Showing the dialog already brings up a box for lp0, so only boxes with the transfer text are
  // counted, not the total. Looking the text up by its key keeps the test independent of the
  // wording.
  int told = 0;
  for (const platform::MessageRequest& box : dialogs_.Messages()) told += box.text == running ? 1 : 0;
  EXPECT_EQ(told, 1);
}

TEST_F(UsbPortDialogTest, WithoutPrintersConfirmDoesNothing) {
  Defaults().Set(ports::kKindUsb, QStringLiteral("USB,lp1"));
  // ShowModal hands back the dialog's result as it stands after the drive function, so Rejected
  // here means that Confirm never accepted. The stored default "USB,lp1" survives although that
  // device is not listed.
  const int result = Show([](UsbPortDialog& usb) {
    EXPECT_EQ(usb.cbbUsbNO->count(), 0);
    usb.btnConfirm->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Defaults().Of(ports::kKindUsb), u"USB,lp1");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  EXPECT_TRUE(dialogs_.Messages().empty());
  EXPECT_EQ(Remembered(QLatin1String(kUsbModel)).descriptor, QString());
}

TEST_F(UsbPortDialogTest, CancelChangesNothing) {
  AddPrinter(QStringLiteral("lp0"));
  // The dialog had lp0 preselected, so a Cancel that stored the selection would show up as a
  // changed default or a remembered port.
  Show([](UsbPortDialog& usb) { usb.btnCancel->click(); });
  EXPECT_EQ(Defaults().Of(ports::kKindUsb), u"USB");
  EXPECT_EQ(Remembered(QLatin1String(kUsbModel)).descriptor, QString());
}

TEST(UsbPortList, CaptionsShowTheDeviceAndProductAndValuesNameTheDevice) {
  const QList<platform::device::UsbPrinterEntry> entries = {
      {"/dev/usb/lp0", "lp0", "", "", ""},
      {"/dev/usb/lp3", "lp3", "MFG:A;MDL:Label=4;", "Label=4", ""},
      {"/dev/usb/lp4", "port-1-3:1.0", "MFG:A;", "Board", "1-3:1.0"}};
  // Each item is the value, "=" and the caption. A caption may hold "=" itself, as in "Label=4",
  // so an item has to be split at its first one. The last entry has the USB port as its value,
  // while its caption still begins with lp4 from the device path.
  EXPECT_EQ(ports::BuildUsbPortList(entries), (QStringList{"lp0=lp0: /dev/usb/lp0", "lp3=lp3: /dev/usb/lp3 (Label=4)",
                                                           "port-1-3:1.0=lp4: /dev/usb/lp4 (Board)"}));
  // A setting of an earlier version named the device.
  EXPECT_EQ(ports::UsbListedValueOfSetting(QStringLiteral("USB,lp4"), entries), u"port-1-3:1.0");
  EXPECT_EQ(ports::UsbListedValueOfSetting(QStringLiteral("USB,port-1-3:1.0"), entries), u"port-1-3:1.0");
}

// The two directions undo each other: "lp2" becomes "USB,lp2" and comes back as "lp2". With the
// flag false the device is dropped and the bare "USB" remains.
TEST(UsbPortList, SettingsMapToAndFromListValues) {
  EXPECT_EQ(ports::UsbDescriptorFor(QStringLiteral("lp2"), true), u"USB,lp2");
  EXPECT_EQ(ports::UsbDescriptorFor(QStringLiteral("lp2"), false), u"USB");
  EXPECT_EQ(ports::UsbValueOfSetting(QStringLiteral("USB,lp2")), u"lp2");
  // A setting yields a value only with the exact upper-case prefix "USB," before it; a bare "USB"
  // names no device and gives an empty string, like the other kinds.
  for (const char* setting : {"USB", "usb,lp2", "NET,1.2.3.4", ""}) {
    EXPECT_EQ(ports::UsbValueOfSetting(QLatin1String(setting)), QString()) << setting;
  }
}
