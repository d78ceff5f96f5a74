/*
 * Carries a session's port work to the device library: each call takes the handle from the
 * session, and an outcome that must last, such as a new handle or the task lock, is stored back
 * there. PrtLibCreate has to come first, since an open without a handle is refused. Opens, writes
 * and reads also stop with PortHeldByTransfer while other work has the port, before the library is
 * reached. An open takes the task lock and then the port, and a close gives them up in that same
 * order. The timed read is a loop over the plain read and the reply wait.
 */
#include "printer_io/PortAccess.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/PlatformSettings.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"

namespace printer {

namespace dev = platform::device;

QString PrinterTaskLockName() {
  return platform::PlatformSetting(QStringLiteral("Device"), QStringLiteral("PrinterTaskLockName"),
                                   QStringLiteral("NorvoPrinterTask"));
}

// The handle is stored whatever the status says, and stays 0 if the library wrote none, so a
// failed creation shows up later as NoPrinterHandleResult. An older handle is overwritten here,
// not released: call PrtLibDestroy first.
std::int32_t PrtLibCreate(Session& session) {
  session.SetHandle(0);
  std::int32_t handle = 0;
  const std::int32_t status = dev::PrinterCreator(&handle, QStringLiteral("ANY"));
  session.SetHandle(handle);
  return status;
}

std::int32_t PrtLibDestroy(Session& session) {
  std::int32_t handle = session.Handle();
  // The library gets the address of a copy and may change it; what it leaves there becomes the
  // session's handle, even when the status is a failure.
  const std::int32_t status = dev::PrinterDestroy(&handle);
  session.SetHandle(handle);
  return status;
}

std::int32_t PrtLibOpenPort(Session& session, const QString& portSetting) {
  // Must stay ahead of the locking: LockPrinterTask first releases a lock the session already has,
  // which here would be the one the running transfer relies on.
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  if (session.UsesTaskLock()) {
    const std::int32_t locked = LockPrinterTask(session);
    if (locked != 0) return locked;
  }
  // By now the lock may have been taken, and neither this return nor a failing PortOpen releases
  // it. The caller does that with GiveBackTaskLockAfterFailedOpen.
  if (session.Handle() == 0) return NoPrinterHandleResult;
  return dev::PortOpen(session.Handle(), portSetting);
}

std::int32_t PrtLibClosePort(Session& session) {
  if (session.PortInUseElsewhere()) return 0;  // closed by the work that holds it
  session.SetPortLost(false);
  // A failed unlock ends the close with its own status before the port is closed, so under the
  // task lock PortClose runs just when the unlock gave 0.
  if (session.UsesTaskLock()) {
    const std::int32_t unlocked = UnlockPrinterTask(session);
    if (unlocked != 0) return unlocked;
  }
  return dev::PortClose(session.Handle());
}

bool PortOpenOn(const Session& session, const QString& descriptor) {
  return dev::PortOpenOn(session.Handle(), descriptor);
}

std::int32_t PrtLibWriteData(const Session& session, const void* buf, std::int32_t len) {
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::WriteData(session.Handle(), buf, len);
}

std::int32_t PrtLibWriteDataSome(const Session& session, const void* buf, std::int32_t len, std::int32_t& written) {
  // Zeroed before the refusal check, so a caller adding up counts gets 0 from a refused call and
  // not a number left from an earlier one. The reads below do the same.
  written = 0;
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::WriteDataSome(session.Handle(), buf, len, &written);
}

// Has no check for a held port, unlike the writes, and does not preset pending: look at the status
// before using the number.
std::int32_t PrtLibOutputPending(const Session& session, std::int32_t& pending) {
  return dev::OutputPending(session.Handle(), &pending);
}

bool WaitOutputPending(const Session& session, int mark, int ms) {
  const std::uint32_t start = platform::Clock().TickCount();
  bool reached = false;
  if (dev::WaitOutputPending(session.Handle(), mark, ms, &reached) == 0) return reached;
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const int waited = static_cast<int>(platform::Clock().TickCount() - start);
  // Sleeps what is left of the pause, so a caller's loop does not spin on a failed port. With ms
  // 200, a failure after 30 ms sleeps 170, and one after 250 ms sleeps 0.
  platform::Clock().Sleep(ms > waited ? ms - waited : 0);
  return false;
}

int PortWriteTimeoutMs(const Session& session) { return dev::WriteTimeoutMs(session.Handle()); }

std::int32_t PrtLibReadData(const Session& session, void* buf, std::int32_t len, std::int32_t& read) {
  read = 0;
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::ReadData(session.Handle(), buf, len, &read);
}

std::int32_t PrtLibReadDataExist(const Session& session, void* buf, std::int32_t offset, std::int32_t len,
                                 std::uint8_t flag1, std::uint8_t flag2, std::int32_t& read) {
  read = 0;
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::ReadDataExist(session.Handle(), buf, offset, len, flag1, flag2, &read, 0);
}

std::int32_t PrtLibReadDataEOF(const Session& session, void* buf, std::int32_t offset, std::int32_t len,
                               std::uint8_t flag1, std::uint8_t flag2, std::int32_t& read) {
  read = 0;
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::ReadDataEOF(session.Handle(), buf, offset, len, flag1, flag2, &read);
}

std::int32_t PrtLibDiscardInput(const Session& session, void* kept, std::int32_t cap, std::int32_t& discarded) {
  discarded = 0;
  if (session.PortInUseElsewhere()) return PortHeldByTransfer;
  return dev::DiscardInput(session.Handle(), kept, cap, &discarded);
}

// The status is that of the last read alone, and bytes gathered before a failure still count in
// read, so callers need both values: 0 may come with fewer than count bytes. Failures other than a
// held port do not end the loop. With tries or count at 0 or below nothing is read and the status
// is 0.
std::int32_t PrtLibReadDataTimed(const Session& session, void* buf, std::int32_t count, std::int32_t& read, int tries,
                                 int intervalMs) {
  auto* out = static_cast<std::uint8_t*>(buf);
  const std::uint32_t start = platform::Clock().TickCount();
  // 5 tries at 20 ms give 100 ms; a negative argument counts as 0.
  const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, tries) * std::max(0, intervalMs));
  std::int32_t total = 0;
  std::int32_t status = 0;
  for (int attempt = 0; attempt < tries && total < count; ++attempt) {
    std::int32_t got = 0;
    status = PrtLibReadData(session, out + total, count - total, got);
    // A port other work holds stays refused: no point waiting out the tries.
    if (status == PortHeldByTransfer) break;
    // Keeps total within the buffer whatever count the read reports: with 4 of 10 bytes in, got is
    // held to 0 through 6.
    total += std::clamp(got, 0, count - total);
    if (total >= count || platform::Clock().TickCount() - start > limit) break;
    // The wait is given the bytes still missing, not the full count: 6 after 4 of 10.
    WaitForReply(session, intervalMs, ReplyEnd{.bytes = count - total});
  }
  read = total;
  return status;
}

