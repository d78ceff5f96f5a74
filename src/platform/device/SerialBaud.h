#pragma once
// Baud rates outside the classic termios table (14400 and the like) are set
// through the kernel's arbitrary-rate interface. Kept in a file of its own
// because its kernel header cannot share a translation unit with <termios.h>.

namespace platform::device {

bool SetArbitraryBaud(int fd, int baud);

}  // namespace platform::device
