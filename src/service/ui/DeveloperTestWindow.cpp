/*
 * Puts developer probes behind a menu and two tab groups, and keeps a time-stamped log. The key
 * probes connect to the current port first, ask for their input next and report the outcome in a
 * box, all within one call. Deleting a template is split in two: the click starts it and stores
 * the pending delete in labelDelete_, and the timer's slot finishes it later. The button, the
 * timer and labelDelete_ change together, so that one delete at most is pending. The destructor
 * finishes a delete that is still waiting.
 */
#include "service/ui/DeveloperTestWindow.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LocalTime.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "service/DeveloperCommands.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

constexpr int kWindowWidth = 180;
// The limit is tested before a line is added, so the log can reach 1001 lines; the next call
// empties it and starts again at 1.
constexpr int kMaxLogLines = 1000;
constexpr int kMenuDropPx = 10;
constexpr int kDeveloperMsgHeight = 113;
constexpr int kDeveloperMsgWidth = 396;

// The caption is what the menu shows, the object name is what the action can be found by. The
// parent owns the action, so nobody deletes it by hand.
QAction* NamedAction(const char* name, const char* caption, QObject* parent) {
  auto* action = new QAction(QLatin1String(caption), parent);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

DeveloperTestWindow::DeveloperTestWindow(std::function<void()> openCommands, QWidget* parent)
    : QWidget(parent, Qt::Window), openCommands_(std::move(openCommands)) {
  setObjectName(QStringLiteral("frmTestMain"));
  setWindowTitle(QStringLiteral("Test"));
  btnMore = core::Named<QPushButton>("btnMore", this);
  btnMore->setText(QStringLiteral("+"));
  // The menu and both page builders create the controls that the connections below use, so they
  // have to run before those connect calls.
  BuildMenu();
  auto* column = new QVBoxLayout(this);
  column->addWidget(btnMore, 0, Qt::AlignLeft);
  column->addWidget(BuildLogPages(), 1);
  column->addWidget(BuildToolPages());
  tmrLabelDelete = new QTimer(this);
  tmrLabelDelete->setObjectName(QStringLiteral("tmrLabelDelete"));
  // Single-shot, as each started delete is finished once; btnTmp_DelCurClick starts the timer
  // again for the next one.
  tmrLabelDelete->setSingleShot(true);
  tmrLabelDelete->setInterval(kLabelDeleteReplyMs);
  connect(tmrLabelDelete, &QTimer::timeout, this, &DeveloperTestWindow::tmrLabelDeleteTimer);
  connect(btnMore, &QPushButton::clicked, this, &DeveloperTestWindow::btnMoreClick);
  connect(btnTmp_DelCur, &QPushButton::clicked, this, &DeveloperTestWindow::btnTmp_DelCurClick);
  connect(btnReadDataEOF_1, &QPushButton::clicked, this, &DeveloperTestWindow::btnReadDataEOF_1Click);
  // Only the width is set here; the height stays as it is.
  resize(kWindowWidth, height());
  if (core::EnvironmentDebugMode()) edtTmp->setText(QStringLiteral("Sample01.prn"));
}

DeveloperTestWindow::~DeveloperTestWindow() {
  // A delete still waiting for its reply closes the port now.
  if (tmrLabelDelete->isActive()) tmrLabelDeleteTimer();
}

// Creates the "+" menu with its nested command menu. The menus are children of the window or of
// each other, so they go with it.
void DeveloperTestWindow::BuildMenu() {
  PMenuMore = new QMenu(this);
  PMenuMore->setObjectName(QStringLiteral("PMenuMore"));
  mitemCmds = NamedAction("mitemCmds", "Commands", PMenuMore);
  auto* commands = new QMenu(PMenuMore);
  mitemCmd_StrKey_Get = NamedAction("mitemCmd_StrKey_Get", "StrKey_Get", commands);
  mitemCmd_StrKey_Set = NamedAction("mitemCmd_StrKey_Set", "StrKey_Set", commands);
  mitemCmd_ShowGFrmCommands = NamedAction("mitemCmd_ShowGFrmCommands", "ShowGFrmCommands", commands);
  commands->addActions({mitemCmd_StrKey_Get, mitemCmd_StrKey_Set, mitemCmd_ShowGFrmCommands});
  // An action that carries a menu opens it as a submenu, so mitemCmds needs no slot of its own.
  mitemCmds->setMenu(commands);
  mitemFrmByte2Str = NamedAction("mitemFrmByte2Str", "Byte2Str", PMenuMore);
  mitemMsgBox = NamedAction("mitemMsgBox", "MsgBox", PMenuMore);
  mitemOpenPortTest = NamedAction("mitemOpenPortTest", "OpenPortTest", PMenuMore);
  PMenuMore->addActions({mitemCmds, mitemFrmByte2Str, mitemMsgBox, mitemOpenPortTest});
  connect(mitemCmd_StrKey_Get, &QAction::triggered, this, &DeveloperTestWindow::mitemCmd_StrKey_GetClick);
  connect(mitemCmd_StrKey_Set, &QAction::triggered, this, &DeveloperTestWindow::mitemCmd_StrKey_SetClick);
  connect(mitemCmd_ShowGFrmCommands, &QAction::triggered, this,
          &DeveloperTestWindow::mitemCmd_ShowGFrmCommandsClick);
  connect(mitemMsgBox, &QAction::triggered, this, &DeveloperTestWindow::mitemMsgBoxClick);
  connect(mitemOpenPortTest, &QAction::triggered, this, &DeveloperTestWindow::mitemOpenPortTestClick);
}

// Creates the log page and the template page and returns their tab widget for the constructor to
// lay out. AddLog and the template delete depend on the controls made here.
QWidget* DeveloperTestWindow::BuildLogPages() {
  pagecA = core::Named<QTabWidget>("pagecA", this);
  auto* tabsA = core::Named<QWidget>("tabsA", pagecA);
  mmoLog = core::Named<QPlainTextEdit>("mmoLog", tabsA);
  // Long lines scroll sideways instead of wrapping, so each single-line entry takes one row.
  mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(tabsA))->addWidget(mmoLog);
  auto* tabsB = core::Named<QWidget>("tabsB", pagecA);
  edtTmp = core::Named<QLineEdit>("edtTmp", tabsB);
  btnTmp_DelCur = core::Named<QPushButton>("btnTmp_DelCur", tabsB);
  btnTmp_DelCur->setText(QStringLiteral("删除选定模板"));
  auto* template_ = new QVBoxLayout(tabsB);
  template_->addWidget(new QLabel(QStringLiteral("模板："), tabsB));
  template_->addWidget(edtTmp);
  template_->addWidget(btnTmp_DelCur);
  template_->addStretch();
  pagecA->addTab(tabsA, QStringLiteral("A"));
  pagecA->addTab(tabsB, QStringLiteral("B"));
  return pagecA;
}

