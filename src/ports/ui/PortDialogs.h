#pragma once
// The four port dialogs, created once at start (without owner) and kept until
// the main window's tear-down.
#include <memory>

class QObject;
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
  PortDialogs();
  ~PortDialogs();
  PortDialogs(const PortDialogs&) = delete;
  PortDialogs& operator=(const PortDialogs&) = delete;

  // Creates the dialogs that do not exist yet.
  void Create();
  // Creates them once a window has painted for the first time: nobody sees
  // them at start, so the first paint need not wait for them. Opening one
  // before that creates them at once (CreatePortDialogs).
  void CreateAfterFirstPaint();
  // Destroys them, and drops a creation still waiting for the first paint.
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
  std::unique_ptr<QObject> firstPaintWatch_;
};

// The dialogs of the application context. Free them before the application
// object goes.
void CreatePortDialogs();
void CreatePortDialogsAfterFirstPaint();
void FreePortDialogs();

// nullptr until CreatePortDialogs has run.
SerialPortDialog* frmRS232Set();
LptPortDialog* frmLPTSet();
NetPortDialog* frmNetSet();
UsbPortDialog* Form21();

}  // namespace ports::ui
