#pragma once
// The device library: device handles, ports opened from a port descriptor,
// writes, the three kinds of read, and the cross-program printer task lock.
// Every entry point returns a status of DeviceStatus.h (0 = success) and never
// shows anything. Each call is atomic towards every other call (one
// lock inside the layer), so concurrent callers never interleave their bytes.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/device/DeviceStatus.h"
#include "platform/device/Transport.h"

namespace platform::device {

// Writes a new non-zero handle into *handle. The model text is accepted for
// compatibility with callers that name one ("ANY"); it selects nothing.
std::int32_t PrinterCreator(std::int32_t* handle, const QString& model);
// Closes the handle's port and releases it; *handle becomes 0.
std::int32_t PrinterDestroy(std::int32_t* handle);

// Opens the port the descriptor names (PortDescriptor.h). Opening the
// descriptor that is already open on the handle keeps the connection unless it
// broke; another descriptor replaces it.
std::int32_t PortOpen(std::int32_t handle, const QString& descriptor);
// Why the handle's last PortOpen failed: its status, and where the transport
// could tell, the device and (for a device this user may not open) its group.
// Status 0 after an open that succeeded.
OpenFailure PortOpenFailure(std::int32_t handle);
// Closing a handle whose port is not open succeeds.
std::int32_t PortClose(std::int32_t handle);
// Whether the handle's port is open on this descriptor and has not broken:
// an open of it now would keep the connection as it is.
bool PortOpenOn(std::int32_t handle, const QString& descriptor);

// Sends the whole buffer: it fails when the device takes nothing of it for the
// port's write timeout, however long the whole takes.
std::int32_t WriteData(std::int32_t handle, const void* buf, std::int32_t len);
// Hands the device what it takes at once, never waiting; *written is how much.
std::int32_t WriteDataSome(std::int32_t handle, const void* buf, std::int32_t len, std::int32_t* written);
// Bytes written to the handle's port that the device has not taken yet (the
// system's queue, the peer's acknowledgement, a serial line's rate); 0 when
// the port cannot tell or is not open.
std::int32_t OutputPending(std::int32_t handle, std::int32_t* pending);
// Waits up to waitMs, ended as soon as no more than `mark` bytes are pending
// (OutputPending); *reached tells whether they are. A port that cannot tell
// passes the whole wait.
std::int32_t WaitOutputPending(std::int32_t handle, int mark, int waitMs, bool* reached);
// How long a write may wait without the device taking anything; 0 when no port is open.
int WriteTimeoutMs(std::int32_t handle);
// Up to cap bytes, waiting the transport's read wait for the first one.
std::int32_t ReadData(std::int32_t handle, void* buf, std::int32_t cap, std::int32_t* read);
// What has arrived, up to cap bytes, stored from buf + offset; never waits.
// The flags and the last argument are reserved (callers pass 0).
std::int32_t ReadDataExist(std::int32_t handle, void* buf, std::int32_t offset, std::int32_t cap, std::uint8_t flag1,
                           std::uint8_t flag2, std::int32_t* read, std::int32_t reserved);
// One whole reply: waits for the first byte, then reads until the device has
// been quiet for the transport's gap, cap bytes arrived, or its time limit
// passed. Stored from buf + offset; the flags are reserved.
std::int32_t ReadDataEOF(std::int32_t handle, void* buf, std::int32_t offset, std::int32_t cap, std::uint8_t flag1,
                         std::uint8_t flag2, std::int32_t* read);

// The pause before or between polls of a reply, ended as soon as the input
// waiting completes `end` (the pause is only the upper bound); *complete tells
// whether it did. Nothing is taken from the input: the reads that follow see
// every byte. An `end` that is not Known() waits the whole pause.
std::int32_t WaitForReply(std::int32_t handle, int waitMs, const ReplyEnd& end, bool* complete);
// The descriptor of the handle's port that turns readable when input arrives,
// for an event loop's notifier; -1 when the port has none or is not open.
int ReadinessDescriptor(std::int32_t handle);
// How long ReadData waits for a first byte on the handle's port; 0 when none is open.
int ReadWaitMs(std::int32_t handle);

// Drops up to cap bytes that have arrived, never waiting; *discarded is how
// many, copied to `kept` when it is not null. What arrives later is read as
// usual.
std::int32_t DiscardInput(std::int32_t handle, void* kept, std::int32_t cap, std::int32_t* discarded);

// The printer task lock, shared by every program that drives the printer:
// a non-zero lock handle when taken, 0 when another holder has it.
std::int32_t TryLockPrinterTask(const QString& name);
// 0 when the lock of that name and handle was released.
std::int32_t UnLockPrinterTask(const QString& name, std::int32_t lockHandle);

// Tests replace the transports (a fake device); an empty function restores the
// real ones. Descriptors are still parsed by the same rules.
using TransportFactory = std::function<TransportPtr(const PortDescriptor&)>;
void SetTransportFactory(TransportFactory factory);

class ScopedTransportFactory {
 public:
  explicit ScopedTransportFactory(TransportFactory factory) { SetTransportFactory(std::move(factory)); }
  ~ScopedTransportFactory() { SetTransportFactory({}); }
  ScopedTransportFactory(const ScopedTransportFactory&) = delete;
  ScopedTransportFactory& operator=(const ScopedTransportFactory&) = delete;
};

}  // namespace platform::device
