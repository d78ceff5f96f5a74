#pragma once
// Makes a widget carrying its component name, the key of its caption.
#include <QString>

class QWidget;

namespace core {

template <typename Widget>
Widget* Named(const char* name, QWidget* parent) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace core
