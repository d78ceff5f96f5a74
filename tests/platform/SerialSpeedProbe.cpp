/*
 * Reads both speeds as plain numbers through TCGETS2, and gives -1 when the ioctl fails.
 */
#include "SerialSpeedProbe.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int TerminalSpeed(int fd) {
  struct termios2 tio {};
  if (::ioctl(fd, TCGETS2, &tio) != 0) return -1;
  return static_cast<int>(tio.c_ospeed);
}

int TerminalInputSpeed(int fd) {
  struct termios2 tio {};
  if (::ioctl(fd, TCGETS2, &tio) != 0) return -1;
  return static_cast<int>(tio.c_ispeed);
}
