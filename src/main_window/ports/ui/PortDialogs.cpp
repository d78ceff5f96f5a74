#include "main_window/ports/ui/PortDialogs.h"

#include "main_window/ports/ui/frm_LPTSet.h"
#include "main_window/ports/ui/frm_NetSet.h"
#include "main_window/ports/ui/frm_RS232Set.h"
#include "service/UsbPortDialog.h"

namespace {

// Plain pointers: a set nobody freed is left to the end of the process rather
// than destroyed after the application object.
struct PortDialogSet {
  TfrmLPTSet* lpt = nullptr;
  TfrmNetSet* net = nullptr;
  TfrmRS232Set* serial = nullptr;
  TForm21* usb = nullptr;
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

TfrmRS232Set* frmRS232Set() { return g_dialogs.serial; }
TfrmLPTSet* frmLPTSet() { return g_dialogs.lpt; }
TfrmNetSet* frmNetSet() { return g_dialogs.net; }
TForm21* Form21() { return g_dialogs.usb; }
