/*
 * Runs the firmware page's file download from the user's side: choose a type, choose a file of
 * that type, have it checked, then send it. Button4 is enabled only by an accepted file, and a
 * change of type withdraws that file. The flow does the sending and calls back into this widget to
 * lock the window, show transfer and install progress, and reset the controls. The chosen type,
 * the type the file was checked for and the shared TransferState must stay in step.
 */
#include "downloads/ui/ScreenFileGroup.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QSignalBlocker>
#include <algorithm>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/ScreenFilesDialog.h"
#include "downloads/ui/UiLock.h"
#include "platform/Dialogs.h"

namespace downloads {

namespace {

// What the lock list takes while the group's download runs.
// The repeated firmware update's button shows what a press does next.
const QString kAutoTestCaption = QStringLiteral("AutoTest");
const QString kStopCaption = QStringLiteral("Stop");

// The size limit of the firmware page's downloads, set whenever the page is brought forward.
constexpr std::int64_t kFirmwarePageLimit = 30000000;

// Looked up by object name in the whole window when a run locks it; a name that is not found is
// skipped.
constexpr const char* kLockedNames[] = {"tlbUtility", "pnlUtility", "pnlPrinter", "grpCheckPrtFwVer",
                                        "grpDownloadEnvVar", "grpDownDFU", "btnSwtToTstPgm"};

}  // namespace

ScreenFileGroup::ScreenFileGroup(QWidget* parent, TextLookup texts)
    : QWidget(parent),
      texts_(std::move(texts)),
      flow_(ProgramDownloadEnv(texts_), core::Context().Find<core::ProgramEnvironment>()) {
  setObjectName(QStringLiteral("fraDownScreenFile"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  Label8 = core::Named<QLabel>("Label8", this);
  ComboBox1 = core::Named<QComboBox>("ComboBox1", this);
  lblDFUType = core::Named<QLabel>("lblDFUType", this);
  cmbDFUType = core::Named<QComboBox>("cmbDFUType", this);
  lLID = core::Named<QLabel>("lLID", this);
  Edit2 = core::Named<QLineEdit>("Edit2", this);
  Label3 = core::Named<QLabel>("Label3", this);
  Edit1 = core::Named<QLineEdit>("Edit1", this);
  Button1 = core::Named<QPushButton>("Button1", this);
  Button4 = core::Named<QPushButton>("Button4", this);
  Button5 = core::Named<QPushButton>("Button5", this);
  Button42 = core::Named<QPushButton>("Button42", this);
  ProgressBar1 = core::Named<QProgressBar>("ProgressBar1", this);
  Label6 = core::Named<QLabel>("Label6", this);
  pU = core::Named<QProgressBar>("pU", this);
  lU = core::Named<QLabel>("lU", this);
  lblSpace = core::Named<QLabel>("lblSpace", this);
  grid->addWidget(Label8, 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 2);
  // The logo id stands where the file type stands.
  grid->addWidget(lblDFUType, 1, 0);
  grid->addWidget(cmbDFUType, 1, 1, 1, 2);
  grid->addWidget(lLID, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Button5, 1, 2);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Edit1, 2, 1);
  grid->addWidget(Button1, 2, 2);
  grid->addWidget(lblSpace, 3, 0, 1, 2);
  grid->addWidget(Button4, 3, 2);
  grid->addWidget(ProgressBar1, 4, 0, 1, 3);
  grid->addWidget(Label6, 5, 0, 1, 3);
  grid->addWidget(pU, 6, 0, 1, 3);
  grid->addWidget(lU, 7, 0, 1, 3);
  grid->addWidget(Button42, 8, 2);
  grid->setColumnStretch(1, 1);
  Button1->setText(QStringLiteral("..."));
  Button4->setText(Text("msgDL"));
  Button4->setEnabled(false);  // until a chosen file passes the size test
  Edit1->setReadOnly(true);
  lblSpace->hide();
  Button42->setText(kAutoTestCaption);
  // The repeated update is a developer test.
  Button42->setVisible(core::IsDebugMode());
  HideProgress();
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &ScreenFileGroup::ComboBox1Change);
  connect(Button1, &QPushButton::clicked, this, &ScreenFileGroup::Button1Click);
  connect(Button4, &QPushButton::clicked, this, &ScreenFileGroup::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &ScreenFileGroup::Button5Click);
  connect(Button42, &QPushButton::clicked, this, &ScreenFileGroup::Button42Click);
  // QLineEdit has no double-click signal, so an event filter catches the event for both fields.
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
  FillDownloadTypes();
}

ScreenFileGroup::~ScreenFileGroup() = default;

void ScreenFileGroup::FillDownloadTypes() {
  // An empty combo has index -1, which becomes 0 here.
  const int chosen = std::max(ComboBox1->currentIndex(), 0);
  // Clearing and refilling would emit index changes, -1 among them, and ComboBox1Change would then
  // drop a file that is still valid. The handler is called once by hand when the list is complete.
  const QSignalBlocker quiet(ComboBox1);
  ComboBox1->clear();
  ComboBox1->addItems({Text("FormScreen_pct1"), Text("FormScreen_pct2")});
  if (core::Context().Get<catalog::SelectedModel>().Profile()->Tools().rfidDownload)
    ComboBox1->addItem(Text("msgDL") + QStringLiteral("RFID"));
  // Keeps the choice where it still exists. If RFID (index 2) was chosen and the new model lacks
  // it, the count is 2, so min(2, 1) selects index 1, and the handler drops the RFID file.
  ComboBox1->setCurrentIndex(std::min(chosen, ComboBox1->count() - 1));
  ComboBox1Change();
}

void ScreenFileGroup::PanelShown(const QString& panelName) {
  if (panelName != QLatin1String("pnlDFU")) return;
  core::Context().Get<TransferState>().MaxDownloadSize = kFirmwarePageLimit;
  HideProgress();
  ComboBox1->setCurrentIndex(0);
  // Setting index 0 emits nothing when it is already current, so the handler is called directly. A
  // second run after a real change gives the same result.
  ComboBox1Change();
}

void ScreenFileGroup::ComboBox1Change() {
  const int type = ComboBox1->currentIndex();
  // A file goes only as the type it was chosen and checked for: the page
  // brought forward or a model change put the first type back, and a logo
  // must not then go out as screen firmware.
  if (type != chosenType_ && !flow_.Running()) {
    Edit1->clear();
    Button4->setEnabled(false);
  }
  // Type 0, or no type at all (-1), shows the DFU type row; type 1 shows the logo id in the same
  // place; type 2 shows neither.
  lblDFUType->setVisible(type <= 0);
  cmbDFUType->setVisible(type <= 0);
  lLID->setVisible(type == 1);
  Edit2->setVisible(type == 1);
}

void ScreenFileGroup::Button1Click() {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = ScreenChooserFilter(ComboBox1->currentIndex());
  const QString path = platform::ChooseFile(request);
  // Cancelling keeps the earlier file, its type and the state of Button4.
  if (path.isEmpty()) return;
  Edit1->setText(path);
  // Remembers the type this file is checked for; ComboBox1Change compares against it to decide
  // whether the file may stay.
  chosenType_ = ComboBox1->currentIndex();
  TransferState& transfer = core::Context().Get<TransferState>();
  transfer.DownloadFileName = QFileInfo(path).fileName();
  HideProgress();
  // A refused file is not offered for download, even after an accepted one.
  Button4->setEnabled(
      core::PresentOutcome(AcceptScreenFile(path, ComboBox1->currentIndex(), transfer.MaxDownloadSize), texts_));
}

void ScreenFileGroup::Button4Click() {
  // The flow gets the field values as they are at this press, and this widget as the view it
  // reports to.
  flow_.Button4Click(
      {ComboBox1->currentIndex(), cmbDFUType->currentIndex(), Edit1->text(), Edit2->text(), catalog::SelectedProfile()},
      *this);
}

void ScreenFileGroup::Button42Click() {
  // Timer4 belongs to the firmware group's flow: it repeats the firmware update.
  auto* firmware = window()->findChild<FirmwareGroup*>();
  // The caption is the only record of whether the repeat is on, so a caption set elsewhere would
  // change what the next press does.
  if (Button42->text() != kAutoTestCaption) {
    Button42->setText(kAutoTestCaption);
    if (firmware != nullptr) firmware->Flow().StopAutoTest();
    return;
  }
  Button42->setText(kStopCaption);
  if (firmware != nullptr) firmware->Flow().StartAutoTest();
  // The first download starts with this press, using the file and type now on the page.
  Button4Click();
}

void ScreenFileGroup::Edit1DblClick() {
  if (core::IsDebugMode()) core::ErrorBoxTest(QStringLiteral("Edit1_xx"));
}

void ScreenFileGroup::Edit2DblClick() {
  if (core::IsDebugMode()) core::ErrorBoxTest(QStringLiteral("Edit2_xx"));
}

bool ScreenFileGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Edit1) Edit1DblClick();
    else if (watched == Edit2) Edit2DblClick();
  }
  // The event is passed on, not consumed, so a double click still selects a word in the field.
  return QWidget::eventFilter(watched, event);
}

