/*
 * Builds and runs a modal console that sends the current page's command text to the port, once or
 * repeatedly, and shows the reply bytes. Page text becomes bytes before the port is touched; the
 * job object then runs the exchange and its follow-up updates the controls. A single send opens
 * and closes the port itself, while repeating holds it open and alternates between a timer tick
 * and the follow-up that restarts the timer. The repeating and stopping flags, with the job's busy
 * state, decide which buttons work and whether the dialog may close. FormShow has to run before
 * the dialog is shown, because it supplies the captions.
 */
#include "service/ui/CommandTestDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/Checksums.h"
#include "core/CodePages.h"
#include "core/CurrentLanguage.h"
#include "core/HexText.h"
#include "core/LanguageTexts.h"
#include "core/ui/LanguageWidgets.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/AppPaths.h"
#include "printer_io/CurrentPort.h"
#include "service/ConsoleText.h"

namespace service::ui {

namespace {

// Its captions, by component name and language key, set each time it shows.
const std::pair<const char*, const char*> kCaptions[] = {
    {"btnLoadFile", "FormCommandTest_btnLoadFilee"},    {"lblReadData", "FormCommandTest_lblReadData"},
    {"btnReadData", "FormCommandTest_btnReadData"},     {"gpbDataType", "FormCommandTest_gpbDataType"},
    {"rdoChar", "FormCommandTest_rdoChar"},             {"rdoHex", "FormCommandTest_rdoHex"},
    {"chkRecycle", "FormCommandTest_chkRecycle"},       {"lblRecycleTimes", "FormCommandTest_lblRecycleTimes"},
    {"lblRecycleTerTime", "FormCommandTest_lblRecycleTerTime"},
    {"chkSendAndRead", "FormCommandTest_chkSendAndRead"}, {"lblReadDataLen", "FormCommandTest_lblReadDataLen"},
    {"btnClearCurTab", "FormCommandTest_btnClearCurTab"}, {"btnClearAllTab", "FormCommandTest_btnClearAllTab"},
    {"btnClose", "FormRTC_btnClose"},                   {"btnSend", "FormCommandTest_btnSend1"},
};

// The cast picks the property to set: push buttons, check boxes and radio buttons all match
// QAbstractButton, and a group box takes a title instead of a text. A widget of another kind is
// left as it is.
void SetCaption(QWidget* widget, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
}

// The page holds ANSI text: a character's code is its byte in the ANSI code
// page, so both directions go through those bytes and Send gets them back.
QString AnsiCharsToHex(const QString& text) { return core::BytesToHexSpacedT(core::AnsiTextToBytes(text)); }

// Hexadecimal pieces back to characters, one byte per piece.
QString HexPiecesToAnsiChars(const QString& text) {
  // Only the space separates pieces, and a run of spaces yields no empty piece. "41 42" gives the
  // bytes 0x41 and 0x42, which code page 1252 shows as "AB". The mask keeps the low byte, so a
  // value of 0x141 becomes 0x41.
  QByteArray bytes;
  for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts))
    bytes += static_cast<char>(core::HexTextToInt(piece) & 0xFF);
  return core::BytesToAnsiText(bytes);
}

}  // namespace

CommandTestDialog::CommandTestDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("T_frmCommandTest"));
  setModal(true);
  // The widgets must exist before they are connected. This order also means that checking rdoHex
  // while building does not run CommandChange.
  BuildComponents();
  ConnectHandlers();
  lblSendTip->hide();
}

// The follow-ups capture this dialog, so a running exchange has to end here, while the members and
// child widgets still exist. The timer stops first so that it does not start another exchange.
CommandTestDialog::~CommandTestDialog() {
  timSend->stop();
  jobs_.WaitAndClose();
}

