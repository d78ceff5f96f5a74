#pragma once
// What the RFID test frame and the intelligent-variable frames share: the
// device object's port for one operation, a value asked with getval, and the
// notice that tells whether a set value reached the printer.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/Notice.h"
#include "printer_io/Reply.h"

namespace printer {
class PrinterDevice;
}

namespace config {

// Opens the current port through the device object (its error box on a
// failure) and closes it when the scope ends.
class DevicePort {
 public:
  explicit DevicePort(printer::PrinterDevice& device);
  ~DevicePort();
  DevicePort(const DevicePort&) = delete;
  DevicePort& operator=(const DevicePort&) = delete;
  bool IsOpen() const { return open_; }

 private:
  printer::PrinterDevice& device_;
  bool open_;
};

// The reply to getval of Key on the open port; nothing when none came (an
// empty value the printer holds comes as its end byte alone). A question the
// line failed is no answer: it is said here, once, and the status tells it.
printer::Reply<std::optional<QString>> AskedValue(const QByteArray& key);
// "Set succeeded!" when the printer took the value, else the language's write error.
core::Outcome SetOutcome(bool taken);

}  // namespace config
