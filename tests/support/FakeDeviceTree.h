#pragma once
// A folder that stands in for the machine's /dev, /sys and /proc, installed as
// the device layer's tree while the object lives. Device nodes are plain files,
// or links to real devices (a pseudo-terminal) where a test opens them. The
// sysfs entries are laid out as the kernel lays them out: a class entry's
// "device" is a link to a USB interface, whose parent folder is the USB device
// holding the product name.
#include <QDir>
#include <QFile>
#include <QString>

#include "platform/device/DeviceTree.h"
#include "support/TestEnv.h"

namespace testenv {

class FakeDeviceTree {
 public:
  explicit FakeDeviceTree(const QString& root, platform::device::AccessCheck check = {})
      : root_(QDir::cleanPath(root)), scope_(root_, std::move(check)) {
    QDir().mkpath(root_ + QStringLiteral("/dev"));
  }

  QString Root() const { return root_; }
  // The file that stands for a machine path.
  QString Host(const QString& machinePath) const { return root_ + machinePath; }

  // A device node at a machine path: a plain file, or a link to Target (a real device).
  QString AddDevice(const QString& machinePath, const QString& target = {}) const {
    QDir().mkpath(QFileInfo(Host(machinePath)).absolutePath());
    if (target.isEmpty()) TestEnv::WriteFile(Host(machinePath), {});
    else QFile::link(target, Host(machinePath));
    return machinePath;
  }

  // Takes a device node or link away, as unplugging does.
  void Unplug(const QString& machinePath) const { QFile::remove(Host(machinePath)); }

  // /dev/serial/by-id/<Link> naming /dev/<Tty>, as udev makes it.
  void AddById(const QString& link, const QString& tty) const {
    QDir().mkpath(Host(QStringLiteral("/dev/serial/by-id")));
    QFile::link(QStringLiteral("../../") + tty, Host(QStringLiteral("/dev/serial/by-id/") + link));
  }

  // The class entry /sys/class/<ClassEntry> ("tty/ttyUSB0", "usbmisc/lp0") of
  // an interface of a new USB device named Product (none when empty). Returns
  // the interface folder's machine path.
  QString AddUsbInterface(const QString& classEntry, const QString& product) {
    const QString usbDevice = QStringLiteral("/sys/devices/usb1/1-%1").arg(++usbDevices_);
    const QString interface = usbDevice + QStringLiteral("/1-%1:1.0").arg(usbDevices_);
    QDir().mkpath(Host(interface));
    if (!product.isEmpty()) TestEnv::WriteFile(Host(usbDevice + QStringLiteral("/product")), product.toUtf8() + '\n');
    const QString entry = QStringLiteral("/sys/class/") + classEntry;
    QDir().mkpath(Host(entry));
    // Relative, as the kernel's links are: from the entry's folder up to the root.
    QFile::link(QStringLiteral("../../../..") + interface, Host(entry + QStringLiteral("/device")));
    return interface;
  }

  // Points the class entry at an interface made before, as when the kernel
  // numbers a device anew after it was plugged in again.
  void LinkClassEntry(const QString& classEntry, const QString& interface) const {
    const QString entry = QStringLiteral("/sys/class/") + classEntry;
    QDir(Host(entry)).removeRecursively();
    QDir().mkpath(Host(entry));
    QFile::link(QStringLiteral("../../../..") + interface, Host(entry + QStringLiteral("/device")));
  }

  // A small text file of sysfs or procfs.
  void WriteSystem(const QString& machinePath, const QByteArray& content) const {
    TestEnv::WriteFile(Host(machinePath), content);
  }

 private:
  QString root_;
  platform::device::ScopedDeviceTree scope_;
  int usbDevices_ = 0;
};

}  // namespace testenv
