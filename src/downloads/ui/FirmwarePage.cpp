/*
 * Builds a firmware page of four group boxes, fills the firmware group itself and puts an unlock
 * button in the screen-file group. The page is the view that the update flow drives: clicks go to
 * the flow, which calls back to set captions, progress and the lock. Its texts are looked up by
 * key, and the group boxes use their object names as keys. The flow must exist before InitLanguage
 * runs, because that method asks it whether a transfer is busy.
 */
#include "downloads/ui/FirmwarePage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/DownloadVars.h"
#include "core/Startup.h"
#include "platform/Dialogs.h"

namespace downloads {

namespace {

// The parent owns the new widget and deletes it. The object name matters beyond debugging, since
// findChild and the group titles depend on it.
template <typename Widget>
Widget* Named(QWidget* parent, const char* name) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFirmwarePage::TFirmwarePage(QWidget* parent, TextLookup texts) : QWidget(parent), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("fraFirmwarePage"));
  auto* layout = new QVBoxLayout(this);
  grpDownDFU = Named<QGroupBox>(this, "grpDownDFU");
  grpDownScreenFile = Named<QGroupBox>(this, "grpDownScreenFile");
  grpDownloadEnvVar = Named<QGroupBox>(this, "grpDownloadEnvVar");
  grpCheckPrtFwVer = Named<QGroupBox>(this, "grpCheckPrtFwVer");
  // The order of this list is the order of the groups from top to bottom.
  for (QGroupBox* group : {grpDownDFU, grpDownScreenFile, grpDownloadEnvVar, grpCheckPrtFwVer}) layout->addWidget(group);
  layout->addStretch();
  BuildFirmwareGroup();

  auto* screenLayout = new QVBoxLayout(grpDownScreenFile);
  btnUnlockIFace = Named<QPushButton>(grpDownScreenFile, "btnUnlockIFace");
  // Hidden from the start; the lock list receives the button just below, and a click on it
  // restores the controls that list holds.
  btnUnlockIFace->hide();
  screenLayout->addWidget(btnUnlockIFace);
  uiLockList_.SetUnlockButton(btnUnlockIFace);

  // Made after the widgets, so each control the flow reaches through the view already exists.
  flow_ = std::make_unique<TFirmwareUpdateFlow>(*this, texts_);
  connect(btnSF, &QPushButton::clicked, this, &TFirmwarePage::btnSFClick);
  connect(btnDownload, &QPushButton::clicked, this, &TFirmwarePage::btnDownloadClick);
  connect(Button49, &QPushButton::clicked, this, &TFirmwarePage::Button49Click);
  connect(btnUnlockIFace, &QPushButton::clicked, this, &TFirmwarePage::btnUnlockIFaceClick);
  InitLanguage();
}

// Resetting here ends the flow while the page is still whole. uiLockList_ and versionReader_ are
// declared after flow_ and would otherwise be destroyed before it.
TFirmwarePage::~TFirmwarePage() { flow_.reset(); }

void TFirmwarePage::BuildFirmwareGroup() {
  auto* grid = new QGridLayout(grpDownDFU);
  lblSelectFile = Named<QLabel>(grpDownDFU, "lblSelectFile");
  txtFileName = Named<QLineEdit>(grpDownDFU, "txtFileName");
  btnSF = Named<QPushButton>(grpDownDFU, "btnSF");
  btnDownload = Named<QPushButton>(grpDownDFU, "btnDownload");
  Button49 = Named<QPushButton>(grpDownDFU, "Button49");
  proDFU = Named<QProgressBar>(grpDownDFU, "proDFU");
  lblProgressInfo = Named<QLabel>(grpDownDFU, "lblProgressInfo");
  grid->addWidget(lblSelectFile, 0, 0);
  grid->addWidget(txtFileName, 0, 1);
  grid->addWidget(btnSF, 0, 2);
  grid->addWidget(btnDownload, 1, 2);
  // Sits to the left of btnDownload but is created after it, so the default tab order reaches
  // btnDownload first.
  grid->addWidget(Button49, 1, 1, Qt::AlignRight);
  // Row 2, column 0, one row high and three columns wide, so the bar runs under the whole field
  // and button area.
  grid->addWidget(proDFU, 2, 0, 1, 3);
  grid->addWidget(lblProgressInfo, 3, 0, 1, 3);
  proDFU->hide();
  lblProgressInfo->hide();
  // The repeated update is a developer test.
  Button49->setVisible(IsDebugMode());
}

