#pragma once
// The program's access to the device library, on a session's one device
// handle: the handle made and released, the current port opened and closed
// under the optional cross-program printer task lock, writes, and the read
// primitives every reply reader is built on. Nothing here reports or shows
// anything: every failure is a status, which the callers keep as the session's
// last status.
//
// Each routine works on the session it is handed; the form without a session
// is the routine known by name, a thin wrapper over CurrentSession().
#include <QString>
#include <cstdint>

namespace printer {

class Session;

inline constexpr std::int32_t NoPrinterHandleResult = -6;
inline constexpr std::int32_t PrinterTaskLockRefused = -1;
// An open refused because a running transfer holds the port (Session::PortHeld).
inline constexpr std::int32_t PortHeldByTransfer = -7;

// The name under which the task lock is taken: one name for every program that
// shares a printer (platform setting [Device] PrinterTaskLockName).
QString PrinterTaskLockName();

std::int32_t PrtLibCreate(Session& session);
std::int32_t PrtLibDestroy(Session& session);
// The only port open and close: the task lock first when the session uses it.
std::int32_t PrtLibOpenPort(Session& session, const QString& portSetting);
std::int32_t PrtLibClosePort(Session& session);
// Whether the session's handle has the port open on Descriptor, unbroken.
bool PortOpenOn(const Session& session, const QString& descriptor);
std::int32_t PrtLibWriteData(const Session& session, const void* buf, std::int32_t len);
// What the port takes at once, never waiting (written may be 0).
std::int32_t PrtLibWriteDataSome(const Session& session, const void* buf, std::int32_t len, std::int32_t& written);
// Bytes written that the printer has not taken yet (0 when the port cannot tell).
std::int32_t PrtLibOutputPending(const Session& session, std::int32_t& pending);
// Up to ms, ended as soon as no more than `mark` bytes are pending; true when
// they are. A port that failed or is not open passes the whole pause.
bool WaitOutputPending(const Session& session, int mark, int ms);
// How long a write may wait without the printer taking anything.
int PortWriteTimeoutMs(const Session& session);
std::int32_t PrtLibReadData(const Session& session, void* buf, std::int32_t len, std::int32_t& read);
std::int32_t PrtLibReadDataExist(const Session& session, void* buf, std::int32_t offset, std::int32_t len,
                                 std::uint8_t flag1, std::uint8_t flag2, std::int32_t& read);
// One read of a whole reply (the device library's end-of-reply read).
std::int32_t PrtLibReadDataEOF(const Session& session, void* buf, std::int32_t offset, std::int32_t len,
                               std::uint8_t flag1, std::uint8_t flag2, std::int32_t& read);
// Drops up to cap bytes that have arrived, without waiting; copied to `kept`
// when it is not null.
std::int32_t PrtLibDiscardInput(const Session& session, void* kept, std::int32_t cap, std::int32_t& discarded);
// Collects up to count bytes in at most `tries` reads, pausing intervalMs between
// them and giving up once more than tries * intervalMs have passed.
std::int32_t PrtLibReadDataTimed(const Session& session, void* buf, std::int32_t count, std::int32_t& read, int tries,
                                 int intervalMs);
// 0 when the task lock is held afterwards, -1 when another program has it.
std::int32_t LockPrinterTask(Session& session);
std::int32_t UnlockPrinterTask(Session& session);
// After an open that failed with Status: gives back the task lock the open took
// (no device handle, a port that would not open), so other programs do not
// wait on a port nobody holds. A refusal for a port other work holds took no
// lock: the lock there is that work's and stays.
void GiveBackTaskLockAfterFailedOpen(Session& session, std::int32_t status);

std::int32_t PrtLibCreate();
std::int32_t PrtLibDestroy();
std::int32_t PrtLibOpenPort(const QString& portSetting);
std::int32_t PrtLibClosePort();
std::int32_t PrtLibWriteData(const void* buf, std::int32_t len);
std::int32_t PrtLibWriteDataSome(const void* buf, std::int32_t len, std::int32_t& written);
std::int32_t PrtLibOutputPending(std::int32_t& pending);
bool WaitOutputPending(int mark, int ms);
int PortWriteTimeoutMs();
std::int32_t PrtLibReadData(void* buf, std::int32_t len, std::int32_t& read);
std::int32_t PrtLibReadDataExist(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                                 std::uint8_t flag2, std::int32_t& read);
std::int32_t PrtLibReadDataEOF(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                               std::uint8_t flag2, std::int32_t& read);
std::int32_t PrtLibReadDataTimed(void* buf, std::int32_t count, std::int32_t& read, int tries, int intervalMs);
std::int32_t LockPrinterTask();
std::int32_t UnlockPrinterTask();

}  // namespace printer
