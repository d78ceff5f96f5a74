/*
 * Reads the line's current settings, switches both directions to BOTHER so the kernel uses the
 * numeric speeds, and writes them back with framing unchanged.
 */
#include "platform/device/SerialBaud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform::device {

bool SetArbitraryBaud(int fd, int baud) {
  struct termios2 tio {};
  if (::ioctl(fd, TCGETS2, &tio) != 0) return false;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = static_cast<speed_t>(baud);
  tio.c_ospeed = static_cast<speed_t>(baud);
  return ::ioctl(fd, TCSETS2, &tio) == 0;
}

}  // namespace platform::device
