#include "service/CaptureReader.h"

#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

namespace service {

CaptureReader::CaptureReader(QObject* parent) : QObject(parent) {}

CaptureReader::~CaptureReader() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool CaptureReader::Start(Sink sink) {
  if (running_) return false;
  if (thread_.joinable()) thread_.join();  // the last reader has left its loop already
  stop_ = false;
  finalWait_ = false;
  endedBySink_ = false;
  endedByLostLine_ = false;
  running_ = true;
  thread_ = std::thread([this, sink = std::move(sink)] { Loop(sink); });
  return true;
}

void CaptureReader::StopAfter(int ms) {
  finalWaitEnd_ = platform::Clock().TickCount() + static_cast<std::uint32_t>(ms);
  finalWait_ = true;
}

bool CaptureReader::FinalWaitOver() const {
  return finalWait_ && static_cast<std::int32_t>(platform::Clock().TickCount() - finalWaitEnd_) >= 0;
}

void CaptureReader::Loop(const Sink& sink) {
  QByteArray buf(kCaptureReadSize, '\0');
  while (!stop_ && !FinalWaitOver()) {
    std::int32_t got = 0;
    const std::int32_t status = printer::PrtLibReadData(buf.data(), kCaptureReadSize, got);
    printer::CurrentSession().SetLastStatus(status);
    if (status == platform::device::kErrDisconnected) {
      endedByLostLine_ = true;
      break;
    }
    if (status != 0 || got <= 0) {
      platform::Clock().Sleep(kCaptureEmptyPauseMs);
      continue;
    }
    if (!sink(buf.left(std::min(got, kCaptureReadSize)))) {
      endedBySink_ = true;
      break;
    }
  }
  running_ = false;
  emit Finished();
}

}  // namespace service
