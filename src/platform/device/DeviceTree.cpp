/*
 * Maps machine paths to host paths and back by adding or cutting one process-wide root prefix,
 * which a scoped object swaps together with the access check under one mutex.
 */
#include "platform/device/DeviceTree.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <mutex>

namespace platform::device {
namespace {

struct Tree {
  std::mutex mutex;
  QString root;  // without a trailing '/'; empty: the machine itself
  AccessCheck check;
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

QString Root() {
  std::lock_guard lock(TheTree().mutex);
  return TheTree().root;
}

int SystemAccessError(const QByteArray& hostPath) {
  return ::access(hostPath.constData(), R_OK | W_OK) == 0 ? 0 : errno;
}

}  // namespace

QString HostPath(const QString& machinePath) { return Root() + machinePath; }

QString MachinePath(const QString& hostPath) {
  const QString root = Root();
  if (root.isEmpty()) return hostPath;
  // The added slash keeps siblings out: with root "/tmp/t", "/tmp/t2/lp0" gives an empty path,
  // while "/tmp/t/dev/lp0" gives "/dev/lp0".
  if (!hostPath.startsWith(root + u'/')) return {};
  return hostPath.mid(root.size());
}

int AccessError(const QString& machinePath) {
  AccessCheck check;
  {
    // Copied out under a short lock: HostPath below takes the same non-recursive mutex and would
    // deadlock if it were still held.
    std::lock_guard lock(TheTree().mutex);
    check = TheTree().check;
  }
  const QByteArray host = QFile::encodeName(HostPath(machinePath));
  return check ? check(host) : SystemAccessError(host);
}

ScopedDeviceTree::ScopedDeviceTree(const QString& root, AccessCheck check) {
  std::lock_guard lock(TheTree().mutex);
  previousRoot_ = TheTree().root;
  previousCheck_ = TheTree().check;
  const QString clean = QDir::cleanPath(root);
  // cleanPath leaves the slash on "/" alone, which would turn "/dev/lp0" into "//dev/lp0".
  TheTree().root = clean == u"/" ? QString() : clean;
  TheTree().check = std::move(check);
}

ScopedDeviceTree::~ScopedDeviceTree() {
  // Nested scopes must end in reverse order, since each puts back what it found.
  std::lock_guard lock(TheTree().mutex);
  TheTree().root = previousRoot_;
  TheTree().check = std::move(previousCheck_);
}

}  // namespace platform::device
