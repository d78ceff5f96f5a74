// The configuration panel's "+" menu PMenuMore: the printer reset, the factory
// submenu with the RFID key downloads and the developer's test submenu with
// its printer probes and tool windows.
#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "catalog/FeatureFlags.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/DebugMarkers.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ValueKeywords.h"
#include "ports/ui/PortGroup.h"
#include "main_window/ui/CompactWindow.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/MoreMenu.h"
#include "platform/Dialogs.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

constexpr int kMenuDropPx = 10;
constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;
constexpr int kPaperRollKey = 2, kRibbonKey = 3, kFonts = 1;

// Items and submenus are captioned by the caption pass.
QAction* Item(const char* name, QMenu* menu) {
  auto* action = menu->addAction(QString());
  action->setObjectName(QLatin1String(name));
  return action;
}

QMenu* Submenu(const char* name, QMenu* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
  QAction* opener = menu->menuAction();
  opener->setObjectName(QLatin1String(name));
  parent->addMenu(menu);
  return menu;
}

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

// A probe of the device object with open/close: the value in an information box when it answers.
void ShowProbe(int (printer::PrinterDevice::*probe)(bool, QString&)) {
  QString value;
  if ((Device().*probe)(true, value) == 1) {
    core::InfoBox(value);
    return;
  }
  // A probe that got no answer returns with the port it opened still open.
  Device().CloseIfOpen(true);
}

}  // namespace

MoreMenu::MoreMenu(MainWindow& window) : QObject(&window), window_(window) {
  menu_ = new QMenu(&window_);
  menu_->setObjectName(QStringLiteral("PMenuMore"));
  QAction* reset = Item("mitemResetPrinter", menu_);
  connect(reset, &QAction::triggered, this, &MoreMenu::mitemResetPrinterClick);
  QMenu* factory = Submenu("mitemFactory", menu_);
  AddKeyItem("mitemDownPaperRollKey", kPaperRollKey, factory);
  AddKeyItem("mitemDownCarbonBeltKey", kRibbonKey, factory);
  testSeparator_ = menu_->addSeparator();
  testSeparator_->setObjectName(QStringLiteral("mitemSpTest"));
  QMenu* test = Submenu("mitemTest", menu_);
  testItem_ = test->menuAction();
  BuildTestMenu(test);
  BuildBluetoothMenu();
  BuildToolsMenu();
  QPushButton* more = window_.Config().btnMore;
  more->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(more, &QPushButton::clicked, this, &MoreMenu::btnMoreClick);
  connect(more, &QWidget::customContextMenuRequested, this, &MoreMenu::btnMoreClick);
  const bool debug = core::IsDebugMode();
  testItem_->setVisible(debug);
  testSeparator_->setVisible(debug);
}

