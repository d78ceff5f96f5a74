#include "printer_io/PortAccess.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/PlatformSettings.h"
#include "platform/device/DeviceLibrary.h"

namespace dev = platform::device;

std::atomic<std::int32_t> PrinterHandle{0};
std::atomic<std::int32_t> LastErrorCode{0};
std::atomic<bool> UsePrinterTaskLock{false};
std::atomic<std::int32_t> PrinterTaskLockHandle{0};
QString CurrentPortString = QStringLiteral("USB");

QString PrinterTaskLockName() {
  return platform::PlatformSetting(QStringLiteral("Device"), QStringLiteral("PrinterTaskLockName"),
                                   QStringLiteral("NorvoPrinterTask"));
}

std::int32_t PrtLibCreate() {
  PrinterHandle = 0;
  std::int32_t handle = 0;
  const std::int32_t status = dev::PrinterCreator(&handle, QStringLiteral("ANY"));
  PrinterHandle = handle;
  return status;
}

std::int32_t PrtLibDestroy() {
  std::int32_t handle = PrinterHandle;
  const std::int32_t status = dev::PrinterDestroy(&handle);
  PrinterHandle = handle;
  return status;
}

std::int32_t PrtLibOpenPort(const QString& portSetting) { return PrtLibOpenPortOn(PrinterHandle, portSetting); }

std::int32_t PrtLibClosePort() { return PrtLibClosePortOn(PrinterHandle); }

std::int32_t PrtLibOpenPortOn(std::int32_t handle, const QString& portSetting) {
  if (UsePrinterTaskLock) {
    const std::int32_t locked = LockPrinterTask();
    if (locked != 0) return locked;
  }
  if (handle == 0) return NoPrinterHandleResult;
  return dev::PortOpen(handle, portSetting);
}

std::int32_t PrtLibClosePortOn(std::int32_t handle) {
  if (UsePrinterTaskLock) {
    const std::int32_t unlocked = UnlockPrinterTask();
    if (unlocked != 0) return unlocked;
  }
  return dev::PortClose(handle);
}

std::int32_t PrtLibWriteData(const void* buf, std::int32_t len) { return dev::WriteData(PrinterHandle, buf, len); }

std::int32_t PrtLibReadData(void* buf, std::int32_t len, std::int32_t& read) {
  return dev::ReadData(PrinterHandle, buf, len, &read);
}

std::int32_t PrtLibReadDataExist(void* buf, std::int32_t offset, std::int32_t len, std::uint8_t flag1,
                                 std::uint8_t flag2, std::int32_t& read) {
  return dev::ReadDataExist(PrinterHandle, buf, offset, len, flag1, flag2, &read, 0);
}

std::int32_t PrtLibReadDataTimed(void* buf, std::int32_t count, std::int32_t& read, int tries, int intervalMs) {
  auto* out = static_cast<std::uint8_t*>(buf);
  const std::uint32_t start = platform::Clock().TickCount();
  const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, tries) * std::max(0, intervalMs));
  std::int32_t total = 0;
  std::int32_t status = 0;
  for (int attempt = 0; attempt < tries && total < count; ++attempt) {
    std::int32_t got = 0;
    status = dev::ReadData(PrinterHandle, out + total, count - total, &got);
    total += std::clamp(got, 0, count - total);
    if (total >= count || platform::Clock().TickCount() - start > limit) break;
    platform::Clock().Sleep(intervalMs);
  }
  read = total;
  return status;
}

std::int32_t LockPrinterTask() {
  if (PrinterTaskLockHandle != 0) UnlockPrinterTask();
  PrinterTaskLockHandle = dev::TryLockPrinterTask(PrinterTaskLockName());
  return PrinterTaskLockHandle != 0 ? 0 : PrinterTaskLockRefused;
}

std::int32_t UnlockPrinterTask() {
  const std::int32_t status = dev::UnLockPrinterTask(PrinterTaskLockName(), PrinterTaskLockHandle);
  PrinterTaskLockHandle = 0;
  return status;
}