std::int32_t LockPrinterTask(Session& session) {
  // A second lock would overwrite the first one's handle, which could then no longer be released.
  if (session.TaskLockHandle() != 0) UnlockPrinterTask(session);
  session.SetTaskLockHandle(dev::TryLockPrinterTask(PrinterTaskLockName()));
  return session.TaskLockHandle() != 0 ? 0 : PrinterTaskLockRefused;
}

std::int32_t UnlockPrinterTask(Session& session) {
  const std::int32_t status = dev::UnLockPrinterTask(PrinterTaskLockName(), session.TaskLockHandle());
  // Cleared even when the release failed, so the same handle is not released twice.
  session.SetTaskLockHandle(0);
  return status;
}

void GiveBackTaskLockAfterFailedOpen(Session& session, std::int32_t status) {
  // After a refused lock the handle is 0 and nothing happens. The unlock's status is dropped,
  // leaving the open's failure as the one to report.
  if (status != PortHeldByTransfer && session.TaskLockHandle() != 0) UnlockPrinterTask(session);
}

// The current session is looked up anew in each of these calls, so an open and its close share
// handle and lock only while the same session stays current.
std::int32_t PrtLibCreate() { return PrtLibCreate(CurrentSession()); }
std::int32_t PrtLibDestroy() { return PrtLibDestroy(CurrentSession()); }
std::int32_t PrtLibOpenPort(const QString& portSetting) { return PrtLibOpenPort(CurrentSession(), portSetting); }
std::int32_t PrtLibClosePort() { return PrtLibClosePort(CurrentSession()); }

std::int32_t PrtLibWriteData(const void* buf, std::int32_t len) { return PrtLibWriteData(CurrentSession(), buf, len); }
std::int32_t PrtLibWriteDataSome(const void* buf, std::int32_t len, std::int32_t& written) {
  return PrtLibWriteDataSome(CurrentSession(), buf, len, written);
}
std::int32_t PrtLibOutputPending(std::int32_t& pending) { return PrtLibOutputPending(CurrentSession(), pending); }
bool WaitOutputPending(int mark, int ms) { return WaitOutputPending(CurrentSession(), mark, ms); }
int PortWriteTimeoutMs() { return PortWriteTimeoutMs(CurrentSession()); }

std::int32_t PrtLibReadData(void* buf, std::int32_t len, std::int32_t& read) {
  return PrtLibReadData(CurrentSession(), buf, len, read);
}

std::int32_t PrtLibReadDataExist(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                                 std::uint8_t flag2, std::int32_t& read) {
  return PrtLibReadDataExist(CurrentSession(), buf, offset, len, flag1, flag2, read);
}

std::int32_t PrtLibReadDataEOF(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                               std::uint8_t flag2, std::int32_t& read) {
  return PrtLibReadDataEOF(CurrentSession(), buf, offset, len, flag1, flag2, read);
}

// Looked up once for the whole run, so all tries work on one session.
std::int32_t PrtLibReadDataTimed(void* buf, std::int32_t count, std::int32_t& read, int tries, int intervalMs) {
  return PrtLibReadDataTimed(CurrentSession(), buf, count, read, tries, intervalMs);
}

std::int32_t LockPrinterTask() { return LockPrinterTask(CurrentSession()); }
std::int32_t UnlockPrinterTask() { return UnlockPrinterTask(CurrentSession()); }

}  // namespace printer
