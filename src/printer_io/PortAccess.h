#pragma once
// The program's access to the device library: the one process-wide device
// handle, the current port opened and closed under the optional cross-program
// printer task lock, writes, and the read primitives every reply reader is
// built on. Nothing here shows a message: every failure is a status that the
// callers keep in LastErrorCode.
#include <QString>
#include <atomic>
#include <cstdint>

// Device handle from PrtLibCreate; 0 while none exists.
extern std::atomic<std::int32_t> PrinterHandle;
// Status of the last device call made by the port and command layer.
extern std::atomic<std::int32_t> LastErrorCode;
// When true, port open takes the printer task lock and port close releases it.
extern std::atomic<bool> UsePrinterTaskLock;
// Handle of the held task lock; 0 when it is not held.
extern std::atomic<std::int32_t> PrinterTaskLockHandle;
// The descriptor every open of the current port uses. Written on the GUI
// thread (port choice, model restore); workers read it.
extern QString CurrentPortString;

inline constexpr std::int32_t NoPrinterHandleResult = -6;
inline constexpr std::int32_t PrinterTaskLockRefused = -1;

// The name under which the task lock is taken: one name for every program that
// shares a printer (platform setting [Device] PrinterTaskLockName).
QString PrinterTaskLockName();

std::int32_t PrtLibCreate();
std::int32_t PrtLibDestroy();
std::int32_t PrtLibOpenPort(const QString& portSetting);
std::int32_t PrtLibClosePort();
// The same on another copy of a device handle (the device object keeps one).
std::int32_t PrtLibOpenPortOn(std::int32_t handle, const QString& portSetting);
std::int32_t PrtLibClosePortOn(std::int32_t handle);
std::int32_t PrtLibWriteData(const void* buf, std::int32_t len);
std::int32_t PrtLibReadData(void* buf, std::int32_t len, std::int32_t& read);
std::int32_t PrtLibReadDataExist(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                                 std::uint8_t flag2, std::int32_t& read);
// Collects up to count bytes in at most `tries` reads, pausing intervalMs between
// them and giving up once more than tries * intervalMs have passed.
std::int32_t PrtLibReadDataTimed(void* buf, std::int32_t count, std::int32_t& read, int tries, int intervalMs);

// 0 when the task lock is held afterwards, -1 when another program has it.
std::int32_t LockPrinterTask();
std::int32_t UnlockPrinterTask();
