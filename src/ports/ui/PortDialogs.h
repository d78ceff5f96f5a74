#pragma once
// The four port dialogs, created once at start (without owner) and kept until
// the main window's tear-down.
class UsbPortDialog;

namespace ports::ui {

class SerialPortDialog;
class LptPortDialog;
class NetPortDialog;

// Owned by the application context. Plain pointers: a set nobody freed goes
// with the context while the application object lives, and is otherwise left
// to the end of the process rather than destroyed after the application object.
class PortDialogs {
 public:
  PortDialogs() = default;
  ~PortDialogs();
  PortDialogs(const PortDialogs&) = delete;
  PortDialogs& operator=(const PortDialogs&) = delete;

  // Creates the dialogs that do not exist yet.
  void Create();
  // Destroys them.
  void Free();

  SerialPortDialog* Serial() const { return serial_; }
  LptPortDialog* Lpt() const { return lpt_; }
  NetPortDialog* Net() const { return net_; }
  UsbPortDialog* Usb() const { return usb_; }

 private:
  LptPortDialog* lpt_ = nullptr;
  NetPortDialog* net_ = nullptr;
  SerialPortDialog* serial_ = nullptr;
  UsbPortDialog* usb_ = nullptr;
};

// The dialogs of the application context. Free them before the application
// object goes.
void CreatePortDialogs();
void FreePortDialogs();

// nullptr until CreatePortDialogs has run.
SerialPortDialog* frmRS232Set();
LptPortDialog* frmLPTSet();
NetPortDialog* frmNetSet();
UsbPortDialog* Form21();

}  // namespace ports::ui
