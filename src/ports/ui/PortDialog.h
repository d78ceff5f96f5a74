#pragma once
// What the serial, parallel and network port dialogs share: the model name
// their choice is remembered under, showing (captions and restore, then modal),
// the fixed frame with the program's icon, and confirming a descriptor once the
// device layer accepts it.
#include <QDialog>
#include <QString>

namespace ports::ui {

// A running transfer holds the port: another port or device handle would take
// its next step. The user is told ("msgTransferRunning"); true then.
bool RefusedWhileTransferRuns();

class PortDialog : public QDialog {
  Q_OBJECT

 public:
  // The model name under which the dialog's choice is remembered.
  void SetPortKey(const QString& model) { PortKeyModel = model; }
  const QString& PortKey() const { return PortKeyModel; }

  // FormShow, then the dialog modally; the dialog's result.
  int Execute();
  // Icon, captions and font of the current language, then the remembered choice.
  virtual void FormShow() = 0;

 protected:
  PortDialog(const char* objectName, int kind, QWidget* parent);

  // The text of a key of the current language's section.
  static QString LangText(const char* key);
  void LoadIconAndFont();
  // The descriptor the dialog's kind uses now (the context's DefaultPorts):
  // what the dialog shows when no choice remembered for the model applies,
  // so that it never shows a port other than the one the program talks to.
  QString DescriptorInUse() const;
  // Fixes the frame at the size its layout asks for before the captions of the
  // first showing. The measuring waits for that showing: the dialogs are made
  // at start-up, may never be shown, and measuring the serial port list's
  // 256 entries is a noticeable part of the start-up.
  void FixFrame() { frameToFix_ = true; }
  // Makes Descriptor the kind's port and closes the dialog with OK; when the
  // device layer would refuse it, an error box says why and the dialog stays.
  // ShownDevice: the path of the device the list showed for a COM name, the
  // one the name is bound to.
  void ConfirmDescriptor(const QString& descriptor, const QString& shownDevice = {});

  QString PortKeyModel;

 private:
  int kind_;
  bool frameToFix_ = false;
};

}  // namespace ports::ui
