/*
 * Lets the user download an automatic template to the printer and list, print, delete or switch
 * the ones stored there. Each button handler opens the current port for its own duration; a
 * download instead hands its connection to run_, which calls AfterDownload() at the end. The
 * selected model's file facts decide which replies are awaited and which command forms are used.
 * The list widget shows the names, while nameList_ holds the copy that a new file is checked
 * against, and the two can differ after a download.
 */
#include "downloads/ui/AutoTemplateFrame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <limits>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ChosenFileNames.h"
#include "downloads/EmptyFile.h"
#include "downloads/FreeSpace.h"
#include "downloads/StorageCapacity.h"
#include "downloads/StoredFileLists.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "downloads/ui/FrameSupport.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/StoredPageSupport.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace downloads {

namespace {

constexpr int kSwitchAnswerMs = 2000;
constexpr int kDeleteAnswerMs = 2000;
constexpr int kDownloadAcceptMs = 5000;

// The selected model's automatic-template facts.
catalog::FileFacts Auto() { return catalog::SelectedProfile()->Files(); }

QString Text(const char* key) { return DownloadText(QLatin1String(key)); }

}  // namespace

AutoTemplateFrame::AutoTemplateFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraDownAutoTempFile"));
  auto* column = new QVBoxLayout(this);
  BuildDownloadGroup(column);
  BuildTemplateList(column);
  // Needs the button, label and bar built above, and must exist before InitLanguage(), which sets
  // its idle caption.
  run_ = new DownloadButtonRun(btnDLFile, Label9, ProgressBar2, this);
  InitLanguage();
  // Possible only after InitLanguage(), which fills the box.
  cmbFileType->setCurrentIndex(2);  // auto templates, fixed
  cmbFileType->setEnabled(false);
  cmbPPL->setCurrentIndex(0);
  UpdateCloseSwitchButton();
}