void ScreenFileGroup::LockWindow() {
  UiLockList& locks = UiLockList::Of(window());
  // Entries left from an earlier run must go first, or the restore would bring back outdated
  // states.
  locks.ClearUiLockList();
  // Each control is stored with its present enabled state, so one that was already off before the
  // run is off again after it.
  for (const char* name : kLockedNames) {
    if (auto* control = window()->findChild<QWidget*>(QLatin1String(name)))
      locks.AddUiLockEntry(control, control->isEnabled());
  }
  // The casts give the list a single element type, which the loop over mixed widget classes needs.
  for (QWidget* control : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(cmbDFUType),
                           static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1)})
    locks.AddUiLockEntry(control, control->isEnabled());
  // Disabling waits until all states are stored. In Qt a child of a disabled parent reports itself
  // disabled, so switching off a container early would record its children as off, and they would
  // stay off after the run.
  locks.DisableUiLockControls();
}

// Works on the list that LockWindow filled, so a run has to lock before it unlocks.
void ScreenFileGroup::UnlockWindow() { UiLockList::Of(window()).RestoreUiLockControls(); }

// Starts a new run at zero and also wipes the install text and bar of the last one, without
// showing them; ShowInstall does that later.
void ScreenFileGroup::ShowTransfer(int maximum) {
  ProgressBar1->setMaximum(maximum);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  Label6->show();
  lU->clear();
  pU->setValue(0);
}

