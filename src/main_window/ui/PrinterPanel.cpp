#include "main_window/ui/PrinterPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/NamedWidget.h"
#include "main_window/ui/WorkPanel.h"

namespace mainwindow {

PrinterPanel::PrinterPanel(QWidget* portGroup, QWidget* parent) : QFrame(parent), grpPort(portGroup) {
  setObjectName(QStringLiteral("pnlPrinter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  Label15 = core::Named<QLabel>("Label15", this);
  Combobox5 = core::Named<QComboBox>("Combobox5", this);
  Combobox5->setMinimumWidth(180);
  // The model selector goes under the port controls.
  if (auto* box = qobject_cast<QBoxLayout*>(grpPort->layout())) {
    box->setDirection(QBoxLayout::TopToBottom);
    for (int i = 0; i < box->count(); ++i) box->setStretch(i, 0);
  }
  AddToHost(*grpPort, Label15);
  AddToHost(*grpPort, Combobox5);
  column->addWidget(grpPort);

  grbPrinterInfo = core::Named<QGroupBox>("grbPrinterInfo", this);
  new QVBoxLayout(grbPrinterInfo);
  grbPrinterState = core::Named<QGroupBox>("grbPrinterState", this);
  auto* state = new QVBoxLayout(grbPrinterState);
  btnGetState = core::Named<QPushButton>("btnGetState", grbPrinterState);
  state->addWidget(btnGetState);
  column->addWidget(grbPrinterInfo);
  column->addWidget(grbPrinterState);
  column->addStretch();
}

}  // namespace mainwindow
