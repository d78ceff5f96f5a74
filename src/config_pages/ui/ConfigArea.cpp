/*
 * Runs the reads and writes of the pages from the configuration buttons. A click is dropped while
 * the context's PrinterBusy is taken. Reading all pages uses one thread for the pages and one for
 * the bar, with the port held from SetBusy(true) until ReadAllFinished; the other reads and writes
 * run inside the click under a scoped hold. For the write-all, the values are gathered from the
 * window's controls by name, checked, and the trimmed passwords put back. The context must already
 * hold ReadProgress when the area is made.
 */
#include "config_pages/ui/ConfigArea.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "config_pages/LangTexts.h"
#include "config_pages/PrinterBusy.h"
#include "config_pages/ReadAllFlow.h"
#include "config_pages/WriteAllFlow.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/ReadProgressThread.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/ProgressText.h"
#include "program/PageReadFlags.h"
#include "program/ParamLimits.h"
#include "program/ParamValueLists.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/ValueItems.h"
#include "platform/Dialogs.h"

namespace config::ui {
namespace {

constexpr int kWaitingWidth = 430;  // the waiting label, and the reading panel at least
constexpr int kThreadPollMs = 10;
constexpr int kAboveMiddle = 50;

// None means that the window has no such control, which keeps it apart from a control that is
// there but empty.
template <typename W>
std::optional<QString> TextOf(const QWidget* root, const char* name) {
  if (const auto* w = root->findChild<W*>(QString::fromLatin1(name))) return w->text();
  return std::nullopt;
}

// The same for an edit the window offers: none for one its row hides.
template <typename W>
std::optional<QString> OfferedTextOf(const QWidget* root, const char* name) {
  const auto* w = root->findChild<W*>(QString::fromLatin1(name));
  // isHidden tells only of a widget hidden itself, so an edit on a tab that is not in front still
  // counts as offered.
  if (w == nullptr || w->isHidden()) return std::nullopt;
  return w->text();
}

// A text the checks trimmed goes back into its edit; whether the user edited
// it stays as it was (setText alone would clear that).
void SetTrimmedText(QWidget* root, const char* name, const std::optional<QString>& text) {
  auto* w = root->findChild<QLineEdit*>(QString::fromLatin1(name));
  // Setting an equal text would still clear the undo history and move the cursor, so an unchanged
  // edit is left alone.
  if (w == nullptr || !text || w->text() == *text) return;
  const bool edited = w->isModified();
  w->setText(*text);
  w->setModified(edited);
}

std::optional<config::SwitchState> SwitchOf(const QWidget* root, const char* name) {
  const auto* combo = root->findChild<QComboBox*>(QString::fromLatin1(name));
  if (combo == nullptr) return std::nullopt;
  return config::SwitchState{!combo->isHidden(), combo->currentText()};
}

// Waits in slices of 10 ms and serves the event queue between them, so that the window keeps
// reacting and calls queued to it can arrive meanwhile. A null thread returns at once.
void WaitWithEvents(QThread* thread) {
  while (thread != nullptr && !thread->wait(kThreadPollMs)) QCoreApplication::processEvents();
}

}  // namespace

ConfigArea::ConfigArea(QWidget* parent) : QWidget(parent), reads_(core::Context().Get<ReadProgress>()) {
  setObjectName(QStringLiteral("pnlConfigButtons"));
  auto* buttons = new QHBoxLayout(this);
  btnGet = new QPushButton(this);
  btnGet->setObjectName(QStringLiteral("btnGet"));
  btnSet = new QPushButton(this);
  btnSet->setObjectName(QStringLiteral("btnSet"));
  buttons->addWidget(btnGet);
  buttons->addWidget(btnSet);
  // The label and the panel lie on the parent, not in the button strip, so that they can cover the
  // parent's content; without a parent the area itself has to do.
  QWidget* host = parent != nullptr ? parent : this;
  pnlWaiting = new QLabel(host);
  pnlWaiting->setObjectName(QStringLiteral("pnlWaiting"));
  pnlWaiting->hide();
  pnlReading = new QWidget(host);
  // Comes last: it uses both buttons and pnlReading.
  Wire();
}

// The buttons must not be null, since Wire connects and captions them. The waiting label keeps the
// state the window gave it.
ConfigArea::ConfigArea(QWidget* parent, QPushButton* get, QPushButton* set, QLabel* waiting, QWidget* host)
    : QWidget(parent), reads_(core::Context().Get<ReadProgress>()) {
  setObjectName(QStringLiteral("pnlConfigButtons"));
  btnGet = get;
  btnSet = set;
  pnlWaiting = waiting;
  pnlReading = new QWidget(host);
  Wire();
}

void ConfigArea::Wire() {
  pnlReading->setObjectName(QStringLiteral("pnlReading"));
  auto* readingLayout = new QVBoxLayout(pnlReading);
  pgbReading = new QProgressBar(pnlReading);
  pgbReading->setObjectName(QStringLiteral("pgbReading"));
  pgbReading->setMaximum(reads_.Maximum());
  readingLayout->addWidget(pgbReading);
  pnlReading->hide();
  connect(btnGet, &QPushButton::clicked, this, &ConfigArea::btnGetClick);
  connect(btnSet, &QPushButton::clicked, this, &ConfigArea::btnSetClick);
  ApplyLanguageTexts();
}

// The threads use reads_ and their callbacks capture this area, so they must end first. If
// ReadAllFinished has not run by then, the port is still held and is given back here; Find is used
// because the context may no longer have a PrinterBusy.
ConfigArea::~ConfigArea() {
  FinishReading();
  if (holdsPrinter_)
    if (auto* printer = core::Context().Find<PrinterBusy>()) printer->Give();
}

// Only the reading thread is asked to stop; the progress thread is just waited for. The pointers
// are null before the first read and once a finished thread is deleted, and then there is nothing
// to wait for.
void ConfigArea::FinishReading() {
  if (install_) install_->requestInterruption();
  WaitWithEvents(install_);
  WaitWithEvents(progress_);
}

void ConfigArea::ApplyLanguageTexts() {
  btnGet->setText(core::LangCurrentText("btnGet"));
  btnSet->setText(core::LangCurrentText("btnSet"));
  pgbReading->setMaximum(reads_.Maximum());
}

bool ConfigArea::IsBusy() const {
  return (install_ != nullptr && install_->isRunning()) || (progress_ != nullptr && progress_->isRunning());
}

// holdsPrinter_ pairs each Take with one Give: a repeated call changes the buttons' state at most.
// After a failed open, for example, SetBusy(false) gives nothing back, as nothing was taken.
void ConfigArea::SetBusy(bool busy) {
  btnGet->setEnabled(!busy);
  btnSet->setEnabled(!busy);
  for (const QPointer<QPushButton>& button : pageButtons_)
    if (button) button->setEnabled(!busy);
  // The window's other ways to the port stay shut while the reading thread holds it.
  if (busy == holdsPrinter_) return;
  holdsPrinter_ = busy;
  if (busy) Printer().Take();
  else Printer().Give();
}

PrinterBusy& ConfigArea::Printer() const { return core::Context().Get<PrinterBusy>(); }

bool ConfigArea::PortTaken() const { return Printer().Busy(); }

// Prepares the read on the window's thread (model, printer identity, flags, device data, progress
// range), then hands over to the two threads and returns while they run.
void ConfigArea::btnGetClick() {
  if (PortTaken()) return;
  // Stays true without a hook, so the read then goes ahead.
  bool printerReached = true;
  try {
    if (config::Hooks().applyPrinterModel) printerReached = config::Hooks().applyPrinterModel();
    if (config::Hooks().identifyConnectedPrinter) config::Hooks().identifyConnectedPrinter();
  } catch (const std::exception& e) {
    // Nothing has been reset or taken yet, so leaving here needs no undoing.
    platform::ShowError(core::Language().msgTitleError, QString::fromLocal8Bit(e.what()));
    return;
  }
  if (auto* flags = core::Context().Find<program::PageReadFlags>()) flags->Reset();
  if (config::Hooks().resetDeviceInfo) config::Hooks().resetDeviceInfo();
  // The bar copies its range from reads_, so the new range has to be set there first.
  reads_.BeginReadAll(config::ProgressMaxFor(ProgramPageEnv().Pages()));
  pgbReading->setMaximum(reads_.Maximum());
  if (!printerReached) {
    // The apply's open has just said why the port cannot be opened: the read
    // ends as after a failed open, without opening it again to say so twice.
    reads_.FinishReadAll();
    ReadAllFinished();
    return;
  }
  // The port is taken before either thread starts, so that no click can slip in between.
  SetBusy(true);
  ShowReadingPanel();
  auto* progress = new ReadProgressThread(reads_);
  progress->SetProgressBar(pgbReading);
  connect(progress, &QThread::finished, progress, &QObject::deleteLater);
  config::ReadFlowUi ui;
  ui.readingDone = [this] { pnlReading->hide(); };
  ui.finished = [this] { ReadAllFinished(); };
  auto* install = new ReadAllThread(reads_, std::move(ui), ProgramPageFlow());
  connect(install, &QThread::finished, install, &QObject::deleteLater);
  // Stored before the start, so that IsBusy and FinishReading know of the threads from their first
  // moment.
  progress_ = progress;
  install_ = install;
  progress->start();
  install->start();
}

void ConfigArea::ShowReadingPanel() {
  // Sized for the bar and its text: a panel left at a child's default size
  // squeezes the bar below what its text needs.
  pnlReading->ensurePolished();
  const QSize hint = pnlReading->sizeHint();
  pnlReading->resize(std::max(kWaitingWidth, hint.width()), hint.height());
  // In a parent of 1000 by 700, a hint of 200 by 40 gives a panel 430 wide, at x (1000 - 430) / 2
  // = 285 and y (700 - 40) / 2 - 50 = 280. The place is worked out anew at each showing.
  if (const QWidget* parent = pnlReading->parentWidget()) {
    pnlReading->move((parent->width() - pnlReading->width()) / 2,
                     (parent->height() - pnlReading->height()) / 2 - kAboveMiddle);
  }
  pnlReading->show();
  pnlReading->raise();
}

// Ends both a read that ran and one whose port could not be opened. The panel may be hidden
// already, by readingDone or because it was never shown; hiding it again does no harm.
void ConfigArea::ReadAllFinished() {
  pnlReading->hide();
  SetBusy(false);
}

// The page's buttons are not disabled here, unlike in the read-all: a click that arrives during
// the read is turned away by PortTaken. The scoped hold ends with the method, also when the flow
// throws.
void ConfigArea::readParam(config::Page page) {
  if (PortTaken()) return;
  config::ReadFlowUi ui;
  ui.showWaiting = [this](bool show) {
    if (show)
      core::ShowProgressText(window(), pnlWaiting, kWaitingWidth,
                             config::LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
    else {
      core::HideProgressText();
      pnlWaiting->hide();
    }
  };
  const ScopedPrinterBusy busy(Printer());
  config::ReadOnePage(page, reads_.Tally(), ui, ProgramPageFlow());
}

void ConfigArea::SetParam(config::Page page) {
  if (PortTaken()) return;
  const ScopedPrinterBusy busy(Printer());
  config::SetParam(page, ProgramPageFlow());
}

// The check is passed as a callback, so it runs when the flow asks for it, with the port already
// held.
void ConfigArea::btnSetClick() {
  if (PortTaken()) return;
  const ScopedPrinterBusy busy(Printer());
  config::SetAllPages({[this] { return ValidateForWrite(); }}, ProgramPageFlow());
}

// A null button is skipped, so a page may have just one of the two. The buttons belong to the
// pages and may go before the area, hence the guarded pointers in pageButtons_.
void ConfigArea::AttachPageButtons(config::Page page, QPushButton* read, QPushButton* set) {
  for (QPushButton* button : {read, set}) {
    if (button == nullptr) continue;
    pageButtons_ << button;
    // Settled now and copied into the handler, because the loop variable is gone when the click
    // comes.
    const bool isRead = button == read;
    connect(button, &QPushButton::clicked, this, [this, page, isRead] {
      if (isRead) readParam(page);
      else SetParam(page);
    });
  }
}

config::ValidationInput ConfigArea::CaptureValidationInput() const {
  // The values are spread over several pages, so the search starts at the window. A control that
  // is not found leaves its field unset.
  const QWidget* root = window();
  config::ValidationInput in;
  in.profile = ProgramPageEnv().profile;
  in.maxLength = TextOf<QLineEdit>(root, "txtMaxiMumLen");
  in.density = TextOf<QLineEdit>(root, "txtDensity");
  if (const auto* limits = core::Context().Find<program::ParamLimits>()) {
    in.densityMin = limits->DensityMin;
    in.densityMax = limits->DensityMax;
  }
  if (const auto* paper = root->findChild<QComboBox*>(QStringLiteral("cmbPaperSensor")))
    in.paperSensorIndex = paper->currentIndex();
  if (const auto* select = root->findChild<QComboBox*>(QStringLiteral("cmbSensorSelect")))
    in.sensorSelectIndex = select->currentIndex();
  if (const auto* lists = core::Context().Find<program::ParamValueLists>()) {
    in.gapIndex = lists->PaperSensorPos.gap;
    in.transmissiveIndex = lists->SensorSelectPos.transmissive;
    in.reflectiveIndex = lists->SensorSelectPos.reflective;
  }
  // Only a width the user can see and edit is checked: the models of the check
  // that have no page-width row would otherwise never pass it.
  in.paperWidth = OfferedTextOf<QLineEdit>(root, "txt2PageWidth");
  in.btPassword = TextOf<QLineEdit>(root, "txtBTPWD");
  in.netSwitch = SwitchOf(root, "cmbNetSwitch");
  in.wlanSwitch = SwitchOf(root, "cmbWSwitch");
  if (core::Context().Find<program::ParamValueLists>() != nullptr) {
    const valuelists::ValueListContext ctx = program::ProgramListContext();
    // SwitchOf captures a switch by its shown text, so the captions of the On items go along as
    // text too.
    in.netOnCaption = valuelists::ItemCaption(ctx, valuelists::Item::NetSwitchOn);
    in.wlanOnCaption = valuelists::ItemCaption(ctx, valuelists::Item::WlanSwitchOn);
  }
  in.wifiPassword = TextOf<QLineEdit>(root, "txtWPWD");
  in.wifiKeyRequireCheck = config::Hooks().wifiKeyRequireCheck;
  return in;
}

// The trimmed passwords go back before the result is looked at, so the edits show them even when
// an error stops the write.
bool ConfigArea::ValidateForWrite() {
  const config::ValidationResult r = config::CheckCommonPageValues(CaptureValidationInput());
  SetTrimmedText(window(), "txtBTPWD", r.btPassword);
  SetTrimmedText(window(), "txtWPWD", r.wifiPassword);
  if (r.error.isEmpty()) return true;
  if (core::Context().Find<core::ProgramEnvironment>() != nullptr) core::InfoBox(r.error);
  else platform::ShowInfo(core::Language().msgTitleMessage, r.error);
  return false;
}

}  // namespace config::ui
