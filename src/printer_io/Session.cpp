#include "printer_io/Session.h"

#include "core/CommandsMessage.h"

namespace printer {

QString Session::PortDescriptor() const {
  std::lock_guard lock(descriptorMutex_);
  return portDescriptor_;
}

void Session::SetPortDescriptor(const QString& descriptor) {
  std::lock_guard lock(descriptorMutex_);
  portDescriptor_ = descriptor;
}

void Session::ReportError(const QString& title, const QString& text) const {
  if (const ErrorSink sink = errorSink_.Get()) sink(title, text);
}

void Session::PassIoMessage(const core::CommandsMessage& message) const {
  if (const IoMessageSink sink = messageSink_.Get()) sink(message);
}

}  // namespace printer
