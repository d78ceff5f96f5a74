#pragma once
// The separate, simpler command console (T_frmCommandTest), opened from the
// console page: five pages sent in the ANSI code page, one text/hexadecimal
// choice for all of them (hexadecimal at start), repeating without a limit or
// reconnect, and its own captions. Modal; its port exchanges run on its job
// thread like the page's, and a single send or read keeps it open until it ends.
#include <QByteArray>
#include <QDialog>
#include <QString>

#include "service/ConsolePortJobs.h"
#include "service/ConsoleRepeat.h"
#include "service/ui/ConsoleWidgets.h"

class QGroupBox;
class QRadioButton;

namespace service::ui {

class CommandTestDialog : public QDialog, public ConsoleControls {
  Q_OBJECT
 public:
  explicit CommandTestDialog(QWidget* parent = nullptr);
  ~CommandTestDialog() override;

  // Captions of the current language, the window icon, the cycle count back to 0.
  void FormShow();
  bool Repeating() const { return repeating_; }
  PortJobRunner& Jobs() { return jobs_.Runner(); }
  int CycleCount() const { return repeat_.Cycles(); }

  void btnSendClick();
  void timSendTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void CommandChange(bool toHex);
  void btnCloseClick();

  // Besides the shared controls (ConsoleControls):
  QGroupBox* gpbDataType;
  QRadioButton *rdoChar, *rdoHex;
  QPushButton* btnClose;

 protected:
  void reject() override;

 private:
  void BuildComponents();
  void ConnectHandlers();
  void StartRepeating();
  void StopRepeating();
  void AfterSend(const ExchangeOutcome& outcome, bool single);
  void FollowBusy();
  // A send or read that is not part of repeating is under way.
  bool SingleExchangeRunning() const { return jobs_.Busy() && !repeating_; }

  // The exchanges, and the port a repeating send holds from its start to its end.
  ConsolePortJobs jobs_;
  QByteArray sendBytes_;
  int readLength_ = 0;  // the reply length of the last Send; 0 before any
  RepeatCycle repeat_;  // no limit, no reconnect
  bool repeating_ = false;
  bool stopping_ = false;  // Stop waits for the exchange under way
  QString send1_, send2_, recycleTimes_;
};

}  // namespace service::ui
