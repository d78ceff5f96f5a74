#pragma once
// Status codes of the device layer. 0 is success; every failure has a code of
// its own in the 7000 range, clear of the codes the program itself gives
// meaning to (0, 5, -1 for the task lock, -6 for a missing handle).
#include <cstdint>

namespace platform::device {

enum Status : std::int32_t {
  kOk = 0,
  kErrBadHandle = 7001,      // no device handle of that number
  kErrBadDescriptor = 7002,  // the port descriptor follows none of the accepted forms
  kErrNoDevice = 7003,       // the descriptor names no device that exists
  kErrOpenFailed = 7004,     // the device exists but could not be opened or set up
  kErrNotOpen = 7005,        // read or write without an open port
  kErrWriteFailed = 7006,
  kErrReadFailed = 7007,
  kErrTimeout = 7008,       // the device accepted no data within its write timeout
  kErrDisconnected = 7009,  // the peer closed the connection or the device went away
  kErrBadArgument = 7010,   // null buffer or count out of range
  kErrLockFailed = 7011,    // the task lock name was refused or not held
  kErrPermission = 7012,    // the device exists but this user may not open it
  kErrBusy = 7013,          // another program holds the device
};

}  // namespace platform::device