// The object names given here are the keys by which FormShow finds the widgets for their captions,
// so a renamed widget needs the same change in kCaptions.
void CommandTestDialog::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  tabCommandPages = core::Named<QTabWidget>("tabCommandPages", this);
  AddCommandPages(tabCommandPages, [this](int i, QWidget* page) {
    RE[i] = new QPlainTextEdit(page);
    RE[i]->setObjectName(QStringLiteral("RE%1").arg(i + 1));
    (new QVBoxLayout(page))->addWidget(RE[i]);
  });
  column->addWidget(tabCommandPages, 1);
  gpbDataType = core::Named<QGroupBox>("gpbDataType", this);
  rdoChar = core::Named<QRadioButton>("rdoChar", gpbDataType);
  rdoHex = core::Named<QRadioButton>("rdoHex", gpbDataType);
  rdoHex->setChecked(true);
  auto* types = new QHBoxLayout(gpbDataType);
  types->addWidget(rdoChar);
  types->addWidget(rdoHex);
  column->addWidget(gpbDataType);

  chkRecycle = core::Named<QCheckBox>("chkRecycle", this);
  txtSleepTime = core::Named<QLineEdit>("txtSleepTime", this);
  txtSleepTime->setText(QStringLiteral("1000"));
  lblRecycleTimes = core::Named<QLabel>("lblRecycleTimes", this);
  chkSendAndRead = core::Named<QCheckBox>("chkSendAndRead", this);
  txtReadLen = core::Named<QLineEdit>("txtReadLen", this);
  txtReadLen->setText(QString::number(kMaxReadLength));
  btnLoadFile = core::Named<QPushButton>("btnLoadFile", this);
  txtLoadFileName = core::Named<QLineEdit>("txtLoadFileName", this);
  txtLoadFileName->setReadOnly(true);
  btnSend = core::Named<QPushButton>("btnSend", this);
  lblSendTip = core::Named<QLabel>("lblSendTip", this);
  btnReadData = core::Named<QPushButton>("btnReadData", this);
  btnClearCurTab = core::Named<QPushButton>("btnClearCurTab", this);
  btnClearAllTab = core::Named<QPushButton>("btnClearAllTab", this);
  btnClose = core::Named<QPushButton>("btnClose", this);
  // The labels created inside these rows need no member: the dialog owns them and FormShow reaches
  // them by name.
  const QList<QList<QWidget*>> lines = {
      {chkRecycle, core::Named<QLabel>("lblRecycleTerTime", this), txtSleepTime, lblRecycleTimes},
      {chkSendAndRead, core::Named<QLabel>("lblReadDataLen", this), txtReadLen},
      {btnLoadFile, txtLoadFileName},
      {btnSend, lblSendTip, btnReadData, btnClearCurTab, btnClearAllTab, btnClose},
  };
  for (const QList<QWidget*>& widgets : lines) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets) line->addWidget(widget);
    line->addStretch();
    column->addLayout(line);
  }
  column->addWidget(core::Named<QLabel>("lblReadData", this));
  txtReadData = core::Named<QPlainTextEdit>("txtReadData", this);
  txtReadData->setReadOnly(true);
  column->addWidget(txtReadData, 1);
  // This interval is just a starting value; StartRepeating replaces it with the one the user
  // entered.
  timSend = ConsoleTimer("timSend", kMinRepeatIntervalMs, this);
  timHintTip = ConsoleTimer("timHintTip", kSendTipMs, this);
}

void CommandTestDialog::ConnectHandlers() {
  connect(btnSend, &QPushButton::clicked, this, &CommandTestDialog::btnSendClick);
  connect(timSend, &QTimer::timeout, this, &CommandTestDialog::timSendTimer);
  connect(timHintTip, &QTimer::timeout, lblSendTip, &QLabel::hide);
  connect(btnReadData, &QPushButton::clicked, this, &CommandTestDialog::btnReadDataClick);
  connect(btnLoadFile, &QPushButton::clicked, this, &CommandTestDialog::btnLoadFileClick);
  connect(btnClearCurTab, &QPushButton::clicked, this, [this] { btnClearCurTabClick(); });
  connect(btnClearAllTab, &QPushButton::clicked, this, [this] { btnClearAllTabClick(); });
  connect(btnClose, &QPushButton::clicked, this, &CommandTestDialog::btnCloseClick);
  // Changing the choice toggles both radio buttons, one off and one on. Testing for on makes each
  // change convert the page once.
  connect(rdoChar, &QRadioButton::toggled, this, [this](bool on) { if (on) CommandChange(false); });
  connect(rdoHex, &QRadioButton::toggled, this, [this](bool on) { if (on) CommandChange(true); });
  connect(&jobs_.Runner(), &PortJobRunner::BusyChanged, this, &CommandTestDialog::FollowBusy);
}

