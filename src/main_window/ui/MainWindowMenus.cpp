// The configuration panel's "+" menu PMenuMore: the printer reset, the factory
// submenu with the RFID key downloads and the developer's test submenu with
// its printer probes and tool windows.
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
#include "core/MessageBoxes.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ValueKeywords.h"
#include "ports/ui/PortGroup.h"
#include "main_window/ui/CompactWindow.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "platform/Dialogs.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

// How far below the mouse pointer the "+" menu opens.
constexpr int kMenuDropPx = 10;
constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;
// Modes handed to the key download dialog, which serves paper roll, ribbon and fonts alike.
constexpr int kPaperRollKey = 2, kRibbonKey = 3, kFonts = 1;

// Items and submenus are captioned by the caption pass.
QAction* Item(const char* name, QMenu* menu) {
  // The menu owns the action. Its text starts empty, so the object name is what identifies it
  // until the captions are set.
  auto* action = menu->addAction(QString());
  action->setObjectName(QLatin1String(name));
  return action;
}

// The plain name goes to the action that opens the submenu, and the menu itself gets the suffix:
// "mitemFactory" gives the action "mitemFactory" and the menu "mitemFactoryMenu". A lookup by the
// plain name therefore finds the entry that can be captioned, shown or hidden.
QMenu* Submenu(const char* name, QMenu* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
  QAction* opener = menu->menuAction();
  opener->setObjectName(QLatin1String(name));
  parent->addMenu(menu);
  return menu;
}

printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }

// A probe of the device object with open/close: the value in an information box when it answers.
void ShowProbe(int (printer::PrinterDevice::*probe)(bool, QString&)) {
  // The first argument lets the probe open and close the port itself; a result of 1 means that
  // value was filled.
  QString value;
  if ((Device().*probe)(true, value) == 1) {
    core::InfoBox(value);
    return;
  }
  // A probe that got no answer returns with the port it opened still open.
  Device().CloseIfOpen(true);
}

}  // namespace

// Builds the whole menu once. PMenuMore and the items kept in members must exist before
// BuildTestMenu, which connects the reset and factory items as well as its own, and before
// BuildBluetoothMenu, which hangs its submenu on PMenuMore.
void MainWindow::BuildMoreMenu() {
  PMenuMore = new QMenu(this);
  PMenuMore->setObjectName(QStringLiteral("PMenuMore"));
  mitemResetPrinter = Item("mitemResetPrinter", PMenuMore);
  QMenu* factory = Submenu("mitemFactory", PMenuMore);
  mitemFactory = factory->menuAction();
  mitemDownPaperRollKey = Item("mitemDownPaperRollKey", factory);
  mitemDownCarbonBeltKey = Item("mitemDownCarbonBeltKey", factory);
  // The separator is kept and named so that it can be hidden together with the test submenu;
  // otherwise a stray line would remain at the menu's end.
  mitemSpTest = PMenuMore->addSeparator();
  mitemSpTest->setObjectName(QStringLiteral("mitemSpTest"));
  QMenu* test = Submenu("mitemTest", PMenuMore);
  mitemTest = test->menuAction();
  BuildTestMenu(test);
  BuildBluetoothMenu();
  BuildToolsMenu();
  // Qt emits customContextMenuRequested under this policy alone. With it a right click opens the
  // same menu as a left click; the position the signal carries is dropped, as btnMoreClick takes
  // the pointer's own.
  pnlConfig->btnMore->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pnlConfig->btnMore, &QPushButton::clicked, this, &MainWindow::btnMoreClick);
  connect(pnlConfig->btnMore, &QWidget::customContextMenuRequested, this, &MainWindow::btnMoreClick);
}

