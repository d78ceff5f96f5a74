/*
 * Downloads a font library in two ways, picked by the selected model's flags: type 1 through a
 * worker thread that reports by callbacks, type 2 through the commands library, whose progress
 * messages a relay brings back. One button both starts and stops, and its caption tells which
 * comes next. A run locks the file controls and some of the surrounding window's controls,
 * remembering their earlier state, and OnWorkerEnd gives them back. Stopping and releasing go
 * through the two Free methods, which may also be called when nothing runs.
 */
#include "downloads/ui/FontLibFrame.h"

#include <QGridLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/EmptyFile.h"
#include "program/MessageQueue.h"
#include "platform/Dialogs.h"

namespace downloads {

namespace {

constexpr int kMemoLineLimit = 100;

catalog::FileFacts Library() { return catalog::SelectedProfile()->Files(); }
bool IsType1() { return Library().fontLibType1; }
bool IsType2() { return Library().fontLibType2; }

QString FileFilter() {
  const catalog::FileFacts library = Library();
  const QString first = library.fontLibFilter1   ? QStringLiteral("prtf file(*.prtf)")
                        : library.fontLibFilter2 ? QStringLiteral("bin file(*.bin)")
                                                 : QStringLiteral("*.ttf,*.prtf,*.bin(*.ttf *.prtf *.bin)");
  return first + QStringLiteral(";;all file(*.*)");
}

}  // namespace

FontLibProgressWindow::FontLibProgressWindow(QWidget* parent, const TextLookup& texts) : QDialog(parent) {
  setObjectName(QStringLiteral("frmProgressInfo"));
  auto* layout = new QVBoxLayout(this);
  fraPInfo = core::Named<QWidget>("fraPInfo", this);
  mmoA = core::Named<QPlainTextEdit>("mmoA", fraPInfo);
  mmoA->setReadOnly(true);
  (new QVBoxLayout(fraPInfo))->addWidget(mmoA);
  layout->addWidget(fraPInfo);
  resize(610, 200);
  setWindowTitle(texts(QStringLiteral("Lang_Word_Progress")));
}

// A long line is broken only at the next call: with the last line at 95 characters, 20 more make
// 115 on the same line, and the text after that starts a new one. A last line of exactly 100 is
// still continued.
void FontLibProgressWindow::Append(const QString& text) {
  const QStringList lines = mmoA->toPlainText().split(u'\n');
  if (!lines.isEmpty() && lines.last().size() > kMemoLineLimit) mmoA->appendPlainText(QString());
  mmoA->moveCursor(QTextCursor::End);
  mmoA->insertPlainText(text);
}

FontLibFrame::FontLibFrame(QWidget* parent, TextLookup texts)
    : QWidget(parent), texts_(std::move(texts)), progressWindow_(new FontLibProgressWindow(this, texts_)) {
  setObjectName(QStringLiteral("FontLibFrame"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  grpTitle = core::Named<QGroupBox>("grpTitle", this);
  outer->addWidget(grpTitle);
  auto* grid = new QGridLayout(grpTitle);
  lblSelectFile = core::Named<QLabel>("lblSelectFile", grpTitle);
  txtFileName = core::Named<QLineEdit>("txtFileName", grpTitle);
  btnSF = core::Named<QPushButton>("btnSF", grpTitle);
  btnDownload = core::Named<QPushButton>("btnDownload", grpTitle);
  proA = core::Named<QProgressBar>("proA", grpTitle);
  lblProgressInfo = core::Named<QLabel>("lblProgressInfo", grpTitle);
  grid->addWidget(lblSelectFile, 0, 0);
  grid->addWidget(txtFileName, 0, 1);
  grid->addWidget(btnSF, 0, 2);
  grid->addWidget(btnDownload, 1, 2);
  grid->addWidget(proA, 2, 0, 1, 3);
  grid->addWidget(lblProgressInfo, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  outer->addStretch(1);
  btnSF->setText(QStringLiteral("..."));
  tmShowDlgWhenThdFinished = new QTimer(this);
  tmShowDlgWhenThdFinished->setObjectName(QStringLiteral("tmShowDlgWhenThdFinished"));
  tmShowDlgWhenThdFinished->setInterval(1);
  // The three controls are looked up when a run starts, not here, because the frame may not yet
  // sit in its final window; one that is not found is left out.
  OnShow = [this] {
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter"}) {
      if (auto* control = window()->findChild<QWidget*>(QString::fromLatin1(name)))
        lockList_.append({control, control->isEnabled()});
    }
  };
  OnIdle = [] {};
  connect(btnSF, &QPushButton::clicked, this, &FontLibFrame::btnSFClick);
  connect(btnDownload, &QPushButton::clicked, this, &FontLibFrame::btnDownloadClick);
  connect(tmShowDlgWhenThdFinished, &QTimer::timeout, this, &FontLibFrame::tmShowDlgWhenThdFinishedTimer);
  InitLanguage();
}

FontLibFrame::~FontLibFrame() { Release(); }

// May run twice, as the destructor calls it as well: the timer is stopped again and the Free
// methods find nothing left.
void FontLibFrame::Release() {
  // The relay's last pass, served while it is stopped, may still report the end.
  released_ = true;
  tmShowDlgWhenThdFinished->stop();
  FreeType2Worker();
  FreeType1Worker();
}

void FontLibFrame::InitLanguage() {
  grpTitle->setTitle(Text("Lang_Word_DownFontLib"));
  lblSelectFile->setText(Text("lblSelectFile"));
  if (!running_) btnDownload->setText(Text("msgDL"));
  progressWindow_->setWindowTitle(Text("Lang_Word_Progress"));
}

void FontLibFrame::ApplyModel() { setVisible(catalog::SelectedProfile()->Tools().fontLibrary); }

void FontLibFrame::btnSFClick() {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = FileFilter();
  const QString path = platform::ChooseFile(request);
  if (path.isEmpty()) return;
  txtFileName->setText(path);
  proA->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
}

void FontLibFrame::btnDownloadClick() {
  if (IsType1() || Library().fontLibType2Feature) StartOrStop();
}

void FontLibFrame::StartOrStop() {
  // A stop waits for the worker while serving events: a second click then must
  // not stop (or start) again inside it.
  if (toggling_) return;
  const QScopedValueRollback toggling(toggling_, true);
  lblProgressInfo->clear();
  proA->setValue(0);
  progressWindow_->mmoA->clear();
  // A result told to a run that was stopped before its end is that run's, not the next one's.
  pendingMessage_.clear();
  const bool type2 = IsType2();
  if (btnDownload->text() == Text("msgCC")) {
    // The controls come back first, then the workers are stopped. A finish signal served during
    // the wait may call OnWorkerEnd once more, which finds the lock list empty and leaves the
    // controls as they are.
    OnWorkerEnd();
    FreeType1Worker();
    if (type2) FreeType2Worker();
    return;
  }
  try {
    FreeType1Worker();
    running_ = false;
    if (!type1OpInfo_) type1OpInfo_ = std::make_unique<TDownFontLibType1OpInfo>();
    // The type 2 checks stand before the caption changes and the controls are locked, so a return
    // here leaves neither to undo.
    if (type2) {
      FreeType2Worker();
      if (!core::Context().Get<core::CommandsLibrary>().IsBound()) {
        core::InfoBox(Text("msgFontLibMethodUnavailable"));
        return;
      }
      // The companion library is never handed a file it could only report sent.
      if (const auto refusal = EmptyFileRefusal(txtFileName->text().trimmed())) {
        core::PresentNotice(*refusal, texts_);
        return;
      }
    }
    if (core::EnvironmentDebugMode()) progressWindow_->show();
    // Caption, running_ and the lock are set before the start, because StartType2 may refuse and
    // call OnWorkerEnd, which puts all three back; set afterwards they would stay on with no run
    // behind them.
    btnDownload->setText(Text("msgCC"));
    btnDownload->repaint();
    running_ = true;
    OnWorkerStart();
    if (IsType1()) StartType1();
    if (type2) StartType2();
  } catch (const std::exception& e) {
    core::ErrorBox(Text("Lang_Word_BreakDown") + u' ' + QString::fromLocal8Bit(e.what()) +
                   QStringLiteral("(ERRNO:20190925_182501)"));
  }
}

void FontLibFrame::StartType1() {
  if (type1Worker_ != nullptr) return;
  type1Worker_ = new FontLibType1Thread(ProgramDownloadEnv(texts_));
  type1Worker_->FileName = txtFileName->text().trimmed();
  type1Worker_->OpInfo = type1OpInfo_.get();
  type1Worker_->PacketDelay = 50;
  type1Worker_->ReadRetries = 5;
  type1Worker_->Port = port_;
  type1Worker_->DebugMode = core::EnvironmentDebugMode();
  // A worker that outlived its stop may still report after the frame is gone.
  const QPointer<FontLibFrame> frame(this);
  type1Worker_->Events = {[frame](const QString& text) { if (frame) frame->ShowProgressText(text); },
                          // A file choice hid the label; a running transfer shows it again.
                          [frame](bool running) { if (frame) frame->SetLabelVisible(running); },
                          [frame](int value) { if (frame) frame->SetBarPosition(value); },
                          [frame](int value) { if (frame) frame->SetBarMax(value); },
                          [frame](const QString& name, const QStringList& values) {
                            if (frame) frame->ApplyUiState(name, values);
                          }};
  // The finished signal is emitted from the worker's thread, so Qt queues OnWorkerEnd to the
  // frame's thread, where the widgets may be touched.
  connect(type1Worker_, &QThread::finished, this, &FontLibFrame::OnWorkerEnd);
  type1Worker_->start();
}

void FontLibFrame::StartType2() {
  type2Slot_ = std::make_unique<TransferSlot>(ProgramDownloadEnv(texts_).transfer, QStringLiteral("fontlib"));
  // Another transfer holds the slot: the lock and caption set just before are undone, and the
  // notice comes last, once the controls are back.
  if (!type2Slot_->Held()) {
    type2Slot_.reset();
    OnWorkerEnd();
    core::PresentNotice(core::TransferRunningNotice(), texts_);
    return;
  }
  program::MessageQueue* queue = core::Context().Find<program::MessageQueue>();
  // What a stopped run posted after its stop belongs to that run, not this one.
  if (queue != nullptr) queue->ClearMsgQueue();
  type2Relay_ = new FontLibRelay(queue, [this](const core::CommandsMessage& message, QString* error) {
    return FontLibProgressMessage(message, error);
  });
  // The relay runs before the command is given, so that early messages already have a reader.
  type2Relay_->start();
  QString identity;
  std::int32_t num = 0;
  QByteArray bytes;
  std::int32_t len = 0;
  // Progress and outcome arrive only as messages.
  core::Context().Get<core::CommandsLibrary>().Cmds_PrtDown_FontLib_font_download(txtFileName->text().trimmed(),
                                                                                   identity, num, bytes, len);
  // The identity is what FreeType2Worker needs to stop this download; while it is empty no stop is
  // sent.
  type2DownloadId_ = identity;
}

// The worker is detached from OnWorkerEnd before it is let go, so that one ending late cannot
// unlock the controls of the next run. Release is told whether the thread ended within the wait.
void FontLibFrame::FreeType1Worker() {
  if (type1Worker_ != nullptr) {
    const bool ended = type1Worker_->StopAndWait();
    disconnect(type1Worker_, &QThread::finished, this, &FontLibFrame::OnWorkerEnd);
    TransferThread::Release(type1Worker_, ended);
    type1Worker_ = nullptr;
  }
  type1OpInfo_.reset();
}

// The relay goes first, so that it brings the frame no more messages of the run; then the library
// is told to stop, and the slot is freed last so that another transfer cannot take it before that.
void FontLibFrame::FreeType2Worker() {
  if (type2Relay_ != nullptr) {
    type2Relay_->StopAndWait();
    delete type2Relay_;
    type2Relay_ = nullptr;
  }
  if (!type2DownloadId_.isEmpty()) {
    core::Context().Get<core::CommandsLibrary>().Cmds_PrtDown_FontLib_font_download__Stop(type2DownloadId_);
    type2DownloadId_.clear();
  }
  type2Slot_.reset();
}

void FontLibFrame::OnWorkerStart() {
  // A lock left from an earlier run gives its controls back first.
  if (!lockList_.isEmpty()) RestoreLocked();
  lockList_.clear();
  // The states are recorded before anything is disabled; the other way round each control would be
  // saved as disabled and would not come back.
  if (OnShow) OnShow();
  lockList_.append({txtFileName, txtFileName->isEnabled()});
  lockList_.append({btnSF, btnSF->isEnabled()});
  DisableLocked();
}

void FontLibFrame::OnWorkerEnd() {
  type2Slot_.reset();
  if (OnIdle) OnIdle();
  RestoreLocked();
  btnDownload->setText(Text("msgDL"));
  running_ = false;
}

void FontLibFrame::DisableLocked() {
  for (const TTyp_UlkIFace& entry : lockList_)
    if (entry.Control) entry.Control->setEnabled(false);
}

// Each control returns to the state it had, not simply to enabled: one that was already disabled
// before the run stays so. The list is emptied, so a repeated call does nothing.
void FontLibFrame::RestoreLocked() {
  for (const TTyp_UlkIFace& entry : lockList_)
    if (entry.Control) entry.Control->setEnabled(entry.Enabled);
  lockList_.clear();
}

void FontLibFrame::tmShowDlgWhenThdFinishedTimer() {
  // The timer repeats every millisecond, so it is stopped before the box opens; otherwise it could
  // fire again for the same message while the box is up.
  tmShowDlgWhenThdFinished->stop();
  // Without a result to show in the box the label keeps the run's last text (a failure stays readable).
  if (pendingMessage_.isEmpty()) return;
  core::InfoBox(pendingMessage_);
  pendingMessage_.clear();
  lblProgressInfo->clear();
  proA->setValue(0);
  proA->hide();
}

bool FontLibFrame::FontLibProgressMessage(const core::CommandsMessage& message, QString* error) {
  return ApplyFontLibMessage(message, *this, texts_, error);
}

void FontLibFrame::ShowProgressText(const QString& text) { SetLabelText(text); }

// Repainted at once, so the text is seen even when control does not get back to the event loop
// soon.
void FontLibFrame::SetLabelText(const QString& text) {
  lblProgressInfo->setText(text);
  lblProgressInfo->repaint();
}

void FontLibFrame::SetBarPosition(int position) {
  proA->setValue(position);
  proA->repaint();
}

void FontLibFrame::SetBarMax(int maximum) {
  proA->setMaximum(maximum);
  proA->repaint();
}

void FontLibFrame::ApplyUiState(const QString& name, const QStringList& values) {
  // Without op info a default one supplies the keys, so a report can still be matched after the
  // run's own was dropped. An empty list gives an empty value, and a name that matches no key is
  // ignored.
  const TDownFontLibType1OpInfo op = type1OpInfo_ ? *type1OpInfo_ : TDownFontLibType1OpInfo{};
  const QString value = values.value(0);
  if (name == op.ProgressBarKey)
    proA->setVisible(value == op.ValueOn);
  else if (name == op.MemoAddKey)
    progressWindow_->AddLine(value);
  else if (name == op.MemoAppendKey)
    progressWindow_->Append(value);
}

}  // namespace downloads
