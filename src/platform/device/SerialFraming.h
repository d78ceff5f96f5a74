#pragma once
// The termios settings of a serial descriptor: raw mode, data bits, parity,
// stop bits and flow control. Reads never block in the driver (the descriptor
// is non-blocking; VMIN 1 makes an empty line read as EAGAIN); the transport
// waits with poll().
#include <termios.h>

#include "platform/device/PortDescriptor.h"

namespace platform::device {

void ApplySerialFraming(termios& tio, const SerialSettings& settings);

}  // namespace platform::device
