#include "downloads/TransferPort.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/TextCommands.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PortAccess.h"

namespace downloads {

bool CurrentPortLink::Open(QString& errText) { return OpenCurrentPortText(errText, showOpenBox_); }

void CurrentPortLink::Close() { CloseCurrentPort(); }

std::int32_t CurrentPortLink::Write(const QByteArray& bytes) {
  const std::int32_t status = PrtLibWriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
  LastErrorCode = status;
  return status;
}

std::int32_t CurrentPortLink::Read(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = PrtLibReadData(buf, cap, read);
  got = std::clamp(read, 0, cap);
  LastErrorCode = status;
  return status;
}

std::int32_t CurrentPortLink::ReadAvailable(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = PrtLibReadDataExist(buf, 0, cap, 0, 0, read);
  got = std::clamp(read, 0, cap);
  LastErrorCode = status;
  return status;
}

void CurrentPortLink::DrainInput() { DrainPortInput(); }

QString CurrentPortLink::Descriptor() const { return CurrentPortString; }

bool DevicePortLink::Open(QString& errText) { return device_.OpenIfClosedText(errText, showBoxes_); }

void DevicePortLink::Close() {
  QString ignored;
  device_.CloseIfOpenText(ignored, showBoxes_);
}

std::int32_t DevicePortLink::Write(const QByteArray& bytes) {
  return device_.WriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()), false);
}

std::int32_t DevicePortLink::Read(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = device_.ReadData(buf, cap, read);
  got = std::clamp(read, 0, cap);
  return status;
}

std::int32_t DevicePortLink::ReadAvailable(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = platform::device::ReadDataExist(device_.Handle, buf, 0, cap, 0, 0, &read, 0);
  got = std::clamp(read, 0, cap);
  return status;
}

void DevicePortLink::DrainInput() { device_.DrainInput(0); }

QString DevicePortLink::Descriptor() const { return device_.PortName; }

int ReplyWait(const ITransferPort& port, const QString& tag) { return ReplyWaitMs(port.Descriptor(), tag); }

Steps ReadTimed(ITransferPort& port, std::uint8_t* buf, int count, int tries, int intervalMs, bool waitingReads,
                int* got, std::int32_t* status) {
  const std::uint32_t start = platform::Clock().TickCount();
  const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, tries) * std::max(0, intervalMs));
  int total = 0;
  *status = 0;
  for (int attempt = 0; attempt < tries && total < count; ++attempt) {
    int read = 0;
    *status = waitingReads ? port.Read(buf + total, count - total, read)
                           : port.ReadAvailable(buf + total, count - total, read);
    total += std::clamp(read, 0, count - total);
    if (total >= count || platform::Clock().TickCount() - start > limit) break;
    co_yield intervalMs;
  }
  *got = total;
}

}  // namespace downloads
