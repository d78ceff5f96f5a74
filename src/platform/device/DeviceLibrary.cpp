/*
 * Gives callers printers and task locks as integer handles and answers with status codes.
 * PrinterCreator makes a device without a connection, PortOpen puts a transport into it, the read
 * and write calls run on that transport, and PortClose or PrinterDestroy drops it. One
 * process-wide object holds the devices, the task locks and the transport factory under a single
 * mutex, so a slow transfer on one device holds up calls for the others. A disconnect is
 * remembered on the device and makes the next PortOpen build a new transport.
 */
#include "platform/device/DeviceLibrary.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Clock.h"
#include "platform/NamedLock.h"

namespace platform::device {
namespace {

constexpr int kMaxTransfer = 16 * 1024 * 1024;  // a sane bound on one buffer

struct Device {
  // Null while the port is closed; the handle stays valid without it.
  TransportPtr transport;
  // The text the port was opened with, compared as it stands: another spelling of the same port
  // counts as another port.
  QString descriptor;
  bool broken = false;  // the connection failed; the next open starts afresh
  OpenFailure openFailure;  // why the last open failed; status 0 after one that succeeded
};

struct TaskLock {
  QString name;
  std::unique_ptr<NamedLock> lock;
};

struct Library {
  std::mutex mutex;  // every entry point holds it for its whole call
  std::map<std::int32_t, Device> devices;
  std::map<std::int32_t, TaskLock> taskLocks;
  // Counting from 1 keeps 0 free to mean no handle: PrinterDestroy writes it back, and
  // TryLockPrinterTask returns it on failure.
  std::int32_t nextHandle = 1;
  std::int32_t nextLockHandle = 1;
  TransportFactory factory;
};

Library& Lib() {
  static Library library;
  return library;
}

// The caller must hold the library's mutex for as long as it uses the pointer, since
// PrinterDestroy erases the entry. Adding other devices does not move it, as std::map nodes stay
// put.
Device* Find(std::int32_t handle) {
  auto it = Lib().devices.find(handle);
  return it == Lib().devices.end() ? nullptr : &it->second;
}

// Leaves openFailure alone, so PortOpenFailure can still explain the last open after the port is
// closed.
void CloseDevice(Device& device) {
  if (device.transport) device.transport->Close();
  device.transport.reset();
  device.descriptor.clear();
  device.broken = false;
}

// Only marks the device: the transport stays until the next open or close. PortOpenOn answers
// false meanwhile, and PortOpen does not reuse the connection.
std::int32_t Track(Device& device, std::int32_t status) {
  if (status == kErrDisconnected) device.broken = true;
  return status;
}

// cap counts from offset, so the caller's buffer must hold offset + cap bytes. A cap of 0 is
// accepted.
bool BufferOk(const void* buf, std::int32_t offset, std::int32_t cap, const std::int32_t* read) {
  return buf != nullptr && read != nullptr && offset >= 0 && cap >= 0 && cap <= kMaxTransfer;
}

// Collects a reply until the buffer is full, a read brings nothing, the total time is up or a read
// fails. The first read may wait readWaitMs for the printer to start answering; later ones wait
// only quietGapMs. With cap 100, reads of 40, 20 and 0 bytes give a total of 60 and kOk.
std::int32_t ReadToEnd(ITransport& t, std::uint8_t* out, int cap, int& total) {
  using SteadyClock = std::chrono::steady_clock;
  const TransportTimeouts& limits = t.Timeouts();
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(limits.readToEndMs);
  total = 0;
  int wait = limits.readWaitMs;
  while (total < cap) {
    int got = 0;
    const std::int32_t status = t.Read(out + total, cap - total, wait, got);
    // Bytes already received are handed over as a success. Track then sees kOk, so a disconnect
    // marks the device only when a later call reports it.
    if (status != kOk) return total > 0 ? kOk : status;
    total += got;
    if (got == 0 || SteadyClock::now() >= deadline) break;
    wait = limits.quietGapMs;
  }
  return kOk;
}

// Runs `use` on an open device's transport under the library's lock and keeps
// its status. Every entry point reports in this order: an unknown handle, bad
// arguments, a port that is not open.
template <typename UseFn>
std::int32_t WithTransport(std::int32_t handle, bool argumentsOk, UseFn use) {
  // Held while `use` runs, so `use` must not call an entry point that takes this mutex: it is not
  // recursive.
  std::lock_guard lock(Lib().mutex);
  Device* device = Find(handle);
  if (device == nullptr) return kErrBadHandle;
  if (!argumentsOk) return kErrBadArgument;
  if (!device->transport) return kErrNotOpen;
  return Track(*device, use(*device->transport));
}

// A fact of an open device's transport, or `none` without one.
template <typename FactFn>
int TransportFact(std::int32_t handle, int none, FactFn fact) {
  std::lock_guard lock(Lib().mutex);
  const Device* device = Find(handle);
  // An unknown handle and a closed port give the same answer, so callers cannot tell them apart
  // here.
  return device != nullptr && device->transport ? fact(*device->transport) : none;
}

// Reads into buf + offset through `readFn`, which reports the bytes it got.
template <typename ReadFn>
std::int32_t ReadInto(std::int32_t handle, void* buf, std::int32_t offset, std::int32_t cap, std::int32_t* read,
                      ReadFn readFn) {
  // Cleared before any check, so a call that fails early does not leave an old count behind.
  if (read != nullptr) *read = 0;
  return WithTransport(handle, BufferOk(buf, offset, cap, read), [&](ITransport& t) {
    int got = 0;
    const std::int32_t status = readFn(t, static_cast<std::uint8_t*>(buf) + offset, cap, got);
    *read = got;
    return status;
  });
}

}  // namespace

// The choice PortOpen makes when no factory is set. A null result becomes kErrNoDevice there.
TransportPtr MakeTransport(const PortDescriptor& descriptor) {
  switch (descriptor.kind) {
    case PortDescriptor::Kind::Net: return MakeTcpTransport(descriptor);
    case PortDescriptor::Kind::Serial: return MakeSerialTransport(descriptor);
    case PortDescriptor::Kind::Usb: return MakeUsbPrinterTransport(descriptor);
    case PortDescriptor::Kind::Parallel: return MakeParallelTransport(descriptor);
  }
  return nullptr;
}

void SetTransportFactory(TransportFactory factory) {
  std::lock_guard lock(Lib().mutex);
  // Counts for later opens only; transports already open stay. An empty factory brings
  // MakeTransport back.
  Lib().factory = std::move(factory);
}

std::int32_t PrinterCreator(std::int32_t* handle, const QString& /*model*/) {
  if (handle == nullptr) return kErrBadArgument;
  std::lock_guard lock(Lib().mutex);
  const std::int32_t id = Lib().nextHandle++;
  Lib().devices[id] = Device{};
  *handle = id;
  return kOk;
}

std::int32_t PrinterDestroy(std::int32_t* handle) {
  if (handle == nullptr) return kErrBadArgument;
  std::lock_guard lock(Lib().mutex);
  Device* device = Find(*handle);
  if (device == nullptr) return kErrBadHandle;
  // Closes the port explicitly, so a caller may destroy a printer without calling PortClose first.
  CloseDevice(*device);
  Lib().devices.erase(*handle);
  *handle = 0;
  return kOk;
}

std::int32_t PortOpen(std::int32_t handle, const QString& descriptor) {
  std::lock_guard lock(Lib().mutex);
  Device* device = Find(handle);
  if (device == nullptr) return kErrBadHandle;
  // Cleared first, so that PortOpenFailure speaks of this attempt and not of an earlier one.
  device->openFailure = {};
  const auto parsed = ParsePortDescriptor(descriptor);
  // Returns before anything is closed: a descriptor that does not parse leaves an open port as it
  // was.
  if (!parsed) return device->openFailure.status = kErrBadDescriptor;
  if (device->transport && device->descriptor == descriptor && !device->broken) return kOk;
  // The old connection goes before the new one is made, so reopening a broken port never has two
  // transports on it. If the new open fails, the handle is left without one.
  CloseDevice(*device);
  TransportPtr transport = Lib().factory ? Lib().factory(*parsed) : MakeTransport(*parsed);
  if (!transport) return device->openFailure.status = kErrNoDevice;
  const std::int32_t status = transport->Open();
  if (status != kOk) {
    device->openFailure = transport->LastOpenFailure();
    // Makes the kept record agree with the code returned, whatever status the transport noted
    // itself.
    device->openFailure.status = status;
    return status;
  }
  device->transport = std::move(transport);
  device->descriptor = descriptor;
  return kOk;
}

OpenFailure PortOpenFailure(std::int32_t handle) {
  std::lock_guard lock(Lib().mutex);
  const Device* device = Find(handle);
  return device != nullptr ? device->openFailure : OpenFailure{kErrBadHandle, {}, {}};
}

std::int32_t PortClose(std::int32_t handle) {
  std::lock_guard lock(Lib().mutex);
  Device* device = Find(handle);
  if (device == nullptr) return kErrBadHandle;
  // Closing a port that is not open succeeds: several flows share one handle
  // and each closes what it opened.
  CloseDevice(*device);
  return kOk;
}

bool PortOpenOn(std::int32_t handle, const QString& descriptor) {
  std::lock_guard lock(Lib().mutex);
  const Device* device = Find(handle);
  // For a descriptor that parses, this is the condition under which PortOpen would keep the
  // connection it has.
  return device != nullptr && device->transport && device->descriptor == descriptor && !device->broken;
}

std::int32_t WriteData(std::int32_t handle, const void* buf, std::int32_t len) {
  return WithTransport(handle, buf != nullptr && len >= 0 && len <= kMaxTransfer, [&](ITransport& t) {
    return t.Write(static_cast<const std::uint8_t*>(buf), len);
  });
}

std::int32_t WriteDataSome(std::int32_t handle, const void* buf, std::int32_t len, std::int32_t* written) {
  if (written != nullptr) *written = 0;
  const bool argumentsOk = buf != nullptr && written != nullptr && len >= 0 && len <= kMaxTransfer;
  return WithTransport(handle, argumentsOk, [&](ITransport& t) {
    int taken = 0;
    const std::int32_t status = t.WriteSome(static_cast<const std::uint8_t*>(buf), len, taken);
    *written = taken;
    return status;
  });
}

std::int32_t OutputPending(std::int32_t handle, std::int32_t* pending) {
  if (pending != nullptr) *pending = 0;
  std::lock_guard lock(Lib().mutex);
  Device* device = Find(handle);
  if (device == nullptr) return kErrBadHandle;
  if (pending == nullptr) return kErrBadArgument;
  // A closed port has nothing pending and is no error here, which is why this call does not go
  // through WithTransport.
  if (device->transport) *pending = device->transport->Unsent();
  return kOk;
}

std::int32_t WaitOutputPending(std::int32_t handle, int mark, int waitMs, bool* reached) {
  if (reached == nullptr || waitMs < 0) return kErrBadArgument;
  *reached = false;
  // The library's mutex is held for the whole wait, so calls for other devices wait too.
  return WithTransport(handle, true, [&](ITransport& t) { return t.WaitUnsentAtMost(mark, waitMs, *reached); });
}

int WriteTimeoutMs(std::int32_t handle) {
  return TransportFact(handle, 0, [](const ITransport& t) { return t.Timeouts().writeMs; });
}

std::int32_t ReadData(std::int32_t handle, void* buf, std::int32_t cap, std::int32_t* read) {
  return ReadInto(handle, buf, 0, cap, read, [](ITransport& t, std::uint8_t* out, int room, int& got) {
    return t.Read(out, room, t.Timeouts().readWaitMs, got);
  });
}

std::int32_t ReadDataExist(std::int32_t handle, void* buf, std::int32_t offset, std::int32_t cap,
                           std::uint8_t /*flag1*/, std::uint8_t /*flag2*/, std::int32_t* read,
                           std::int32_t /*reserved*/) {
  return ReadInto(handle, buf, offset, cap, read, [](ITransport& t, std::uint8_t* out, int room, int& got) {
    // A wait of 0 asks only for what has already arrived, where ReadData allows readWaitMs.
    return t.Read(out, room, 0, got);
  });
}

std::int32_t ReadDataEOF(std::int32_t handle, void* buf, std::int32_t offset, std::int32_t cap, std::uint8_t /*flag1*/,
                         std::uint8_t /*flag2*/, std::int32_t* read) {
  return ReadInto(handle, buf, offset, cap, read, &ReadToEnd);
}

std::int32_t WaitForReply(std::int32_t handle, int waitMs, const ReplyEnd& end, bool* complete) {
  if (complete == nullptr || waitMs < 0) return kErrBadArgument;
  *complete = false;
  if (!end.Known()) {  // nothing to look for: a plain pause, which holds no lock
    // The handle is not looked up on this path, and complete stays false after the pause.
    platform::Clock().Sleep(waitMs);
    return kOk;
  }
  return WithTransport(handle, true, [&](ITransport& t) { return t.WaitForReply(waitMs, end, *complete); });
}

int ReadinessDescriptor(std::int32_t handle) {
  // The answer without a transport is -1 because 0 is a valid file descriptor.
  return TransportFact(handle, -1, [](const ITransport& t) { return t.ReadinessDescriptor(); });
}

int ReadWaitMs(std::int32_t handle) {
  return TransportFact(handle, 0, [](const ITransport& t) { return t.Timeouts().readWaitMs; });
}

std::int32_t DiscardInput(std::int32_t handle, void* kept, std::int32_t cap, std::int32_t* discarded) {
  if (discarded != nullptr) *discarded = 0;
  return WithTransport(handle, discarded != nullptr && cap >= 0 && cap <= kMaxTransfer, [&](ITransport& t) {
    int dropped = 0;
    const std::int32_t status = t.Discard(static_cast<std::uint8_t*>(kept), cap, dropped);
    *discarded = dropped;
    return status;
  });
}

std::int32_t TryLockPrinterTask(const QString& name) {
  if (name.isEmpty()) return 0;
  std::lock_guard lock(Lib().mutex);
  auto named = std::make_unique<NamedLock>(QStringLiteral("printer-task-") + name);
  // One try without waiting, as the library's mutex is held. A name already locked gives 0, even
  // when this same thread holds it, since the lock is not recursive.
  if (!named->TryLockFor(0)) return 0;
  const std::int32_t id = Lib().nextLockHandle++;
  Lib().taskLocks[id] = TaskLock{name, std::move(named)};
  return id;
}

std::int32_t UnLockPrinterTask(const QString& name, std::int32_t lockHandle) {
  std::lock_guard lock(Lib().mutex);
  auto it = Lib().taskLocks.find(lockHandle);
  // Handle and name must both match, so a wrong handle cannot release another task's lock.
  if (it == Lib().taskLocks.end() || it->second.name != name) return kErrLockFailed;
  // The unlocking thread need not be the one that locked. The release has to come before the
  // erase, because NamedLock's destructor does not unlock and other objects of the same name would
  // still find it taken.
  it->second.lock->UnlockFromAnyThread();
  Lib().taskLocks.erase(it);
  return kOk;
}

}  // namespace platform::device
