#pragma once
// Whether a read-all or write-all of the configuration pages holds the port.
// The configuration area takes it while a flow runs; any number of window
// controls follow Changed and keep every other way to the port shut meanwhile.
// Owned by the application context; used on the GUI thread.
#include <QObject>

namespace config {

class PrinterBusy : public QObject {
  Q_OBJECT
 public:
  bool Busy() const { return holders_ > 0; }
  // A flow takes the port or gives it back; Changed follows the first take and
  // the last give, so nested holders announce once.
  void Take();
  void Give();

 signals:
  void Changed(bool busy);

 private:
  int holders_ = 0;
};

// Holds a PrinterBusy for the scope.
class ScopedPrinterBusy {
 public:
  explicit ScopedPrinterBusy(PrinterBusy& busy);
  ~ScopedPrinterBusy();
  ScopedPrinterBusy(const ScopedPrinterBusy&) = delete;
  ScopedPrinterBusy& operator=(const ScopedPrinterBusy&) = delete;

 private:
  PrinterBusy& busy_;
};

}  // namespace config
