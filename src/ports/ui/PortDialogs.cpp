#include "ports/ui/PortDialogs.h"

#include <QCoreApplication>

#include "core/AppContext.h"
#include "ports/ui/LptPortDialog.h"
#include "ports/ui/NetPortDialog.h"
#include "ports/ui/SerialPortDialog.h"
#include "ports/ui/UsbPortDialog.h"

namespace ports::ui {
namespace {

template <typename Dialog>
void CreateOnce(Dialog*& slot) {
  if (slot == nullptr) slot = new Dialog;
}

template <typename Dialog>
void FreeOne(Dialog*& slot) {
  delete slot;
  slot = nullptr;
}

PortDialogs& ContextDialogs() { return core::Context().Get<PortDialogs>(); }

}  // namespace

PortDialogs::~PortDialogs() {
  if (QCoreApplication::instance() != nullptr) Free();
}

void PortDialogs::Create() {
  CreateOnce(lpt_);
  CreateOnce(net_);
  CreateOnce(serial_);
  CreateOnce(usb_);
}

void PortDialogs::Free() {
  FreeOne(lpt_);
  FreeOne(net_);
  FreeOne(serial_);
  FreeOne(usb_);
}

void CreatePortDialogs() { ContextDialogs().Create(); }
void FreePortDialogs() { ContextDialogs().Free(); }

SerialPortDialog* frmRS232Set() { return ContextDialogs().Serial(); }
LptPortDialog* frmLPTSet() { return ContextDialogs().Lpt(); }
NetPortDialog* frmNetSet() { return ContextDialogs().Net(); }
UsbPortDialog* Form21() { return ContextDialogs().Usb(); }

}  // namespace ports::ui
