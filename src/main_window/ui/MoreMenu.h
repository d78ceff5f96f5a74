#pragma once
// The configuration panel's "+" menu PMenuMore and its handlers: the printer
// reset, the factory submenu with the RFID key downloads, the developer's test
// submenu with its printer probes and tool windows, the Bluetooth submenu the
// control rules hide and the popup of two tool-bar twins. Btn More opens it.
#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace mainwindow {

class MainWindow;

class MoreMenu : public QObject {
  Q_OBJECT
 public:
  // Builds the menus on Window once its panels exist and hangs them on btnMore.
  explicit MoreMenu(MainWindow& window);

  QMenu& Menu() const { return *menu_; }
  // At each model apply: the items the run's switches and the registered dialogs offer.
  void ShowMoreMenuItems();

  void btnMoreClick();
  void ShowDownPaperRollKeyForm(int mode);
  void mitemResetPrinterClick();
  void mitemDownFontsClick();
  void mitemFrmByte2StrClick();
  void mitemGetPrtBasNameClick();
  void mitemFs_fatfs_format_diskClick();
  void mitemMFWidthClick();
  void mitemTestInputDataClick();
  void mitemShowFrmSetTool2Click();
  void mitemClearReadBuffer_1Click();
  void mitemPaperWidthClick();
  void mitemNetSwitchGetClick();
  void mitemNetSwitchSetOnClick();
  void mitemNetSwitchSetOffClick();
  void mitemWSwitchGetClick();
  void mitemWKeyRequireGetClick();
  void mitemRwFlagSelAllToYClick();
  void mitemRwFlagSelAllToNClick();

 private:
  void BuildTestMenu(QMenu* test);
  void BuildBluetoothMenu();
  void BuildToolsMenu();
  void AddKeyItem(const char* name, int mode, QMenu* menu);
  void SetEthernetSwitch(const QString& keyword);

  MainWindow& window_;
  QMenu* menu_ = nullptr;
  QAction* testItem_ = nullptr;       // the developer's test submenu
  QAction* testSeparator_ = nullptr;  // above it
  QAction* fontsItem_ = nullptr;
  QAction* byte2StrItem_ = nullptr;
  QList<QAction*> keyItems_;  // the key and font dialog's items of both submenus
};

}  // namespace mainwindow
