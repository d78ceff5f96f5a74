#pragma once
// The WLAN key console (window "Commands", frmFormCommands): one of the nine
// Wi-Fi keys of the text protocol read ("R"), or written with the value typed
// and followed by the printer's restart ("W"). Modeless; one instance, kept by
// the developer windows (DeveloperWindows.h).
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace service::ui {

class WlanKeyConsole : public QWidget {
  Q_OBJECT
 public:
  explicit WlanKeyConsole(QWidget* parent = nullptr);

  void btnGetClick();
  void btnSetClick();

  QTabWidget* PageControlA;
  QComboBox* cmbStrKey;
  QLineEdit* edtSKValue;
  QPushButton *btnGet, *btnSet;

 private:
  void InitStrKeyCombo();
};

}  // namespace service::ui
