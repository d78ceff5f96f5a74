#pragma once
// The developer test window (window "Test", frmTestMain): a log of what the
// program reports to it (TestMainLog), a "+" menu of printer probes (any named
// parameter read or written, the WLAN key console, a port probe, the message
// form), the delete of a stored template and the discard of pending input.
// Modeless; one instance, kept by the developer windows (DeveloperWindows.h).
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "service/DeveloperCommands.h"

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace service::ui {

class DeveloperTestWindow : public QWidget {
  Q_OBJECT
 public:
  // OpenCommands shows the WLAN key console (menu "ShowGFrmCommands").
  explicit DeveloperTestWindow(std::function<void()> openCommands, QWidget* parent = nullptr);
  ~DeveloperTestWindow() override;

  // In debug mode: the line behind its time stamp; a log of more than 1000
  // lines is emptied first. Outside debug mode nothing is shown.
  void AddLog(const QString& text);

  void btnMoreClick();
  void mitemCmd_StrKey_GetClick();
  void mitemCmd_StrKey_SetClick();
  void mitemCmd_ShowGFrmCommandsClick();
  void mitemMsgBoxClick();
  void mitemOpenPortTestClick();
  void btnTmp_DelCurClick();
  // A second after the delete: its reply dropped, the port closed.
  void tmrLabelDeleteTimer();
  void btnReadDataEOF_1Click();

  QPushButton* btnMore;
  QMenu* PMenuMore;
  QAction *mitemCmds, *mitemCmd_StrKey_Get, *mitemCmd_StrKey_Set, *mitemCmd_ShowGFrmCommands, *mitemFrmByte2Str,
      *mitemMsgBox, *mitemOpenPortTest;
  QTabWidget *pagecA, *pagecTool;
  QPlainTextEdit* mmoLog;
  QLineEdit* edtTmp;
  QPushButton *btnTmp_DelCur, *btnReadDataEOF_1;
  QTimer* tmrLabelDelete;
  // The label delete waiting for its reply, which holds the port until then.
  std::optional<PendingLabelDelete> labelDelete_;

 private:
  void BuildMenu();
  QWidget* BuildLogPages();
  QWidget* BuildToolPages();
  // The typed key, or nothing (a refused key is told).
  std::optional<QByteArray> AskKey();

  std::function<void()> openCommands_;
  int logLines_ = 0;
};

}  // namespace service::ui