void MoreMenu::BuildTestMenu(QMenu* test) {
  // The developer test window's opener is the service layer's action, when it plugged one in. The
  // menus are still being made: a search, so the component index is gathered once they are all there.
  if (auto* testMain = window_.findChild<QAction*>(QStringLiteral("mitemFrmTestMain"))) test->addAction(testMain);
  const auto on = [this, test](const char* name, void (MoreMenu::*handler)()) {
    QAction* item = Item(name, test);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  on("mitemGetPrtBasName", &MoreMenu::mitemGetPrtBasNameClick);
  connect(Item("mitemChangeCurPrtName", test), &QAction::triggered, &window_.Models(),
          &ModelSelector::mitemChangeCurPrtNameClick);
  connect(Item("mitemSetDefPrt", test), &QAction::triggered, &window_.Models(), &ModelSelector::mitemSetDefPrtClick);
  byte2StrItem_ = on("mitemFrmByte2Str", &MoreMenu::mitemFrmByte2StrClick);
  on("mitemFs_fatfs_format_disk", &MoreMenu::mitemFs_fatfs_format_diskClick);
  on("mitemMFWidth", &MoreMenu::mitemMFWidthClick);
  on("mitemTestInputData", &MoreMenu::mitemTestInputDataClick);
  on("mitemShowFrmSetTool2", &MoreMenu::mitemShowFrmSetTool2Click);
  if (auto* ports = window_.findChild<ports::ui::PortGroup*>()) {
    connect(Item("mitemPortClose", test), &QAction::triggered, ports, &ports::ui::PortGroup::mitemPortCloseClick);
    connect(Item("mitemPortOpen", test), &QAction::triggered, ports, &ports::ui::PortGroup::mitemPortOpenClick);
  }
  on("mitemClearReadBuffer_1", &MoreMenu::mitemClearReadBuffer_1Click);
  on("mitemPaperWidth", &MoreMenu::mitemPaperWidthClick);
  QMenu* ethernet = Submenu("mitemEthernet", test);
  connect(Item("mitemNetSwitchGet", ethernet), &QAction::triggered, this, &MoreMenu::mitemNetSwitchGetClick);
  connect(Item("mitemNetSwitchSetOn", ethernet), &QAction::triggered, this, &MoreMenu::mitemNetSwitchSetOnClick);
  connect(Item("mitemNetSwitchSetOff", ethernet), &QAction::triggered, this, &MoreMenu::mitemNetSwitchSetOffClick);
  QMenu* wifi = Submenu("mitemWifi", test);
  connect(Item("mitemWSwitchGet", wifi), &QAction::triggered, this, &MoreMenu::mitemWSwitchGetClick);
  connect(Item("mitemWKeyRequireGet", wifi), &QAction::triggered, this, &MoreMenu::mitemWKeyRequireGetClick);
  fontsItem_ = on("mitemDownFonts", &MoreMenu::mitemDownFontsClick);
  AddKeyItem("mitemDownPaperRollKey_2", kPaperRollKey, test);
  AddKeyItem("mitemDownCarbonBeltKey_2", kRibbonKey, test);
  AddKeyItem("mitemDownFonts_2", kFonts, test);
  on("mitemRwFlagSelAllToY", &MoreMenu::mitemRwFlagSelAllToYClick);
  on("mitemRwFlagSelAllToN", &MoreMenu::mitemRwFlagSelAllToNClick);
}

// An item of the key and font dialog, opened in Mode.
void MoreMenu::AddKeyItem(const char* name, int mode, QMenu* menu) {
  QAction* item = Item(name, menu);
  connect(item, &QAction::triggered, this, [this, mode] { ShowDownPaperRollKeyForm(mode); });
  keyItems_ << item;
}

// Which items are offered: the reset and the test submenu in debug mode, the
// factory submenu in factory mode, its key downloads by feature; an item whose
// dialog no layer registered stays disabled.
void MoreMenu::ShowMoreMenuItems() {
  // The model's menu items are the control rules'; these follow the run's switches.
  const bool debug = core::IsDebugMode();
  testItem_->setVisible(debug);
  testSeparator_->setVisible(debug);
  const bool keyDialog = Openers().Has(QStringLiteral("TfrmDownPaperRollKey"));
  for (QAction* item : keyItems_) item->setEnabled(keyDialog);
  fontsItem_->setEnabled(Openers().Has(QStringLiteral("TfrmDownFonts")));
  byte2StrItem_->setEnabled(Openers().Has(QStringLiteral("TfrmByte2Str")));
}

void MoreMenu::btnMoreClick() { menu_->popup(QCursor::pos() + QPoint(0, kMenuDropPx)); }

void MoreMenu::ShowDownPaperRollKeyForm(int mode) {
  Openers().Open(QStringLiteral("TfrmDownPaperRollKey"), &window_, mode);
}

void MoreMenu::mitemDownFontsClick() { Openers().Open(QStringLiteral("TfrmDownFonts"), &window_); }

void MoreMenu::mitemFrmByte2StrClick() { Openers().Open(QStringLiteral("TfrmByte2Str"), &window_); }

void MoreMenu::mitemResetPrinterClick() {
  if (!MainWindow::PrinterBusyNow()) Device().DoResetPrinter(true);
}

void MoreMenu::mitemFs_fatfs_format_diskClick() {
  if (MainWindow::PrinterBusyNow()) return;
  // Formatting loses every file stored in the printer: it is asked first.
  if (!platform::ConfirmOkCancel(core::Language().msgTitleWarn, core::LangCurrentText("Lang_Ask_FormatDisk"))) return;
  Device().DoFormatDisk(true);
}

void MoreMenu::mitemGetPrtBasNameClick() {
  if (!core::IsDebugMode()) return;
  QString def, base;
  window_.Models().GetPrtDefAndBasName(def, base);
  core::InfoBox(QStringLiteral("Test - PrtDefName:") + def + QStringLiteral(",PrtBasName:") + base);
}

void MoreMenu::mitemMFWidthClick() { core::ShowMsgFormSized(QString::number(window_.width()), kMsgHeight, kMsgWidth); }

void MoreMenu::mitemTestInputDataClick() {
  if (!core::IsDebugMode()) return;
  // A private test network: 10.20.30.40/24 behind 10.20.30.1.
  const std::array<std::pair<const char*, std::array<const char*, 4>>, 3> rows{{
      {"txtWIP", {"10", "20", "30", "40"}},
      {"txtWSN", {"255", "255", "255", "0"}},
      {"txtWGate", {"10", "20", "30", "1"}},
  }};
  for (const auto& [prefix, octets] : rows)
    for (std::size_t i = 0; i < octets.size(); ++i)
      if (auto* edit = window_.Component<QLineEdit>(QLatin1String(prefix) + QString::number(i + 1)))
        edit->setText(QLatin1String(octets[i]));
}

void MoreMenu::mitemShowFrmSetTool2Click() { ShowCompactWindow(&window_); }

void MoreMenu::mitemClearReadBuffer_1Click() { printer::DrainPortInput(); }

void MoreMenu::mitemPaperWidthClick() { ShowProbe(&printer::PrinterDevice::GetPaperWidth); }
void MoreMenu::mitemNetSwitchGetClick() { ShowProbe(&printer::PrinterDevice::GetEthSwitch); }
void MoreMenu::mitemWSwitchGetClick() { ShowProbe(&printer::PrinterDevice::GetWlanSwitch); }
void MoreMenu::mitemWKeyRequireGetClick() { ShowProbe(&printer::PrinterDevice::GetWlanKeyRequire); }
void MoreMenu::mitemNetSwitchSetOnClick() { SetEthernetSwitch(core::kOnText); }
void MoreMenu::mitemNetSwitchSetOffClick() { SetEthernetSwitch(core::kOffText); }

void MoreMenu::SetEthernetSwitch(const QString& keyword) {
  if (MainWindow::PrinterBusyNow()) return;
  printer::PrinterDevice& device = Device();
  try {
    if (!device.OpenIfClosed(true)) return;
    // The binary key holds the switch as a number (1 on, 0 off): the keyword would never reach it.
    const QString value = printer::UseKeyProtocol()
                              ? QString(keyword == core::kOnText ? QStringLiteral("1") : QStringLiteral("0"))
                              : keyword;
    if (device.SetEthSwitch(false, value) == 1) {
      device.DoResetPrinter(false);
      core::InfoBox(core::SharedText(QStringLiteral("Lang_Word_Set")) +
                    core::SharedText(QStringLiteral("Lang_Word_Success")) +
                    core::SharedText(QStringLiteral("Lang_Word_Exclamation")));
    }
    device.CloseIfOpen(true);
  } catch (const std::exception& e) {
    device.CloseIfOpen(false);
    core::InfoBox(core::SharedText(QStringLiteral("Lang_Word_BreakDown")) + u' ' + QString::fromUtf8(e.what()) +
                  QStringLiteral(" (ERRNO:20191121_180401)"));
  }
}

void MoreMenu::BuildBluetoothMenu() {
  QMenu* bluetooth = NamedSubmenu("mitembtParameters", menu_);
  QMenu* mask = NamedSubmenu("mitembt_svcmask", bluetooth);
  connect(NamedItem("mitemSet_bt_svcmask", mask), &QAction::triggered, this,
          [this] { Openers().Open(QStringLiteral("TfrmSet_Bt_svcmask"), &window_); });
  connect(NamedItem("mitemBt_get_version", bluetooth), &QAction::triggered, this, [this] {
    if (MainWindow::PrinterBusyNow()) return;
    QString version;
    if (Device().GetBtVersion(true, version) == 1)
      core::InfoBox(core::CaptionAndText(core::LangCurrentText("Lang_Word_bt_version"), version));
    else
      Device().CloseIfOpen(true);
  });
  connect(NamedItem("mitemBt_enter_ota", bluetooth), &QAction::triggered, this, [this] {
    if (!MainWindow::PrinterBusyNow()) Device().DoBtEnterOta(true);
  });
  connect(NamedItem("mitemBt_para_reset", bluetooth), &QAction::triggered, this, [this] {
    if (!MainWindow::PrinterBusyNow()) Device().DoBtParamReset(true);
  });
}

void MoreMenu::BuildToolsMenu() {
  auto* tools = new QMenu(&window_);
  tools->setObjectName(QStringLiteral("PMenuTools"));
  for (const auto& [item, button] :
       {std::pair{"mitemDownFontLib", "btnT_DownFontLib"}, {"mitemTSystem", "btnT_System"}})
    connect(NamedItem(item, tools), &QAction::triggered, this, [this, button] {
      window_.Navigation().TBClick(window_.Component<QAbstractButton>(QLatin1String(button)));
    });
}

void MoreMenu::mitemRwFlagSelAllToYClick() { window_.Config().RwFlags().SetAllRwFlagsOn(); }
void MoreMenu::mitemRwFlagSelAllToNClick() { window_.Config().RwFlags().SetAllRwFlagsOff(); }

}  // namespace mainwindow
