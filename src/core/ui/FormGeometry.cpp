#include "core/ui/FormGeometry.h"

#include <algorithm>

#include "platform/Dialogs.h"

namespace core {

namespace {
constexpr QSize kMsgFormDesigned(390, 150);
constexpr QSize kMsgFormMinimum(396, 113);
constexpr int kButtonGap = 64;
constexpr int kProgressRaise = 50;
constexpr int kHiddenTop = -6000;
}  // namespace

MsgFormSizing MsgFormSizeFor(const platform::MessageFormRequest& request) {
  if (request.mode == 1 || request.height <= 0 || request.width <= 0) return {kMsgFormDesigned, kMsgFormMinimum};
  const QSize size(request.width, request.height);
  return {size, size};
}

QSize ClampToMinimum(QSize size, QSize minimum) {
  return {std::max(size.width(), minimum.width()), std::max(size.height(), minimum.height())};
}

MsgFormButtons PlaceMsgFormButtons(int mode, int clientWidth, int okWidth, int cancelWidth) {
  MsgFormButtons buttons;
  buttons.cancelVisible = mode == 3;
  if (buttons.cancelVisible) {
    buttons.okLeft = (clientWidth - okWidth - cancelWidth - kButtonGap) / 2;
    buttons.cancelLeft = buttons.okLeft + okWidth + kButtonGap;
  } else {
    buttons.okLeft = (clientWidth - okWidth) / 2;
  }
  return buttons;
}

QPoint ProgressLabelPos(QSize parent, int labelHeight, int labelWidth) {
  return {(parent.width() - labelWidth) / 2, (parent.height() - labelHeight) / 2 - kProgressRaise};
}

QPoint WaitFormPos(bool show, QRect screen, QSize form, QPoint current) {
  if (!show) return {current.x(), kHiddenTop};
  return {(screen.width() - form.width()) / 2, (screen.height() - form.height()) / 2};
}

}  // namespace core