QWidget* DeveloperTestWindow::BuildToolPages() {
  pagecTool = core::Named<QTabWidget>("pagecTool", this);
  auto* tabsToolA = core::Named<QWidget>("tabsToolA", pagecTool);
  auto* tabsToolB = core::Named<QWidget>("tabsToolB", pagecTool);
  btnReadDataEOF_1 = core::Named<QPushButton>("btnReadDataEOF_1", tabsToolB);
  btnReadDataEOF_1->setText(QStringLiteral("ReadDataEOF"));
  (new QVBoxLayout(tabsToolB))->addWidget(btnReadDataEOF_1);
  pagecTool->addTab(tabsToolA, QStringLiteral("A"));
  pagecTool->addTab(tabsToolB, QStringLiteral("B"));
  return pagecTool;
}

// Writes to mmoLog directly, so it has to run on the GUI thread; DeveloperWindows passes on lines
// from other threads accordingly.
void DeveloperTestWindow::AddLog(const QString& text) {
  if (!core::EnvironmentDebugMode()) return;
  // logLines_ counts calls, not rows: a text with line breaks inside counts as one.
  if (logLines_ > kMaxLogLines) {
    mmoLog->clear();
    logLines_ = 0;
  }
  mmoLog->appendPlainText(core::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + u':' + text);
  ++logLines_;
}

// Opens the menu 10 pixels below the mouse pointer, so a click at height 200 puts it at 210.
// popup() returns at once, and the chosen action arrives through its own signal.
void DeveloperTestWindow::btnMoreClick() { PMenuMore->popup(QCursor::pos() + QPoint(0, kMenuDropPx)); }

