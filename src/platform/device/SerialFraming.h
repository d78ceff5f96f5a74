#pragma once
// The termios settings of a serial descriptor: raw mode, data bits, parity,
// stop bits and flow control. Reads never block in the driver (VMIN and VTIME
// 0); the transport waits with poll().
#include <termios.h>

#include "platform/device/PortDescriptor.h"

namespace platform::device {

void ApplySerialFraming(termios& tio, const SerialSettings& settings);

}  // namespace platform::device