void ScreenFileGroup::SetTransfer(int position, const QString& text) {
  ProgressBar1->setValue(position);
  Label6->setText(text);
  // Shown again at each step, as HideProgress may have hidden the pair since ShowTransfer.
  ProgressBar1->show();
  Label6->show();
}

void ScreenFileGroup::SetTransferText(const QString& text) { Label6->setText(text); }

void ScreenFileGroup::ShowInstall(int maximum) {
  // QProgressBar ignores a value outside its range, so the maximum has to be set before SetInstall
  // reports positions up to it.
  pU->setMaximum(maximum);
  lU->show();
  pU->show();
}

void ScreenFileGroup::SetInstall(int position, const QString& text) {
  pU->setValue(position);
  lU->setText(text);
}

void ScreenFileGroup::HideProgress() {
  for (QWidget* widget : {static_cast<QWidget*>(ProgressBar1), static_cast<QWidget*>(Label6),
                          static_cast<QWidget*>(pU), static_cast<QWidget*>(lU)})
    widget->hide();
}

void ScreenFileGroup::ResetScreenDownloadUI() {
  // With a firmware group in the window, the reset is left entirely to it; the lines below serve a
  // window that has none.
  if (auto* firmware = window()->findChild<FirmwareGroup*>()) {
    firmware->ResetScreenDownloadUI();
    return;
  }
  Button4->setText(Text("FormDownloadFont_btnDownload"));
  lU->setText(lU->text() + Text("mDS"));
  HideProgress();
  // Button5 belongs to the logo type, index 1, and is hidden for the others.
  Button5->setVisible(ComboBox1->currentIndex() == 1);
}

}  // namespace downloads