// A cancelled prompt and a refused key both return nothing, but only the refused key shows an
// error box. Callers can therefore simply stop on an empty result without a message of their own.
std::optional<QByteArray> DeveloperTestWindow::AskKey() {
  const std::optional<QString> typed = core::InputText(QStringLiteral("Please Input StrKey"), QStringLiteral("StrKey:"),
                                                       QStringLiteral("\"wlan_ssid\""));
  if (!typed) return std::nullopt;
  std::optional<QByteArray> key = TypedCommandKey(*typed);
  if (!key) platform::ShowError(core::Language().msgTitleError, QStringLiteral("Command Error!"));
  return key;
}

void DeveloperTestWindow::mitemCmd_StrKey_GetClick() {
  // Connecting comes before the prompt, so no key is asked for when the port does not open. The
  // connection object stays in scope until the function returns, across the prompt, the question
  // and the result box.
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  if (!port.IsOpen()) return;
  if (const std::optional<QByteArray> key = AskKey()) {
    // A key the printer leaves unanswered is said to be unread, not shown as an
    // empty value; a line that failed under it is said once, by its own report.
    printer::Session& session = printer::CurrentSession();
    // The value is itself optional: an answered empty text still counts as a value and is shown,
    // while an empty optional leads to the read error. The line's status is tested first, since a
    // failed line needs its own report.
    const printer::Reply<std::optional<QString>> reply = printer::AskValueAnswer(session, *key);
    if (reply.status.LineFailed())
      printer::ReportFailedQuestion(session, reply.status);
    else if (reply.value)
      core::ShowMsgFormSized(*reply.value, kDeveloperMsgHeight, kDeveloperMsgWidth);
    else
      platform::ShowError(core::Language().msgTitleError, core::Language().errReadData);
  }
}

// Works like the read probe, with a second prompt for the value. Cancelling either prompt sends
// nothing and shows no message.
void DeveloperTestWindow::mitemCmd_StrKey_SetClick() {
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  if (!port.IsOpen()) return;
  if (const std::optional<QByteArray> key = AskKey()) {
    const std::optional<QString> value =
        core::InputText(QStringLiteral("Please Input Value"), QStringLiteral("Value:"), QStringLiteral("WifiName"));
    // A result of 0 counts as sent, and any other result brings the write error. The second test
    // of value keeps a cancelled prompt out of the error branch.
    if (value && printer::SendSetVal3(*key, platform::ToAnsi(*value)) == 0)
      core::ShowMsgFormSized(QStringLiteral("Send Cmd Finished!"), kDeveloperMsgHeight, kDeveloperMsgWidth);
    else if (value)
      platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData);
  }
}

void DeveloperTestWindow::mitemCmd_ShowGFrmCommandsClick() {
  // Calling an empty std::function throws, so a window made without a callback ignores the menu
  // item.
  if (openCommands_) openCommands_();
}

void DeveloperTestWindow::mitemMsgBoxClick() { core::ShowMsgForm(QStringLiteral("hello...")); }

void DeveloperTestWindow::mitemOpenPortTestClick() {
  ProbeFixedPort(*catalog::SelectedProfile());
}

// First half of the template delete. If StartLabelDelete returns nothing, neither the button nor
// the timer changes, so the user can try again at once.
void DeveloperTestWindow::btnTmp_DelCurClick() {
  // An active timer means labelDelete_ still holds an unfinished delete, which a second start
  // would overwrite.
  if (tmrLabelDelete->isActive()) return;
  core::DialogPrompts prompts(ProgramNoticeTexts());
  labelDelete_ = StartLabelDelete(prompts, edtTmp->text());
  if (!labelDelete_) return;
  btnTmp_DelCur->setEnabled(false);
  tmrLabelDelete->start();
}

// Second half of the template delete, reached from the timer or straight from the destructor. That
// is why it stops the timer itself.
void DeveloperTestWindow::tmrLabelDeleteTimer() {
  tmrLabelDelete->stop();
  // The exchange empties the member before FinishLabelDelete runs, so a further call finds nothing
  // left and cannot finish the same delete twice.
  if (labelDelete_) FinishLabelDelete(*std::exchange(labelDelete_, std::nullopt));
  btnTmp_DelCur->setEnabled(true);
}

void DeveloperTestWindow::btnReadDataEOF_1Click() { DropPendingInput(); }

}  // namespace service::ui