void TFirmwarePage::InitLanguage() {
  for (QGroupBox* group : {grpDownDFU, grpDownScreenFile, grpDownloadEnvVar, grpCheckPrtFwVer})
    group->setTitle(texts_(group->objectName()));
  lblSelectFile->setText(Text("lblSelectFile"));
  btnSF->setText(QStringLiteral("..."));
  btnUnlockIFace->setText(Text("btnUnlockIFace"));
  Button49->setText(Text("Button49"));
  // While a transfer runs the button carries the flow's caption, which a language change must not
  // overwrite.
  if (!flow_->Busy()) btnDownload->setText(Text("msgDFU"));
}

void TFirmwarePage::btnSFClick() {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = QStringLiteral("*.zip;*.ext4;*.img;*.bin (*.zip *.ext4 *.img *.bin)");
  const QString path = platform::ChooseFile(request);
  // Cancelling the dialog keeps the earlier file and the progress display as they are.
  if (path.isEmpty()) return;
  txtFileName->setText(path);
  // The transfer state gets the bare file name, such as a.bin for C:/fw/a.bin, while the field
  // shows the full path.
  DownloadVars.DownloadFileName = QFileInfo(path).fileName();
  proDFU->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
}

void TFirmwarePage::Button49Click() {
  // Takes the same route as a press of the update button, then starts the auto test on the same
  // flow.
  flow_->btnDownloadClick();
  flow_->StartAutoTest();
}

void TFirmwarePage::ResetScreenDownloadUI() {
  if (auto* start = grpDownScreenFile->findChild<QPushButton*>(QStringLiteral("Button4")))
    start->setText(Text("FormDownloadFont_btnDownload"));
  auto* status = grpDownScreenFile->findChild<QLabel*>(QStringLiteral("lU"));
  // Appends to the label's present text instead of replacing it; the label is then hidden with the
  // other progress controls.
  if (status != nullptr) status->setText(status->text() + Text("mDS"));
  for (const char* name : {"ProgressBar1", "Label6", "lU", "pU"}) {
    if (auto* widget = grpDownScreenFile->findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
  }
  auto* kind = grpDownScreenFile->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  if (auto* erase = grpDownScreenFile->findChild<QWidget*>(QStringLiteral("Button5")))
    erase->setVisible(kind != nullptr && kind->currentIndex() == 1);
}

void TFirmwarePage::SetButtonBusy(bool busy) {
  if (busy)
    btnDownload->setCursor(Qt::WaitCursor);
  else
    btnDownload->unsetCursor();
}

void TFirmwarePage::SetProgressMax(int maximum) {
  proDFU->setMaximum(maximum);
  // repaint draws at once, whereas update would wait for the event loop, which a blocking transfer
  // does not reach.
  proDFU->repaint();
}

void TFirmwarePage::SetProgressPosition(int position) {
  proDFU->setValue(position);
  proDFU->repaint();
}

void TFirmwarePage::SetLabelText(const QString& text) {
  lblProgressInfo->setText(text);
  lblProgressInfo->repaint();
}

// Lock and unlock both take their controls from here, so they act on the same set.
FirmwareLockControls TFirmwarePage::LockControls() const { return {btnDownload, proDFU, lblProgressInfo, grpDownDFU}; }

// The downloads:: prefix is needed: inside the class the plain name finds this method, which takes
// no arguments, and not the free function.
void TFirmwarePage::LockForDfuDownload() { downloads::LockForDfuDownload(window(), LockControls(), Text("msgCC")); }

void TFirmwarePage::UnlockAfterDfuDownload() {
  downloads::UnlockAfterDfuDownload(window(), LockControls(), Text("msgDFU"));
}

}  // namespace downloads
