#pragma once
// The system options: whether the firmware is checked at start and at a model
// choice, and, for a model that offers it, whether the command-language list
// offers the automatic choice. In debug mode it also shows the firmware
// service address, and with the developer marker the DPL module choices.
#include <QDialog>

#include "program/value_lists/ValueList.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace mainwindow {

class SystemOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SystemOptionsDialog(QWidget* parent = nullptr);

  void btnOkClick();
  void btnCancelClick();

  QTabWidget* pagecA;
  QWidget* tabsA;
  QScrollArea* sboxA;
  QLineEdit* edtLbl_CheckPrtFwVerWhenRun;
  QComboBox* cmbCheckPrtFwVerWhenRun;
  QLineEdit* edtLbl_CheckPrtFwVerWhenSelPrt;
  QComboBox* cmbCheckPrtFwVerWhenSelPrt;
  QWidget* tabsB;
  QLineEdit* edtLbl_PFwVServiceUrlAddr;
  QLineEdit* edtPFwVServiceUrlAddr;
  QLineEdit* txtSupport_PFwVServiceUrlAddr;
  QWidget* tabsUserParaC;
  QLineEdit* edtLbl_DplModuleSwitch;
  QComboBox* cmbDplModuleStyleA;
  QComboBox* cmbDplModuleSwitch;
  QWidget* tabsUserParaD;
  QScrollArea* sboxUserParaD;
  QLineEdit* edtLbl_ProtocolType_Auto_Support;
  QComboBox* cmbProtocolType_Auto_Support;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 private:
  void BuildTabs();
  void CreateLists();
  // The firmware-check rows always; the automatic-language row and its tab by model.
  void BuildRows();
  void InitLanguage();
  void LoadValues();

  // Shows or hides the page of Tab in pagecA.
  void ShowTab(QWidget* tab, bool shown);

  valuelists::ValueList DplModuleSwitchItems;
  valuelists::ValueList DplModuleStyleItems;
  valuelists::ValueList ProtocolAutoSupportItems;
  // The selected model offers the automatic-language option: only then is it loaded and stored.
  bool ProtocolRowShown = false;
};

}  // namespace mainwindow