void MainWindow::BuildTestMenu(QMenu* test) {
  // The developer test window's opener is the service layer's action, when it plugged one in. The
  // menus are still being made: a search, so the component index is gathered once they are all there.
  if (auto* testMain = findChild<QAction*>(QStringLiteral("mitemFrmTestMain"))) test->addAction(testMain);
  // Adds an item to the test submenu and connects it to a handler of this window. It returns the
  // item, so that one whose state changes later can be kept in a member.
  const auto on = [this, test](const char* name, void (MainWindow::*handler)()) {
    QAction* item = Item(name, test);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  on("mitemGetPrtBasName", &MainWindow::mitemGetPrtBasNameClick);
  on("mitemChangeCurPrtName", &MainWindow::mitemChangeCurPrtNameClick);
  on("mitemSetDefPrt", &MainWindow::mitemSetDefPrtClick);
  // Kept because ShowMoreMenuItems enables it according to whether its dialog is registered.
  mitemFrmByte2Str = on("mitemFrmByte2Str", &MainWindow::mitemFrmByte2StrClick);
  on("mitemFs_fatfs_format_disk", &MainWindow::mitemFs_fatfs_format_diskClick);
  on("mitemMFWidth", &MainWindow::mitemMFWidthClick);
  on("mitemTestInputData", &MainWindow::mitemTestInputDataClick);
  on("mitemShowFrmSetTool2", &MainWindow::mitemShowFrmSetTool2Click);
  // The port items act on the port group directly, without a handler here. The group must already
  // be a descendant of the window at this point, or the two items are not made.
  if (auto* ports = findChild<ports::ui::PortGroup*>()) {
    connect(Item("mitemPortClose", test), &QAction::triggered, ports, &ports::ui::PortGroup::mitemPortCloseClick);
    connect(Item("mitemPortOpen", test), &QAction::triggered, ports, &ports::ui::PortGroup::mitemPortOpenClick);
  }
  on("mitemClearReadBuffer_1", &MainWindow::mitemClearReadBuffer_1Click);
  on("mitemPaperWidth", &MainWindow::mitemPaperWidthClick);
  QMenu* ethernet = Submenu("mitemEthernet", test);
  connect(Item("mitemNetSwitchGet", ethernet), &QAction::triggered, this, &MainWindow::mitemNetSwitchGetClick);
  connect(Item("mitemNetSwitchSetOn", ethernet), &QAction::triggered, this, &MainWindow::mitemNetSwitchSetOnClick);
  connect(Item("mitemNetSwitchSetOff", ethernet), &QAction::triggered, this, &MainWindow::mitemNetSwitchSetOffClick);
  QMenu* wifi = Submenu("mitemWifi", test);
  connect(Item("mitemWSwitchGet", wifi), &QAction::triggered, this, &MainWindow::mitemWSwitchGetClick);
  connect(Item("mitemWKeyRequireGet", wifi), &QAction::triggered, this, &MainWindow::mitemWKeyRequireGetClick);
  // These four are made without a handler; the connections at the end of the method serve them
  // together with the factory submenu's items.
  mitemDownFonts = Item("mitemDownFonts", test);
  mitemDownPaperRollKey_2 = Item("mitemDownPaperRollKey_2", test);
  mitemDownCarbonBeltKey_2 = Item("mitemDownCarbonBeltKey_2", test);
  mitemDownFonts_2 = Item("mitemDownFonts_2", test);
  on("mitemRwFlagSelAllToY", &MainWindow::mitemRwFlagSelAllToYClick);
  on("mitemRwFlagSelAllToN", &MainWindow::mitemRwFlagSelAllToNClick);
  connect(mitemResetPrinter, &QAction::triggered, this, &MainWindow::mitemResetPrinterClick);
  connect(mitemDownFonts, &QAction::triggered, this, &MainWindow::mitemDownFontsClick);
  // The factory and test submenus each hold a paper roll and a ribbon item, and both copies open
  // the dialog in the same mode: mitemDownCarbonBeltKey and mitemDownCarbonBeltKey_2 both pass 3.
  // The mode is captured by value, since the loop variable is gone by the time an item is clicked.
  for (auto [item, mode] : {std::pair{mitemDownPaperRollKey, kPaperRollKey}, {mitemDownPaperRollKey_2, kPaperRollKey},
                            {mitemDownCarbonBeltKey, kRibbonKey}, {mitemDownCarbonBeltKey_2, kRibbonKey},
                            {mitemDownFonts_2, kFonts}})
    connect(item, &QAction::triggered, this, [this, mode] { ShowDownPaperRollKeyForm(mode); });
}

// Which items are offered: the reset and the test submenu in debug mode, the
// factory submenu in factory mode, its key downloads by feature; an item whose
// dialog no layer registered stays disabled.
void MainWindow::ShowMoreMenuItems() {
  // The model's menu items are the control rules'; these follow the run's switches.
  const bool debug = core::IsDebugMode();
  // mitemTest is the submenu's opening action, so hiding it takes the whole submenu out of the
  // menu.
  mitemTest->setVisible(debug);
  mitemSpTest->setVisible(debug);
  // The five items share one dialog, so a single question to the openers settles them all.
  const bool keyDialog = Openers().Has(QStringLiteral("TfrmDownPaperRollKey"));
  for (QAction* item : {mitemDownPaperRollKey, mitemDownCarbonBeltKey, mitemDownPaperRollKey_2,
                        mitemDownCarbonBeltKey_2, mitemDownFonts_2})
    item->setEnabled(keyDialog);
  mitemDownFonts->setEnabled(Openers().Has(QStringLiteral("TfrmDownFonts")));
  mitemFrmByte2Str->setEnabled(Openers().Has(QStringLiteral("TfrmByte2Str")));
}

// popup returns at once instead of waiting for a choice. With the pointer at (300, 200) the menu's
// corner is asked for at (300, 210).
void MainWindow::btnMoreClick() { PMenuMore->popup(QCursor::pos() + QPoint(0, kMenuDropPx)); }

void MainWindow::ShowDownPaperRollKeyForm(int mode) { Openers().Open(QStringLiteral("TfrmDownPaperRollKey"), this, mode); }

void MainWindow::mitemDownFontsClick() { Openers().Open(QStringLiteral("TfrmDownFonts"), this); }

void MainWindow::mitemFrmByte2StrClick() { Openers().Open(QStringLiteral("TfrmByte2Str"), this); }

// A reset is sent only while no other printer work is running.
void MainWindow::mitemResetPrinterClick() {
  if (!PrinterBusyNow()) Device().DoResetPrinter(true);
}

// The busy check comes before the question, so the user is not asked to confirm a format that
// could not start.
void MainWindow::mitemFs_fatfs_format_diskClick() {
  if (PrinterBusyNow()) return;
  // Formatting loses every file stored in the printer: it is asked first.
  if (!platform::ConfirmOkCancel(core::Language().msgTitleWarn, core::LangCurrentText("Lang_Ask_FormatDisk"))) return;
  Device().DoFormatDisk(true);
}

void MainWindow::mitemGetPrtBasNameClick() {
  if (!core::IsDebugMode()) return;
  // GetPrtDefAndBasName fills both strings through its parameters.
  QString def, base;
  GetPrtDefAndBasName(def, base);
  core::InfoBox(QStringLiteral("Test - PrtDefName:") + def + QStringLiteral(",PrtBasName:") + base);
}

// Shows the window's current width in pixels, a help when the widths per language are adjusted.
void MainWindow::mitemMFWidthClick() { core::ShowMsgFormSized(QString::number(width()), kMsgHeight, kMsgWidth); }

void MainWindow::mitemTestInputDataClick() {
  if (!core::IsDebugMode()) return;
  // A private test network: 10.20.30.40/24 behind 10.20.30.1.
  const std::array<std::pair<const char*, std::array<const char*, 4>>, 3> rows{{
      {"txtWIP", {"10", "20", "30", "40"}},
      {"txtWSN", {"255", "255", "255", "0"}},
      {"txtWGate", {"10", "20", "30", "1"}},
  }};
  // Field names count from 1 while the octets count from 0: "txtWIP" with i = 0 gives "txtWIP1",
  // which receives "10", and i = 3 gives "txtWIP4" with "40". A field that the window lacks is
  // skipped.
  for (const auto& [prefix, octets] : rows)
    for (std::size_t i = 0; i < octets.size(); ++i)
      if (auto* edit = Component<QLineEdit>(QLatin1String(prefix) + QString::number(i + 1)))
        edit->setText(QLatin1String(octets[i]));
}

void MainWindow::mitemShowFrmSetTool2Click() { ShowCompactWindow(this); }

void MainWindow::mitemClearReadBuffer_1Click() { printer::DrainPortInput(); }

// These four differ in the query alone; the member pointer tells ShowProbe which one to run.
void MainWindow::mitemPaperWidthClick() { ShowProbe(&printer::PrinterDevice::GetPaperWidth); }
void MainWindow::mitemNetSwitchGetClick() { ShowProbe(&printer::PrinterDevice::GetEthSwitch); }
void MainWindow::mitemWSwitchGetClick() { ShowProbe(&printer::PrinterDevice::GetWlanSwitch); }
void MainWindow::mitemWKeyRequireGetClick() { ShowProbe(&printer::PrinterDevice::GetWlanKeyRequire); }
void MainWindow::mitemNetSwitchSetOnClick() { SetEthernetSwitch(core::kOnText); }
void MainWindow::mitemNetSwitchSetOffClick() { SetEthernetSwitch(core::kOffText); }

// Opens the port once and runs the setting and the reset on it, which is why both calls get false
// where a call that manages the port itself gets true. The printer is reset after a successful
// setting only.
void MainWindow::SetEthernetSwitch(const QString& keyword) {
  if (PrinterBusyNow()) return;
  printer::PrinterDevice& device = Device();
  try {
    // When the port does not open there is nothing to close, so the method simply leaves.
    if (!device.OpenIfClosed(true)) return;
    // The binary key holds the switch as a number (1 on, 0 off): the keyword would never reach it.
    const QString value =
        printer::UseKeyProtocol() ? QString(keyword == core::kOnText ? QStringLiteral("1") : QStringLiteral("0")) : keyword;
    // With the key protocol the on keyword arrives here as "1" and the off keyword as "0";
    // otherwise the keyword goes out unchanged. A result other than 1 brings neither a reset nor a
    // success box.
    if (device.SetEthSwitch(false, value) == 1) {
      device.DoResetPrinter(false);
      core::InfoBox(core::SharedText(QStringLiteral("Lang_Word_Set")) +
                    core::SharedText(QStringLiteral("Lang_Word_Success")) +
                    core::SharedText(QStringLiteral("Lang_Word_Exclamation")));
    }
    // Reached after success and refusal alike, so the port does not stay open in either case.
    device.CloseIfOpen(true);
  } catch (const std::exception& e) {
    // An exception jumps past the close above, so the handler makes its own before it shows the
    // error text.
    device.CloseIfOpen(false);
    core::InfoBox(core::SharedText(QStringLiteral("Lang_Word_BreakDown")) + u' ' + QString::fromUtf8(e.what()) +
                  QStringLiteral(" (ERRNO:20191121_180401)"));
  }
}

// Both items change the flags held in RwFlags and send nothing from here.
void MainWindow::mitemRwFlagSelAllToYClick() { RwFlags.SetAllRwFlagsOn(); }
void MainWindow::mitemRwFlagSelAllToNClick() { RwFlags.SetAllRwFlagsOff(); }

}  // namespace mainwindow
