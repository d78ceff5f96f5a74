#pragma once
// The port group of the printer panel (objectName "grpPort"): the port type
// combo "cbbPortType" and the port settings button "btnPortSet". It applies a
// chosen port type, opens the dialog of that type, restores the port
// remembered for a model when the main window applies one, and serves the test
// menu's open and close of the current port.
//
// The main window:
//  - places one PortGroup in its printer panel;
//  - calls RestoreModelPort() from ApplyPrinterModel once the model's names are
//    set in the selected model (the display name is its GetCurPrtDefName());
//  - calls LoadCaptions() from its caption pass;
//  - connects SendAndReadChanged to its command page's check box
//    "chkSendAndRead";
//  - has the port dialogs made at start (CreatePortDialogsAfterFirstPaint,
//    PortDialogs.h) and calls FreePortDialogs()
//    at tear-down.
#include <QGroupBox>
#include <QString>

class QComboBox;
class QPushButton;

namespace ports::ui {

class PortGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit PortGroup(QWidget* parent = nullptr);

  QComboBox* cbbPortType;
  QPushButton* btnPortSet;

  // The two captions of btnPortSet ("btnPortSet", "Lang_AutoUSB").
  QString PortSetCaption;
  QString AutoUsbCaption;
  // A port-type change is applied only while this is true.
  bool PortTypeChangeEnabled = true;
  // Set once the first model apply of the run has started on the default USB
  // port in the editions that do so. That apply leaves the remembered port as it
  // is, so a later apply in the run still finds it.
  bool FirstPortRestoreSkipped = false;

  // The caption pass: the group's caption and the two button captions of the
  // current language.
  void LoadCaptions();

  // Offers the current model's port types and makes the port remembered for it
  // current (falling back to USB), remembers the kind and applies it; false
  // when the settings refused to remember it (the caller tells the user).
  bool RestoreModelPort();
  // Applies the selected port type: remembers its kind for the model, makes the
  // kind's descriptor current and sets the button; a refused write is told here.
  void ApplyPortTypeSelection();
  void cbbPortTypeChange();
  // Opens the dialog of the selected port type for the current model.
  void btnPortSetClick();

  // Test menu: open the current port (status to the session's last status, no
  // message; a failed open gives back the task lock it took) and close it
  // (status dropped).
  void mitemPortOpenClick();
  void mitemPortCloseClick();

  // The selected port-type word; empty when nothing is selected.
  QString SelectedPortType() const;

 signals:
  // True exactly when the port type COM was applied.
  void SendAndReadChanged(bool checked);
  // The user applied another port type or confirmed a port in a dialog.
  void PortChanged();

 private:
  // Replaces the items by Words with nothing selected.
  void FillPortTypes(const QStringList& words);
  void SelectPortType(const QString& text);
  static QString CurrentModelDisplayName();
  // ApplyPortTypeSelection; RememberChoice false leaves the remembered port as
  // it is. False when a write to the settings was refused.
  bool ApplyPortType(bool rememberChoice);
  // While a transfer holds the port: the applied type is selected again and
  // the user told; true then.
  bool RefusedWhilePortInUse();
  // The dialog of the selected type; true when a port was confirmed in it.
  bool ShowSelectedTypeDialog();

  int appliedTypeIndex_ = -1;
};

}  // namespace ports::ui
