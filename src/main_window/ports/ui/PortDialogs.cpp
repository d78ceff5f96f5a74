#include "main_window/ports/ui/PortDialogs.h"

#include "main_window/ports/ui/LptPortDialog.h"
#include "main_window/ports/ui/NetPortDialog.h"
#include "main_window/ports/ui/SerialPortDialog.h"
#include "service/ui/UsbPortDialog.h"

namespace {

// Plain pointers: a set nobody freed is left to the end of the process rather
// than destroyed after the application object.
struct PortDialogSet {
  LptPortDialog* lpt = nullptr;
  NetPortDialog* net = nullptr;
  SerialPortDialog* serial = nullptr;
  UsbPortDialog* usb = nullptr;
};

PortDialogSet g_dialogs;

template <typename Dialog>
void CreateOnce(Dialog*& slot) {
  if (slot == nullptr) slot = new Dialog;
}

template <typename Dialog>
void Free(Dialog*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

void CreatePortDialogs() {
  CreateOnce(g_dialogs.lpt);
  CreateOnce(g_dialogs.net);
  CreateOnce(g_dialogs.serial);
  CreateOnce(g_dialogs.usb);
}

void FreePortDialogs() {
  Free(g_dialogs.lpt);
  Free(g_dialogs.net);
  Free(g_dialogs.serial);
  Free(g_dialogs.usb);
}

SerialPortDialog* frmRS232Set() { return g_dialogs.serial; }
LptPortDialog* frmLPTSet() { return g_dialogs.lpt; }
NetPortDialog* frmNetSet() { return g_dialogs.net; }
UsbPortDialog* Form21() { return g_dialogs.usb; }
