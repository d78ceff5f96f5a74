#pragma once
// The developer dialog that may supply the tool type and edition code at start
// in debug mode. It closes itself after a second unless the memo is double-clicked.
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace core {

class TestConfigDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TestConfigDialog(QWidget* parent = nullptr);

  // Shows the dialog modally and hands back its two results (each possibly empty).
  static void Execute(QString& toolType, QString& oemCo);

  QString ToolType;
  QString OemCo;

  void btnChangeAClick();
  void btnOkClick();
  void btnCancelClick();
  void tmCloseFTimer();
  void mmoADblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildCodesTab();
  QWidget* BuildToolBarTab();

  QTabWidget* pagecA;
  QPlainTextEdit* mmoA;
  QComboBox* cmbToolType;
  QComboBox* cmbOemCo;
  QComboBox* cmbToolBar;
  QPushButton* btnChangeA;
  QTimer* tmCloseF;
};

}  // namespace core
