#pragma once
// The USB port dialog (Form21): the user picks one of the USB printers the
// kernel offers; the choice becomes the USB port setting, the device handle is
// made again and the choice is remembered for the model.
#include <QDialog>
#include <QString>

#include "program/value_lists/ValueList.h"

class QComboBox;
class QLabel;
class QPushButton;

class UsbPortDialog : public QDialog {
  Q_OBJECT

 public:
  explicit UsbPortDialog(QWidget* parent = nullptr);

  QLabel* lblUSBPort;
  QComboBox* cbbUsbNO;
  QPushButton* btnConfirm;
  QPushButton* btnCancel;

  // The model name the choice is remembered under.
  void SetPortKey(const QString& model) { PortKeyModel = model; }
  const QString& PortKey() const { return PortKeyModel; }

  // FormShow, then the dialog modally; the dialog's result.
  int Execute();
  void FormShow();
  // Lists the USB printers again into the port list and the combo.
  void InitUSBPort();
  void btnConfirmClick();
  void btnCancelClick();

  // value=caption lines: the device name and what the combo shows for it.

 private:
  QString PortKeyModel;
  valuelists::ValueList portList_;
};
