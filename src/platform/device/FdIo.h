#pragma once
// File-descriptor input and output shared by the transports: writes that
// never block, the wait for room to write, what the system still holds of
// what was written, and reads that wait with poll().
#include <QString>
#include <cstdint>

#include "platform/device/Transport.h"

namespace platform::device::fdio {

// Opens a character device (a machine path, through the device tree)
// read-write, non-blocking, without becoming its controlling terminal; -1 when
// it cannot be opened or is not a character device, with the reason in
// failure: kErrPermission with the device's group when this user may not open
// it, kErrNoDevice when it is not there, else kErrOpenFailed.
int OpenCharDevice(const QString& path, OpenFailure& failure);
// Holds the open line alone: no other program may open it (TIOCEXCL) or take
// its lock (flock) while it is ours, and a line another program holds is
// refused. False, with the descriptor left open, when the line is held.
bool HoldLineAlone(int fd);
// Lets other programs open the line again once this descriptor closes (the
// exclusive mode stays with the line while anyone else has it open).
void ReleaseLine(int fd);
// Writes what the descriptor takes at once (written may be 0). Sockets are
// written with send() and MSG_NOSIGNAL so a closed peer never raises SIGPIPE.
std::int32_t WriteSome(int fd, const std::uint8_t* data, int len, bool isSocket, int& written);
// Waits up to waitMs for room to write; kOk also when the time passed, a
// failure when the connection broke.
std::int32_t WaitWritable(int fd, int waitMs);
// The descriptor takes a write now (a broken one counts: its write fails).
bool Writable(int fd);
// Bytes written that the system still holds: a socket's bytes the peer has not
// acknowledged, a terminal's bytes not yet sent; 0 when it cannot tell.
int OutputQueued(int fd, bool isSocket);
// Waits up to waitMs for a connected socket to hold no more than about `mark`
// bytes the peer has not acknowledged, woken by the system as soon as it does;
// kOk also when the time passed, a failure when the connection broke or the
// socket's buffer cannot be sized.
std::int32_t WaitUnsentSocketBytes(int fd, int mark, int waitMs);
// Reads what is available, waiting up to waitMs for the first byte.
std::int32_t ReadSome(int fd, std::uint8_t* buf, int cap, int waitMs, bool isSocket, int& read);
// Waits up to waitMs for the descriptor to turn readable (or fail); true when it did.
bool WaitReadable(int fd, int waitMs);
void CloseFd(int& fd);
// Closes a connected socket without losing what was sent: the end of the
// stream goes out after the queued bytes, then input is dropped until the peer
// has acknowledged every byte, closed its side, or timeoutMs passed. Closing
// with unread input otherwise makes the kernel reset the connection and throw
// away whatever was still queued for sending.
void CloseSocket(int& fd, int timeoutMs);

}  // namespace platform::device::fdio