void CommandTestDialog::FormShow() {
  setWindowTitle(core::LangCurrentText("FormCommandTest_Caption"));
  for (const auto& [name, key] : kCaptions)
    if (auto* widget = findChild<QWidget*>(QLatin1String(name))) SetCaption(widget, core::LangCurrentText(key));
  // Kept because the Send button switches between these two texts as repeating starts and stops,
  // and the third follows the number in the cycle label.
  send1_ = core::LangCurrentText("FormCommandTest_btnSend1");
  send2_ = core::LangCurrentText("FormCommandTest_btnSend2");
  recycleTimes_ = core::LangCurrentText("FormCommandTest_lblRecycleTimes");
  const QString icon = platform::paths::ProgramDir() + QStringLiteral("icon/icon16.ico");
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));
  core::ApplyLanguageFont(this);
  repeat_ = RepeatCycle();
}

// Idle, all three buttons work. During a single exchange none does. While repeating, Send stays
// enabled even in mid-exchange because it is then the Stop button, and Close stays enabled because
// closing stops the repeating. Code that changes repeating_ calls this itself, since the flag
// sends no signal.
void CommandTestDialog::FollowBusy() {
  btnSend->setEnabled(!jobs_.Busy() || repeating_);
  btnReadData->setEnabled(!jobs_.Busy() && !repeating_);
  btnClose->setEnabled(!SingleExchangeRunning());
}

// Converts the current page in place. Surrounding white space is dropped first, and a page with
// nothing else is left untouched.
void CommandTestDialog::CommandChange(bool toHex) {
  QPlainTextEdit* edit = CurrentEdit();
  const QString text = PageText(edit).trimmed();
  if (text.isEmpty()) return;
  SetPageText(edit, toHex ? AnsiCharsToHex(text) : HexPiecesToAnsiChars(text));
}

// The same button starts and stops, so the repeating case is handled before the busy test;
// otherwise Stop would be ignored during an exchange. The read length must be acceptable even when
// no reply is wanted.
void CommandTestDialog::btnSendClick() {
  if (repeating_) {
    StopRepeating();
    return;
  }
  if (jobs_.Busy()) return;
  const ConsoleNumber length = ReadLengthOf(core::Language(), txtReadLen->text());
  if (!AcceptNumber(txtReadLen, length)) return;
  const QString text = PageText(CurrentEdit());
  // An empty page goes out as an empty write.
  const std::optional<QByteArray> bytes =
      rdoHex->isChecked() ? core::ParseHexCommandText(core::BytesToAnsiText(core::AnsiTextToBytes(text)))
                          : std::optional(core::AnsiTextToBytes(text));
  // Text that does not parse as hexadecimal ends here, before the port is opened or a stored value
  // changes.
  if (!bytes) {
    core::PresentNotice(core::HexCommandError(), core::NoticeTexts(core::Language()));
    return;
  }
  // Repeating sends these stored bytes on each tick, so editing the page meanwhile does not change
  // what goes out.
  sendBytes_ = *bytes;
  readLength_ = *length.value;
  if (chkRecycle->isChecked()) {
    StartRepeating();
    return;
  }
  const ExchangeOptions options{.openAndClose = true, .openStatusInText = true,
                                .replyLength = chkSendAndRead->isChecked() ? std::optional(readLength_) : std::nullopt,
                                .replyRead = ReplyRead::Once};
  jobs_.Exchange(sendBytes_, options, [this](const ExchangeOutcome& outcome) { AfterSend(outcome, true); });
}

// The interval is checked before the port is taken. The first write waits for the first tick, so
// with 1000 entered it comes about a second after the port is held. The cycle count is not reset
// here and runs on from an earlier repeat until the next FormShow.
void CommandTestDialog::StartRepeating() {
  const ConsoleNumber interval = RepeatIntervalOf(core::Language(), txtSleepTime->text());
  if (!AcceptNumber(txtSleepTime, interval)) return;
  timSend->setInterval(*interval.value);
  // repeating_ is set in the callback, not before it. Until then a busy job counts as a single
  // exchange, and the dialog refuses to close.
  jobs_.HoldPort({.statusInText = true}, [this] {
    repeating_ = true;
    btnSend->setText(send2_);
    timSend->start();
    FollowBusy();
  });
}

