#pragma once
// A pseudo-terminal with both ends raw, as the program's serial port and the
// simulated printer set them: the bare links of the firmware benchmark.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace bench {

// Opens the master (with extra open flags) and its slave; false when either
// could not be opened or made raw. The caller closes what was opened.
inline bool OpenRawPty(int& master, int& slave, int masterFlags = 0) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | masterFlags);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
  slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave < 0 || ::tcgetattr(slave, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  ::tcsetattr(slave, TCSANOW, &tio);
  if (::tcgetattr(master, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  return ::tcsetattr(master, TCSANOW, &tio) == 0;
}

}  // namespace bench
