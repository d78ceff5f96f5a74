// Menu items that no model offers: the Bluetooth module's submenu of the "+"
// menu, which the control rules hide, and the popup of two tool-bar twins that
// no control shows. They exist so the window holds every item its rules and
// captions name.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/MessageBoxes.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "printer_io/PrinterDevice.h"

namespace mainwindow {

namespace {

QAction* NamedItem(const char* name, QMenu* menu) {
  auto* action = menu->addAction(QLatin1String(name));
  action->setObjectName(QLatin1String(name));
  return action;
}

QMenu* NamedSubmenu(const char* name, QMenu* parent) {
  auto* menu = parent->addMenu(QLatin1String(name));
  menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }

}  // namespace

void MainWindow::BuildBluetoothMenu() {
  QMenu* bluetooth = NamedSubmenu("mitembtParameters", PMenuMore);
  QMenu* mask = NamedSubmenu("mitembt_svcmask", bluetooth);
  connect(NamedItem("mitemSet_bt_svcmask", mask), &QAction::triggered, this,
          [this] { Openers().Open(QStringLiteral("TfrmSet_Bt_svcmask"), this); });
  connect(NamedItem("mitemBt_get_version", bluetooth), &QAction::triggered, this, [this] {
    if (PrinterBusyNow()) return;
    QString version;
    if (Device().GetBtVersion(true, version) == 1)
      core::InfoBox(core::CaptionAndText(core::LangCurrentText("Lang_Word_bt_version"), version));
    else
      Device().CloseIfOpen(true);
  });
  connect(NamedItem("mitemBt_enter_ota", bluetooth), &QAction::triggered, this, [this] {
    if (!PrinterBusyNow()) Device().DoBtEnterOta(true);
  });
  connect(NamedItem("mitemBt_para_reset", bluetooth), &QAction::triggered, this, [this] {
    if (!PrinterBusyNow()) Device().DoBtParamReset(true);
  });
}

void MainWindow::BuildToolsMenu() {
  auto* tools = new QMenu(this);
  tools->setObjectName(QStringLiteral("PMenuTools"));
  for (const auto& [item, button] : {std::pair{"mitemDownFontLib", "btnT_DownFontLib"}, {"mitemTSystem", "btnT_System"}})
    connect(NamedItem(item, tools), &QAction::triggered, this, [this, button] {
      TBClick(Component<QAbstractButton>(QLatin1String(button)));
    });
}

}  // namespace mainwindow
