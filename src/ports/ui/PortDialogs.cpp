/*
 * Creates and destroys the four port dialogs and hands out pointers to them through the
 * application context. Creation fills only empty slots, so the delayed creation after the first
 * paint and an immediate one can run in either order. Freeing also cancels the delayed creation,
 * which would otherwise bring the dialogs back.
 */
#include "ports/ui/PortDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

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
  // Cleared so that a second Free deletes nothing and a later Create makes the dialog anew.
  slot = nullptr;
}

PortDialogs& ContextDialogs() { return core::Context().Get<PortDialogs>(); }

// Runs Then once, from the event loop, after the first paint of any window of
// the application. Destroying it first drops Then.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(std::function<void()> then) : then_(std::move(then)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      // Removed at the first match, so later paints schedule nothing more.
      QCoreApplication::instance()->removeEventFilter(this);
      // The watch is the timer's context object, so destroying it before the timer fires drops the
      // call.
      QTimer::singleShot(0, this, then_);  // once this paint is done
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

PortDialogs::PortDialogs() = default;

PortDialogs::~PortDialogs() {
  if (QCoreApplication::instance() != nullptr) Free();
}

void PortDialogs::Create() {
  CreateOnce(lpt_);
  CreateOnce(net_);
  CreateOnce(serial_);
  CreateOnce(usb_);
}

void PortDialogs::CreateAfterFirstPaint() {
  if (QCoreApplication::instance() == nullptr) return Create();
  // Assigning a new watch destroys an earlier one, so repeated calls leave a single creation
  // pending.
  firstPaintWatch_ = std::make_unique<FirstPaintWatch>([this] { Create(); });
}

void PortDialogs::Free() {
  firstPaintWatch_.reset();
  FreeOne(lpt_);
  FreeOne(net_);
  FreeOne(serial_);
  FreeOne(usb_);
}

void CreatePortDialogs() { ContextDialogs().Create(); }
void CreatePortDialogsAfterFirstPaint() { ContextDialogs().CreateAfterFirstPaint(); }
void FreePortDialogs() { ContextDialogs().Free(); }

SerialPortDialog* frmRS232Set() { return ContextDialogs().Serial(); }
LptPortDialog* frmLPTSet() { return ContextDialogs().Lpt(); }
NetPortDialog* frmNetSet() { return ContextDialogs().Net(); }
UsbPortDialog* Form21() { return ContextDialogs().Usb(); }

}  // namespace ports::ui
