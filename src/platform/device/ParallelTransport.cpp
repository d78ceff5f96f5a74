// Parallel ports (/dev/lp*). Printers answer slowly here, if at all.
#include "platform/device/CharDeviceTransport.h"

namespace platform::device {
namespace {

constexpr TransportTimeouts kParallelTimeouts{
    .openMs = 1000, .writeMs = 15000, .readWaitMs = 100, .quietGapMs = 100, .readToEndMs = 3000, .closeMs = 0};

}  // namespace

TransportPtr MakeParallelTransport(const PortDescriptor& descriptor) {
  return std::make_unique<CharDeviceTransport>(QStringList{descriptor.devicePath}, kParallelTimeouts,
                                               descriptor.portName);
}

}  // namespace platform::device
