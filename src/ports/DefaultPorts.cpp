/*
 * Keeps one descriptor per port kind, with kinds numbered from 1 and the array from 0.
 */
#include "ports/DefaultPorts.h"

namespace ports {
namespace {

// Guards the array index: kinds 1 to 4 become slots 0 to 3.
bool IsKind(int kind) { return kind >= kKindUsb && kind <= kKindNet; }

}  // namespace

QString DefaultPorts::Of(int kind) const { return IsKind(kind) ? descriptors_[kind - 1] : QString(); }

void DefaultPorts::Set(int kind, const QString& descriptor) {
  if (IsKind(kind)) descriptors_[kind - 1] = descriptor;
}

void DefaultPorts::ResetUsb() { Set(kKindUsb, QString::fromLatin1(kInitialUsbPort)); }

void DefaultPorts::ApplyStartPortSetting() {
  const QString descriptor = qEnvironmentVariable("NV_DEFAULT_PORT").trimmed();
  const int kind = KindOfDescriptor(descriptor);
  // Returning before both assignments keeps the default and the start kind in step.
  if (kind == kKindNone) return;
  Set(kind, descriptor);
  startKind_ = kind;
}

}  // namespace ports