void AutoTemplateFrame::BuildDownloadGroup(QVBoxLayout* column) {
  gpbDLFiles = core::Named<QGroupBox>("gpbDLFiles", this);
  auto* group = new QGridLayout(gpbDLFiles);
  lblDFUType = core::Named<QLabel>("lblDFUType", gpbDLFiles);
  cmbFileType = core::Named<QComboBox>("cmbFileType", gpbDLFiles);
  lblPPL_File = core::Named<QLabel>("lblPPL_File", gpbDLFiles);
  cmbPPL = core::Named<QComboBox>("cmbPPL", gpbDLFiles);
  cmbPPL->addItems({QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  lblPPL_File->hide();
  cmbPPL->hide();
  lblSelectFile = core::Named<QLabel>("lblSelectFile", gpbDLFiles);
  txtFilePath = core::Named<QLineEdit>("txtFilePath", gpbDLFiles);
  txtFilePath->setReadOnly(true);  // set by the chooser, after its checks
  Button7 = core::Named<QPushButton>("Button7", gpbDLFiles);
  Button7->setText(QStringLiteral("..."));
  btnDLFile = core::Named<QPushButton>("btnDLFile", gpbDLFiles);
  Label9 = core::Named<QLabel>("Label9", gpbDLFiles);
  ProgressBar2 = core::Named<QProgressBar>("ProgressBar2", gpbDLFiles);
  group->addWidget(lblDFUType, 0, 0);
  group->addWidget(cmbFileType, 0, 1);
  group->addWidget(lblSelectFile, 1, 0);
  group->addWidget(txtFilePath, 1, 1);
  group->addWidget(Button7, 1, 2);
  group->addWidget(btnDLFile, 2, 0);
  group->addWidget(Label9, 2, 1);
  group->addWidget(ProgressBar2, 3, 0, 1, 3);
  column->addWidget(gpbDLFiles);
  connect(Button7, &QPushButton::clicked, this, &AutoTemplateFrame::Button7Click);
  connect(btnDLFile, &QPushButton::clicked, this, &AutoTemplateFrame::btnDLFileClick);
}

void AutoTemplateFrame::BuildTemplateList(QVBoxLayout* column) {
  lblAutoTmp = core::Named<QLabel>("lblAutoTmp", this);
  column->addWidget(lblAutoTmp);
  auto* row = new QHBoxLayout;
  lsbAutoTmp = core::Named<QListWidget>("lsbAutoTmp", this);
  row->addWidget(lsbAutoTmp, 1);
  auto* buttons = new QVBoxLayout;
  btnGetAutoTmp = core::Named<QPushButton>("btnGetAutoTmp", this);
  btnPrintAutoTmp = core::Named<QPushButton>("btnPrintAutoTmp", this);
  btnDeleteAutoTmp = core::Named<QPushButton>("btnDeleteAutoTmp", this);
  btnDelAllTmp = core::Named<QPushButton>("btnDelAllTmp", this);
  btnSwitchAutoform = core::Named<QPushButton>("btnSwitchAutoform", this);
  btnCloseSwitchAutoform = core::Named<QPushButton>("btnCloseSwitchAutoform", this);
  for (QPushButton* b : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnDelAllTmp, btnSwitchAutoform,
                         btnCloseSwitchAutoform})
    buttons->addWidget(b);
  buttons->addStretch();
  row->addLayout(buttons);
  column->addLayout(row, 1);
  connect(btnGetAutoTmp, &QPushButton::clicked, this, &AutoTemplateFrame::btnGetAutoTmpClick);
  connect(btnPrintAutoTmp, &QPushButton::clicked, this, &AutoTemplateFrame::btnPrintAutoTmpClick);
  connect(btnDeleteAutoTmp, &QPushButton::clicked, this, &AutoTemplateFrame::btnDeleteAutoTmpClick);
  connect(btnDelAllTmp, &QPushButton::clicked, this, &AutoTemplateFrame::btnDelAllTmpClick);
  connect(btnSwitchAutoform, &QPushButton::clicked, this, &AutoTemplateFrame::btnSwitchAutoformClick);
  connect(btnCloseSwitchAutoform, &QPushButton::clicked, this, &AutoTemplateFrame::btnCloseSwitchAutoformClick);
}

void AutoTemplateFrame::InitLanguage() {
  // SwitchAutoLabelMode() tells the state by comparing the button's text with these two captions,
  // so they must match what the button is given.
  captionWhileOn_ = Text("btnSwitchAutoform2");
  captionWhileOff_ = Text("btnSwitchAutoform1");
  gpbDLFiles->setTitle(Text("gpbDLFiles"));
  lblDFUType->setText(Text("lblDFUType"));
  lblSelectFile->setText(Text("lblSelectFile"));
  run_->SetIdleCaption(Text("msgDL"));
  lblAutoTmp->setText(Text("cmbFileType_3"));
  btnGetAutoTmp->setText(Text("btnGetAutoTmp"));
  btnPrintAutoTmp->setText(Text("btnPrintAutoTmp"));
  btnDeleteAutoTmp->setText(Text("btnDeleteAutoTmp"));
  btnSwitchAutoform->setText(Text("btnSwitchAutoform"));
  btnDelAllTmp->setText(Text("btnDelAllTmp"));
  btnCloseSwitchAutoform->setText(Text("btnSwitchAutoform2"));
  // Clearing the box loses its selection, so the index is saved and restored around the refill. On
  // the first call the box is empty and reports -1, which becomes 0; later calls keep 2.
  const int type = std::max(0, cmbFileType->currentIndex());
  cmbFileType->clear();
  cmbFileType->addItems({Text("cmbFileType_1"), Text("cmbFileType_2"), Text("cmbFileType_3")});
  cmbFileType->setCurrentIndex(type);
}

void AutoTemplateFrame::UpdateCloseSwitchButton() {
  btnCloseSwitchAutoform->setVisible(Auto().autoCloseSwitch);
}

void AutoTemplateFrame::Release() {
  if (run_->Running()) run_->Cancel();
}

// A caller that already holds the port passes openPort as false. With emptyClears false, an empty
// reply leaves the names on screen as they were.
void AutoTemplateFrame::ListAutoTemplates(bool openPort, bool emptyClears) {
  // Declared outside the test so that the connection lasts until the method returns, over both the
  // list and the switch reading.
  std::optional<printer::Connection> port;
  if (openPort && !port.emplace(printer::ConnectCurrentPort()).IsOpen()) return;
  // Bytes left over from an earlier command would otherwise be read as part of the list.
  printer::DrainPortInput();
  const ListRead<QString> reply = ReadTextListReply(printer::CmdName_autoform);
  // Only an empty reply without a problem stops here; an empty one with a problem goes on to clear
  // the list and report it.
  if (reply.items.isEmpty() && reply.problem == ListProblem::None && !emptyClears) return;
  // Names that arrived before a problem are still shown, and the message follows.
  ShowNames(ParseAutoformReply(reply.items, Auto().autoGetType1), false);
  if (reply.problem != ListProblem::None) return ShowListProblem(reply.problem);
  if (!Auto().autoSwitch1) ReadSwitchCaption();
}

void AutoTemplateFrame::ShowNames(const QStringList& names, bool keepNameList) {
  lsbAutoTmp->clear();
  lsbAutoTmp->addItems(names);
  // With keepNameList the widget changes alone, and the duplicate check goes on using the earlier
  // names.
  if (!keepNameList) nameList_ = names;
}

void AutoTemplateFrame::ReadSwitchCaption() {
  QString mode;
  printer::GetValText(printer::CmdName_autoform_switch, mode);
  // Anything but exactly "on", an empty value included, gives the caption for the off state.
  btnSwitchAutoform->setText(mode == QStringLiteral("on") ? captionWhileOn_ : captionWhileOff_);
}

void AutoTemplateFrame::btnGetAutoTmpClick() { ListAutoTemplates(true); }

void AutoTemplateFrame::btnPrintAutoTmpClick() {
  // The connection is a local held to the end of the handler, so it covers the print command
  // below.
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  const int row = SelectedRow(lsbAutoTmp);
  if (row < 0) return ShowSelectionHint("msgSM");
  const QString name = lsbAutoTmp->item(row)->text();
  if (!IsCommandSafeName(name)) return;
  printer::SendDoCmdArgValue(printer::CmdName_print, printer::CmdName_autoform, platform::ToAnsi(name));
}

// The return value and confirmed say different things. On a model without delete replies a sent
// command returns true with confirmed false, so the caller knows it went out but not whether the
// template is gone. answered stays true unless the wait for the reply changes it, so a refused
// name or a failed send does not count as silence.
bool AutoTemplateFrame::DeleteAutoTemplate(const QString& name, bool& confirmed, bool* answered) {
  confirmed = false;
  if (answered != nullptr) *answered = true;
  if (!IsCommandSafeName(name) ||
      printer::SendDoCmdArgValue(printer::CmdName_delete, printer::CmdName_autoform, platform::ToAnsi(name)) != 0)
    return false;
  // Waiting here on a model that sends no reply would only use up the answer time.
  if (!Auto().autoDeleteReply) return true;
  confirmed = AwaitOk(3, kDeleteAnswerMs, answered);
  return confirmed;
}

void AutoTemplateFrame::btnDeleteAutoTmpClick() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  const int row = SelectedRow(lsbAutoTmp);
  if (row < 0) return ShowSelectionHint("msgSM");
  const QString name = lsbAutoTmp->item(row)->text();
  bool confirmed = false;
  if (!DeleteAutoTemplate(name, confirmed))
    return platform::ShowError(Text("_MSG_Title_Error"), Text("FormDownloadFont_ErrIO"));
  if (!confirmed) return ListAutoTemplates(false, true);  // no confirmation: the printer's list tells
  // Widget and nameList_ are changed together, otherwise a later download of the same name could
  // be refused as a duplicate.
  RemoveRow(lsbAutoTmp, row);
  nameList_.removeOne(name);
}

