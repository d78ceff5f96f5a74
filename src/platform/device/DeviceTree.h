#pragma once
// Where the device layer finds the machine's devices: the real /dev, /sys and
// /proc, or a folder that stands in for the root (tests build fake device trees
// there). Paths keep the form they have on the machine ("/dev/ttyUSB0") in
// descriptors, settings, listings and messages; only file access goes through
// HostPath. Also asks whether the user may open a device, through a check that
// tests may replace (they often run as root, whom no file mode stops).
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform::device {

// The file that stands for a machine path: the path itself, or the path under
// the fake root.
QString HostPath(const QString& machinePath);
// The machine path of a host path; empty when it lies outside the fake root.
QString MachinePath(const QString& hostPath);

// 0 when this user may read and write the host path, else the errno that says
// why not (EACCES, ENOENT, ...). access(2) unless a test replaced it.
using AccessCheck = std::function<int(const QByteArray& hostPath)>;
int AccessError(const QString& machinePath);

// Installs a fake root (and optionally an access check) for its lifetime;
// the tree before it comes back afterwards.
class ScopedDeviceTree {
 public:
  explicit ScopedDeviceTree(const QString& root, AccessCheck check = {});
  ~ScopedDeviceTree();
  ScopedDeviceTree(const ScopedDeviceTree&) = delete;
  ScopedDeviceTree& operator=(const ScopedDeviceTree&) = delete;

 private:
  QString previousRoot_;
  AccessCheck previousCheck_;
};

}  // namespace platform::device
