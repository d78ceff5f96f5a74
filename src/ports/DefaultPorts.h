#pragma once
// The port choice besides CurrentPortString: the current descriptor of each
// port kind (what choosing that kind makes current) and the kind a model
// without a remembered port starts on. Owned by the application context; GUI
// thread only (port choice and model restore), workers read CurrentPortString
// alone.
#include <QString>
#include <array>

#include "ports/PortKinds.h"

namespace ports {

class DefaultPorts {
 public:
  // The descriptor of kind 1..4; empty for any other kind.
  QString Of(int kind) const;
  // Kind 1..4 takes Descriptor; any other kind changes nothing.
  void Set(int kind, const QString& descriptor);
  // Start-up: the USB default goes back to "USB".
  void ResetUsb();

  // The kind a model without a remembered port starts on: USB, unless
  // ApplyStartPortSetting chose another.
  int StartKind() const { return startKind_; }
  // Start-up: the environment variable NV_DEFAULT_PORT, when it holds a
  // descriptor the device layer accepts, becomes its kind's default and the
  // start kind (the run command points it at the simulated printer). An unset
  // or refused value leaves USB as the start.
  void ApplyStartPortSetting();

 private:
  std::array<QString, 4> descriptors_{QString::fromLatin1(kInitialUsbPort), QString::fromLatin1(kInitialComPort),
                                      QString::fromLatin1(kInitialLptPort), QString::fromLatin1(kInitialNetPort)};
  int startKind_ = kKindUsb;
};

}  // namespace ports