void AutoTemplateFrame::btnDelAllTmpClick() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen() || lsbAutoTmp->count() == 0) return;
  // One unconfirmed delete is enough to turn this false and have the list read again at the end.
  bool allConfirmed = true;
  // Runs from the bottom up because confirmed rows are removed on the way: with rows 0 to 2,
  // removing row 2 leaves 0 and 1 where they were, while going down from the top would skip rows.
  for (int row = lsbAutoTmp->count() - 1; row >= 0; --row) {
    const QString name = lsbAutoTmp->item(row)->text();
    bool confirmed = false;
    bool answered = true;
    const bool sent = DeleteAutoTemplate(name, confirmed, &answered);
    allConfirmed = allConfirmed && confirmed;
    // A printer that stopped answering gets no more deletes: each would wait
    // its whole answer time. The list read below shows what it still holds.
    if ((!sent && IsCommandSafeName(name)) || !answered) break;
    // Also reached for a name that is not command-safe, for which nothing was sent: its row stays
    // and the loop goes on to the next one.
    if (!confirmed) continue;
    RemoveRow(lsbAutoTmp, row);
    nameList_.removeOne(name);
  }
  // The port is still held by this handler, so it is not opened again; an empty reply must clear
  // the rows here, since it means that nothing is left.
  if (!allConfirmed) ListAutoTemplates(false, true);
}

