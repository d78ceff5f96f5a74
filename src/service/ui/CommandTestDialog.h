#pragma once
// The separate, simpler command console (T_frmCommandTest), opened from the
// console page: five pages sent in the ANSI code page, one text/hexadecimal
// choice for all of them (hexadecimal at start), repeating without a limit or
// reconnect, and its own captions. Modal; its port exchanges run on its job
// thread like the page's.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "printer_io/Connection.h"
#include "service/ConsoleExchange.h"
#include "service/ConsoleRepeat.h"
#include "service/PortJobRunner.h"
#include "service/ui/ConsoleWidgets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace service::ui {

class CommandTestDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CommandTestDialog(QWidget* parent = nullptr);
  ~CommandTestDialog() override;

  // Captions of the current language, the window icon, the cycle count back to 0.
  void FormShow();
  bool Repeating() const { return repeating_; }
  PortJobRunner& Jobs() { return jobs_; }
  int CycleCount() const { return repeat_.Cycles(); }

  void btnSendClick();
  void timSendTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void btnClearCurTabClick();
  void btnClearAllTabClick();
  void CommandChange(bool toHex);
  void btnCloseClick();

  QTabWidget* tabCommandPages;
  PageEdits RE{};
  QGroupBox* gpbDataType;
  QRadioButton *rdoChar, *rdoHex;
  QPushButton *btnSend, *btnReadData, *btnLoadFile, *btnClearCurTab, *btnClearAllTab, *btnClose;
  QCheckBox *chkRecycle, *chkSendAndRead;
  QLineEdit *txtSleepTime, *txtReadLen, *txtLoadFileName;
  QPlainTextEdit* txtReadData;
  QLabel *lblSendTip, *lblRecycleTimes;
  QTimer *timSend, *timHintTip;

 protected:
  void reject() override;

 private:
  void BuildComponents();
  void ConnectHandlers();
  QPlainTextEdit* CurrentEdit() const;
  void StartRepeating();
  void StopRepeating();
  void AfterSend(const ExchangeOutcome& outcome, bool single);
  void FollowBusy();

  // The port a repeating send holds from its start to its end.
  std::optional<printer::Connection> repeatPort_;
  PortJobRunner jobs_;
  QByteArray sendBytes_;
  int readLength_ = 0;  // the reply length of the last Send; 0 before any
  RepeatCycle repeat_;  // no limit, no reconnect
  bool repeating_ = false;
  QString send1_, send2_, recycleTimes_;
};

}  // namespace service::ui
