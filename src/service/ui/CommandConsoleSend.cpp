// The console's sending: once, repeated on its timer, reading without a send,
// and loading a file into a page. Every port exchange runs on the job thread;
// what it found is shown back on the GUI thread.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "core/CurrentLanguage.h"
#include "core/Checksums.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/CommandTestDialog.h"

namespace service::ui {

void CommandConsolePage::FollowBusy() {
  const bool busy = Busy();
  btnSend->setEnabled(!(jobs_.Busy() && !repeating_) && !stopRequested_);
  for (QPushButton* button : {btnReadData, btnStandard, btnAlternate, btnAlternate2, btnCC}) button->setEnabled(!busy);
  if (busy == busyShown_) return;
  busyShown_ = busy;
  emit BusyChanged(busy);
}

std::optional<int> CommandConsolePage::ReplyLength() const {
  return chkSendAndRead->isChecked() ? std::optional(readLength_) : std::nullopt;
}

void CommandConsolePage::btnSendClick() {
  if (repeating_) {
    StopRepeating();
    return;
  }
  if (jobs_.Busy()) return;
  tabCommandPagesChange();
  if (snapshot_.text.isEmpty()) return;
  const ConsoleNumber length = ReadLengthOf(core::Language(), txtReadLen->text());
  if (!AcceptNumber(txtReadLen, length)) return;
  // Parsed before the port opens, so a text that does not parse leaves no port open.
  const std::optional<QByteArray> bytes = ConsoleSendBytes(snapshot_.text, snapshot_.hexMode, Encoding());
  if (!bytes) {
    core::PresentNotice(core::HexCommandError(), core::NoticeTexts(core::Language()));
    return;
  }
  sendBytes_ = *bytes;
  readLength_ = *length.value;
  repeat_ = RepeatCycle();
  if (chkRecycle->isChecked()) StartRepeating();
  else SendOnce();
}

void CommandConsolePage::SendOnce() {
  const ExchangeOptions options{.openAndClose = true, .replyLength = ReplyLength()};
  jobs_.Exchange(sendBytes_, options, [this, read = options.replyLength.has_value()](const ExchangeOutcome& outcome) {
    AfterSingleSend(outcome, read);
  });
}

void CommandConsolePage::AfterSingleSend(const ExchangeOutcome& outcome, bool readReply) {
  if (!outcome.opened) return;
  if (!outcome.Written()) {
    ConsoleError(core::Language().errWriteData);
    return;
  }
  lblSendTip->show();
  timHintTip->start();
  txtSleepTime->setEnabled(false);
  if (!readReply) return;
  if (outcome.reply.isEmpty()) ConsoleError(core::Language().errReadData);
  else AppendReply(txtReadData, outcome.reply);
}

void CommandConsolePage::StartRepeating() {
  const ConsoleNumber interval = RepeatIntervalOf(core::Language(), txtSleepTime->text());
  const ConsoleNumber limit = CycleLimitOf(core::Language(), Edit3->text());
  if (!AcceptNumber(txtSleepTime, interval) || !AcceptNumber(Edit3, limit)) return;
  repeat_ = RepeatCycle(limit.value);
  timSend->setInterval(*interval.value);
  jobs_.HoldPort({}, [this] {
    // The port stays open while repeating; the first write comes with the first tick.
    repeating_ = true;
    btnSend->setText(send2_);
    txtSleepTime->setEnabled(true);
    timSend->start();
    FollowBusy();
  });
}

void CommandConsolePage::timSendTimer() {
  timSend->stop();
  if (!repeating_ || stopRequested_ || jobs_.Busy()) return;
  jobs_.Exchange(sendBytes_, {.replyLength = ReplyLength()},
                 [this](const ExchangeOutcome& outcome) { AfterRepeatedSend(outcome); });
}

void CommandConsolePage::AfterRepeatedSend(const ExchangeOutcome& outcome) {
  if (!outcome.reply.isEmpty()) AppendReply(txtReadData, outcome.reply);
  if (stopRequested_) {
    // The exchange Stop came during went out whole: it counts like any other.
    repeat_.AfterWrite(outcome.Written());
    ShowCycles();
    FinishRepeating();
    return;
  }
  // The limit counts as the edit shows it now; a text that is no whole number
  // keeps the last one.
  if (const ConsoleNumber limit = CycleLimitOf(core::Language(), Edit3->text()); limit.refusal.isEmpty())
    repeat_.SetLimit(limit.value);
  switch (repeat_.AfterWrite(outcome.Written())) {
    case RepeatNext::PauseAndRetry:
      // The printer may be restarting or gone: wait without holding the window.
      timReconnect->start(kFailedWritePauseMs);
      return;
    case RepeatNext::Stop:
      ShowCycles();
      btnSendClick();
      return;
    case RepeatNext::Continue:
      ShowCycles();
      timSend->start();
  }
}

void CommandConsolePage::ShowCycles() {
  chkRecycle->setText(CycleCaption(core::LangCurrentText("FormCommandTest_chkRecycle"), repeat_.Cycles(),
                                   core::LangCurrentText("FormCommandTest_lblRecycleTimes")));
}

void CommandConsolePage::timReconnectTimer() {
  timReconnect->stop();
  if (!repeating_ || stopRequested_) return;
  if (!chkReconnectAfterDct->isChecked()) {
    timSend->start();
    return;
  }
  jobs_.ReopenHeldPort([this](bool reopened) {
    if (stopRequested_) {
      FinishRepeating();
      return;
    }
    if (!reopened) {
      repeat_.ReopenFailed();
      lblRecycleTimes->setText(QString::number(repeat_.ReopenFailures()) + recycleTimes_);
    }
    timSend->start();
  });
}

void CommandConsolePage::StopRepeating() {
  btnSend->setText(send1_);
  timSend->stop();
  timReconnect->stop();
  if (jobs_.Busy()) {
    // The exchange under way ends first; its follow-up closes the port.
    stopRequested_ = true;
    FollowBusy();
    return;
  }
  FinishRepeating();
}

void CommandConsolePage::FinishRepeating() {
  jobs_.CloseHeldPort([this] {
    repeating_ = false;
    stopRequested_ = false;
    FollowBusy();
  });
}

void CommandConsolePage::Release() {
  const auto stopTimers = [this] {
    for (QTimer* timer : {timSend, timReconnect, timHintTip}) timer->stop();
  };
  stopTimers();
  // The exchange under way ends first; its follow-up may arm a timer again.
  jobs_.WaitAndClose();
  stopTimers();
  repeating_ = false;
  stopRequested_ = false;
}

void CommandConsolePage::btnReadDataClick() {
  if (Busy()) return;
  const ConsoleNumber length = ReadLengthOf(core::Language(), txtReadLen->text());
  if (!AcceptNumber(txtReadLen, length)) return;
  readLength_ = *length.value;
  auto reply = std::make_shared<std::optional<QByteArray>>();
  jobs_.Runner().Start([reply, n = readLength_] { *reply = ReadPendingReply(n, {}); }, [this, reply] {
    if (*reply && !(*reply)->isEmpty()) AppendReply(txtReadData, **reply);
  });
}

void CommandConsolePage::btnLoadFileClick() {
  QString path;
  const std::optional<QByteArray> file = ChooseFileForPage(&path);
  if (!file) return;
  const int page = CurrentPage();
  snapshot_.hexMode = hexRadios[page]->isChecked();
  txtLoadFileName->setText(path);
  SetPageText(RE[page], LoadedPageText(*file, snapshot_.hexMode, Encoding()));
}

void CommandConsolePage::btnCCClick() {
  if (Busy()) return;
  CommandTestDialog dialog(window());
  dialog.FormShow();
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