void AutoTemplateFrame::btnSwitchAutoformClick() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (port.IsOpen()) SwitchAutoLabelMode();
}

// The caller holds the open port. A row must be selected even for switching off, although only the
// form that sends a template name uses it.
void AutoTemplateFrame::SwitchAutoLabelMode() {
  const int row = SelectedRow(lsbAutoTmp);
  if (row < 0) return ShowSelectionHint("msgSM");
  // The caption flips only once the printer took the switch.
  if (btnSwitchAutoform->text() == captionWhileOn_) {
    if (printer::SendSetValLower(printer::CmdName_autoform_switch, QByteArrayLiteral("off")) == 0)
      btnSwitchAutoform->setText(captionWhileOff_);
    return;
  }
  // Where this is false the caption never turns to the on text here, so the next press sends the
  // switch-on command again instead of "off".
  const bool showOn = !Auto().autoSwitchClose;
  // These models take a plain "on" and count as switched once the send returns 0; the others are
  // sent the template's name and must also answer.
  if (!Auto().autoSwitchType1) {
    if (printer::SendSetValLower(printer::CmdName_autoform_switch, QByteArrayLiteral("on")) == 0 && showOn)
      btnSwitchAutoform->setText(captionWhileOn_);
    return;
  }
  const QString name = lsbAutoTmp->item(row)->text();
  // The order matters: an unsafe name is never sent, and the reply is awaited only after a send
  // that returned 0, so a failed send costs no two-second wait.
  const bool taken = IsCommandSafeName(name) &&
                     printer::SendSetValLower(printer::CmdName_autoform_switch, platform::ToAnsi(name)) == 0 &&
                     AwaitOk(2, kSwitchAnswerMs);
  if (!taken) return platform::ShowError(Text("_MSG_Title_Error"), Text("Lang_Word_AutoTempFileOpenFail"));
  if (showOn) btnSwitchAutoform->setText(captionWhileOn_);
  platform::ShowInfo(Text("_MSG_Title_Message"), Text("Lang_Word_AutoTempFileOpenSucc"));
}

void AutoTemplateFrame::btnCloseSwitchAutoformClick() {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  // Success needs both the send and the printer's reply; either one failing leads to the error box
  // below.
  if (printer::SendSetValLower(printer::CmdName_autoform_switch, QByteArrayLiteral("off")) == 0 &&
      AwaitOk(2, kSwitchAnswerMs))
    return platform::ShowInfo(Text("_MSG_Title_Message"), Text("Lang_Word_AutoTempFileCloseSucc"));
  platform::ShowError(Text("_MSG_Title_Error"), Text("Lang_Word_AutoTempFileCloseFail"));
}

void AutoTemplateFrame::Button7Click() {
  const QString filter = Auto().autoFilter1
                             ? QStringLiteral("FMT file (*.FMT);;prn file (*.prn);;all file (*.*)")
                             : QStringLiteral("*.prn");
  const QString path = platform::ChooseFile({platform::FileRequest::Kind::Open, {}, filter, {}, {}});
  // Leaving without a path keeps the file chosen earlier.
  if (path.isEmpty()) return;
  // Only the bare file name is checked, not its folder. A refused name leaves the path field
  // untouched, so the field never takes a name that failed this check.
  const std::optional<QString> refusal =
      ChosenNameRefusal(QFileInfo(path).fileName(), {kMaxAutoTemplateNameLength, false}, DefaultTexts());
  if (refusal) return platform::ShowError(Text("_MSG_Title_Error"), *refusal);
  txtFilePath->setText(path);
  core::Context().Get<TransferState>().DownloadFileName = QFileInfo(path).fileName();
}

