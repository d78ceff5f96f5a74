#pragma once
// The printer panel's handlers and record: the information read with the
// protocol it reveals, the state read, the serial-number write and the help
// file; the device-information record; and the lock that keeps every way to
// the port shut while a read-all or write-all holds it.
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "printer_io/DeviceInfo.h"

class QWidget;

namespace mainwindow {

class MainWindow;

class PrinterPanelPart : public QObject {
  Q_OBJECT
 public:
  // Hangs the handlers on the printer panel and the system panel's help button.
  explicit PrinterPanelPart(MainWindow& window);

  printer::DeviceInfo& DevData() { return devData_; }

  void btnGetPrinterInfoClick();
  void btnGetStateClick();
  void Button11Click();
  void btnHelpClick();
  // On the open port: asks the version, sets the protocol mode, shows the
  // version in txtVersion and edtPFwCurrVer and answers it. None, with the
  // mode and the edits as they were, when the question failed on the line
  // (reported).
  std::optional<QString> DetectProtocolAndVersion();
  // On the open port: version, serial number and counters into their edits;
  // the edit of a question the line failed under, and of every later one,
  // stays as it was (all of them when it was the version's).
  void ReadPrinterInfo();
  // A read-all or write-all holds the port: every other way to it is shut.
  void FollowPrinterBusy(bool busy);

 private:
  // The controls through which the user reaches the port.
  QList<QWidget*> PortWays() const;

  MainWindow& window_;
  printer::DeviceInfo devData_;
};

}  // namespace mainwindow
