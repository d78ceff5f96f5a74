#pragma once
// The raw command console (content of the main window's "pnlCT"): five pages
// of command text, each sent as text in one of six encodings or as typed
// hexadecimal, once or repeatedly, with the printer's reply bytes shown in
// hexadecimal. What the user enters goes to the port unchanged, past both
// parameter protocols. The port exchanges run on the console's job thread, so
// the window keeps answering; while one runs or the console repeats, Busy()
// holds and BusyChanged tells the window to keep its other printer controls
// away from the port.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "service/ConsolePortJobs.h"
#include "service/ConsoleRepeat.h"
#include "service/ConsoleText.h"
#include "service/ui/ConsoleWidgets.h"

class QAbstractButton;
class QComboBox;
class QRadioButton;

namespace service::ui {

// The timers of the console that its window keeps for it ("timSend",
// "timHintTip"); the console makes those it is not given.
struct ConsoleTimers {
  QTimer* send = nullptr;
  QTimer* hint = nullptr;
};

class CommandConsolePage : public QWidget, public ConsoleControls {
  Q_OBJECT
 public:
  explicit CommandConsolePage(QWidget* parent = nullptr, ConsoleTimers timers = {});
  ~CommandConsolePage() override;

  // The current language's texts the console keeps, and the encoding list.
  void ApplyLanguage();
  // The encoding list and the DPL buttons for the model just applied.
  void ApplyModel();
  // The window goes: repeating stops, a running exchange ends and the port closes.
  void Release();

  bool Busy() const { return jobs_.Busy() || repeating_; }
  bool Repeating() const { return repeating_; }
  PortJobRunner& Jobs() { return jobs_.Runner(); }
  int CycleCount() const { return repeat_.Cycles(); }

  // --- handlers ---
  void tabCommandPagesChange();
  void btnSendClick();
  void timSendTimer();
  void timHintTipTimer();
  // The pause after a failed repeated write is over: reconnect when asked, go on.
  void timReconnectTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void txtSleepTimeExit();
  void CodeClick(QAbstractButton* sender);
  void SetConrolCode(QAbstractButton* sender);
  // A page's text/hexadecimal radio was chosen: the page's text converted in place.
  void CommandChange(int page, bool toHex);
  void chkRecycleClick();
  // Opens the separate console dialog.
  void btnCCClick();
  // The DPL buttons shown for the model and the language in force.
  void ShowControlCharButtons();

  // --- components ---
  // Besides the shared controls (ConsoleControls):
  std::array<QRadioButton*, kCommandPages> textRadios{}, hexRadios{};
  QComboBox* cmbFileLoadMethod;
  QPushButton* btnCC;
  QCheckBox* chkReconnectAfterDct;
  QLineEdit* Edit3;
  QPushButton *btnSOH, *btnSTX, *btnCR, *btnESC, *btnCountBy, *btnStandard, *btnAlternate, *btnAlternate2;
  QTimer* timReconnect;

 signals:
  void BusyChanged(bool busy);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Snapshot {
    QString text;  // CR LF line breaks
    bool hexMode = false;
  };

  QWidget* BuildPages();
  QWidget* BuildSendRows();
  QWidget* BuildDplButtons();
  void ConnectHandlers();
  void FillEncodings();
  ConsoleEncoding Encoding() const;
  QString ControlCharOfButton(QAbstractButton* sender) const;

  void SendOnce();
  void StartRepeating();
  void AfterSingleSend(const ExchangeOutcome& outcome, bool readReply);
  void AfterRepeatedSend(const ExchangeOutcome& outcome);
  void ShowCycles();
  void StopRepeating();
  void FinishRepeating();
  std::optional<int> ReplyLength() const;
  void FollowBusy();

  // The exchanges, and the port a repeating send holds from its start to its end.
  ConsolePortJobs jobs_;
  Snapshot snapshot_;
  QByteArray sendBytes_;
  int readLength_ = kMaxReadLength;
  RepeatCycle repeat_;
  bool repeating_ = false;
  bool stopRequested_ = false;
  bool busyShown_ = false;
  QString send1_, send2_, recycleTimes_;
};

}  // namespace service::ui