void AutoTemplateFrame::btnDLFileClick() {
  // A press on the cancel caption only stops; it asks the printer nothing.
  if (run_->ShowsCancel()) return run_->Cancel();
  const QString path = txtFilePath->text();
  const QString fileName = QFileInfo(path).fileName();
  // Comes before the list is read, so a file refused here causes no traffic with the printer.
  if (const auto refusal = EmptyFileRefusal(path)) {
    core::PresentNotice(*refusal, DefaultTexts());
    return;
  }
  if (Auto().autoDownloadReplyOk && !path.isEmpty()) {
    // The printer's list as it is now: an empty one clears the names an
    // earlier printer, or an earlier read, left, which would refuse the file.
    ListAutoTemplates(true, true);
    // Case is ignored, so a stored FORM.PRN also refuses form.prn. The check compares with
    // nameList_, which the read above has just renewed if it succeeded.
    if (nameList_.contains(fileName, Qt::CaseInsensitive))
      return platform::ShowInfo(Text("_MSG_Title_Warn"),
                                Text("Lang_Word_AutoTempFileExistsD1").replace(QStringLiteral("%s"), fileName));
  }
  run_->ShowCancel();
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    run_->ShowIdle();
    return platform::ShowError(Text("_MSG_Title_Error"), Text("_Err_FileNotExist"));
  }
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  // The connection is moved, not copied: from here on its lifetime belongs to the download, and it
  // must not close when this handler returns.
  StartOnOpenPort(std::move(port), path);
}

// Takes over an open connection and gets as far as run_->Start() only if the line works, no other
// transfer is busy and the file fits the limit set here.
void AutoTemplateFrame::StartOnOpenPort(printer::Connection port, const QString& path) {
  TransferState& transfer = core::Context().Get<TransferState>();
  // A printer that tells its free space has a file larger than that refused
  // before anything is sent; one that does not leaves the limit open.
  core::DialogPrompts prompts(DefaultTexts());
  // A frame's pair of keys, whatever protocol the full window last found. A
  // line that failed under them is said once, and nothing is sent on it.
  printer::Status space;
  if (!ReadFreeSpace(transfer, DefaultTexts(), prompts, {}, FixedCapacityKeys(), &space)) {
    if (printer::ReportIfLineFailed(printer::CurrentSession(), space)) return run_->ShowIdle();
    // The largest 32-bit value, 2147483647 bytes, so that the size check in the loading step does
    // not use a limit left by an earlier printer.
    transfer.MaxDownloadSize = std::numeric_limits<std::int32_t>::max();
  }
  QByteArray file;
  // The busy test comes first, and the shared transfer state gets its name and buffer only after
  // both tests, so a transfer already under way does not have them replaced.
  if (!RefuseBusyTransfer(transfer) || !LoadFittingFile(path, transfer, file)) return;
  const QString stored = AutoTemplateStoredName(QFileInfo(path).fileName(), Auto().autoFileNameType1);
  // Replaces the plain file name that Button7Click() put there with the name used in the start
  // command.
  transfer.DownloadFileName = stored;
  transfer.DownloadBuffer = file;
  // Models that acknowledge the start are given 5000 ms to do so; for the others the plan carries
  // 0.
  FrameDownloadPlan plan{DownloadStartLine(printer::CmdName_autoform, stored),
                         Auto().autoDownloadReplyOk ? kDownloadAcceptMs : 0};
  // The stored name is captured by value, because the callback runs after this method and its
  // locals are gone.
  run_->Start(std::move(port), plan, [this, stored] { AfterDownload(stored); });
}

void AutoTemplateFrame::AfterDownload(const QString& storedName) {
  // On these models the name is added without asking the printer, to the widget and to nameList_
  // alike. The others have their list read again, which replaces what the widget shows.
  if (Auto().autoDownloadSearch) {
    lsbAutoTmp->addItem(core::NameUpper(storedName));
    nameList_ << core::NameUpper(storedName);
    return;
  }
  // Whatever the printer sent during the download must be out of the way before the list command's
  // reply is read.
  printer::DrainPortInput();
  const ListRead<QString> reply = ReadTextListReply(printer::CmdName_autoform);
  // Passing true leaves nameList_ as it was before the download; it is next renewed when
  // ListAutoTemplates() shows a reply.
  ShowNames(ParseAutoformReply(reply.items, Auto().autoGetType1), true);
  // As in ListAutoTemplates(), the names come first and then the problem, and the switch state is
  // not asked for on a line that has just failed to give a full list.
  if (reply.problem != ListProblem::None) return ShowListProblem(reply.problem);
  ReadSwitchCaption();
}

}  // namespace downloads