void CommandTestDialog::timSendTimer() {
  if (!repeating_ || stopping_ || jobs_.Busy()) return;
  // openAndClose is left out because the port is already held. The check box is read on each tick,
  // so reply reading can be switched on or off while repeating.
  const ExchangeOptions options{.replyLength = chkSendAndRead->isChecked() ? std::optional(readLength_) : std::nullopt,
                                .replyRead = ReplyRead::Once};
  jobs_.Exchange(sendBytes_, options, [this](const ExchangeOutcome& outcome) { AfterSend(outcome, false); });
}

// Follow-up of both kinds of send. A single one reports a failed write or a missing reply; a
// repeated one stays silent about both and goes on with the next tick.
void CommandTestDialog::AfterSend(const ExchangeOutcome& outcome, bool single) {
  if (!outcome.opened) return;
  if (single && !outcome.Written()) {
    ConsoleError(core::Language().errWriteData);
    return;
  }
  if (!single) {
    if (!repeating_) return;
    // Only a write that reached the port counts as a cycle; the one Stop came
    // during went out whole and counts too, but starts no other.
    if (repeat_.AfterWrite(outcome.Written()) != RepeatNext::PauseAndRetry)
      lblRecycleTimes->setText(QString::number(repeat_.Cycles()) + recycleTimes_);
    // Restarting after the exchange makes the interval a pause between exchanges: with 1000 ms and
    // an exchange of 300 ms, writes start about 1300 ms apart.
    if (!stopping_) timSend->start();
  } else {
    lblSendTip->show();
    timHintTip->start();
  }
  if (!outcome.reply.isEmpty()) AppendReply(txtReadData, outcome.reply);
  else if (single && chkSendAndRead->isChecked()) ConsoleError(core::Language().errReadData);
}

void CommandTestDialog::StopRepeating() {
  btnSend->setText(send1_);
  timSend->stop();
  // The exchange under way ends first; its reply is shown and its write counted.
  stopping_ = true;
  // AfterSend for the running exchange needs repeating_ still true, or it would return before
  // counting the write, and stopping_ true, or it would restart the timer. Both flags are
  // therefore cleared after this wait.
  jobs_.WaitAndClose();
  stopping_ = false;
  repeating_ = false;
  FollowBusy();
}

void CommandTestDialog::btnReadDataClick() {
  if (jobs_.Busy() || repeating_) return;
  // The job and its follow-up share this result through the pointer, so it lives until both are
  // done, and the job itself touches no widget. No reply, or an empty one, leaves the reply field
  // as it was.
  auto reply = std::make_shared<std::optional<QByteArray>>();
  jobs_.Runner().Start(
      [reply, n = readLength_] { *reply = ReadPendingReply(n, {.reportOpen = false, .timedReads = true}); },
      [this, reply] {
        if (*reply && !(*reply)->isEmpty()) AppendReply(txtReadData, **reply);
      });
}

void CommandTestDialog::btnLoadFileClick() {
  QString path;
  const std::optional<QByteArray> file = ChooseFileForPage(&path);
  // Without a file the page and the shown file name both stay unchanged.
  if (!file) return;
  txtLoadFileName->setText(path);
  SetPageText(CurrentEdit(), rdoHex->isChecked() ? core::BytesToHexSpacedT(*file) : core::BytesToAnsiText(*file));
}

void CommandTestDialog::btnCloseClick() { reject(); }

// The Close button, the Esc key and the window's own close button all come through here, so the
// same conditions hold for each.
void CommandTestDialog::reject() {
  // A single send or read ends first, so what it found is told in the dialog.
  if (SingleExchangeRunning()) return;
  // Stopping waits for the running exchange and closes the held port before the dialog is
  // dismissed.
  if (repeating_) StopRepeating();
  QDialog::reject();
}

}  // namespace service::ui
