#include "downloads/ui/ScreenFilesDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ImageConvert.h"
#include "core/ui/LanguageWidgets.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ScreenDownloadFlow.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"

namespace downloads {

namespace {

constexpr int kPathFieldChars = 48;

}  // namespace

ScreenFilesDialog::ScreenFilesDialog(QWidget* parent, TextLookup texts)
    : QDialog(parent), texts_(std::move(texts)), flow_(ProgramDownloadEnv(texts_)) {
  setObjectName(QStringLiteral("frm_Screen"));
  setWindowIcon(QIcon(core::Language().appFilesDir + QStringLiteral("icon/icon16.ico")));
  BuildComponents();
  // Captioned before the first layout, so that the dialog is sized for its texts.
  InitLanguage();
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &ScreenFilesDialog::ComboBox1Change);
  connect(btnSF, &QPushButton::clicked, this, &ScreenFilesDialog::btnSFClick);
  connect(btnDownload, &QPushButton::clicked, this, &ScreenFilesDialog::btnDownloadClick);
  connect(Button1, &QPushButton::clicked, this, &ScreenFilesDialog::Button1Click);
  connect(btnClose, &QPushButton::clicked, this, &ScreenFilesDialog::btnCloseClick);
  // The type may have been switched while the transfer ran.
  connect(&flow_, &ScreenFilesFlow::Finished, this, &ScreenFilesDialog::DropFileOfOtherType);
}

ScreenFilesDialog::~ScreenFilesDialog() = default;

void ScreenFilesDialog::BuildComponents() {
  auto* outer = new QVBoxLayout(this);
  pnl1 = core::Named<QGroupBox>("pnl1", this);
  outer->addWidget(pnl1);
  auto* grid = new QGridLayout(pnl1);
  Label1 = core::Named<QLabel>("Label1", pnl1);
  ComboBox1 = core::Named<QComboBox>("ComboBox1", pnl1);
  lblDFUType = core::Named<QLabel>("lblDFUType", pnl1);
  cmbDFUType = core::Named<QComboBox>("cmbDFUType", pnl1);
  lLID = core::Named<QLabel>("lLID", pnl1);
  Edit2 = core::Named<QLineEdit>("Edit2", pnl1);
  Button1 = core::Named<QPushButton>("Button1", pnl1);
  lblSelectFile = core::Named<QLabel>("lblSelectFile", pnl1);
  txtFileName = core::Named<QLineEdit>("txtFileName", pnl1);
  btnSF = core::Named<QPushButton>("btnSF", pnl1);
  btnDownload = core::Named<QPushButton>("btnDownload", pnl1);
  lblProgressInfo = core::Named<QLabel>("lblProgressInfo", pnl1);
  proDFU = core::Named<QProgressBar>("proDFU", pnl1);
  lU = core::Named<QLabel>("lU", pnl1);
  pU = core::Named<QProgressBar>("pU", pnl1);
  lblSpace = core::Named<QLabel>("lblSpace", pnl1);
  btnClose = core::Named<QPushButton>("btnClose", this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 2);
  // The logo id stands where the kind stands.
  grid->addWidget(lblDFUType, 1, 0);
  grid->addWidget(cmbDFUType, 1, 1, 1, 2);
  grid->addWidget(lLID, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Button1, 1, 2);
  grid->addWidget(lblSelectFile, 2, 0);
  grid->addWidget(txtFileName, 2, 1);
  grid->addWidget(btnSF, 2, 2);
  grid->addWidget(lblSpace, 3, 0, 1, 2);
  grid->addWidget(btnDownload, 3, 2);
  grid->addWidget(proDFU, 4, 0, 1, 3);
  grid->addWidget(lblProgressInfo, 5, 0, 1, 3);
  grid->addWidget(pU, 6, 0, 1, 3);
  grid->addWidget(lU, 7, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  // A chosen path is long: its field has room for most of it.
  txtFileName->setMinimumWidth(txtFileName->fontMetrics().averageCharWidth() * kPathFieldChars);
  outer->addWidget(btnClose, 0, Qt::AlignRight);
  btnSF->setText(QStringLiteral("..."));
  txtFileName->setReadOnly(true);  // set by the chooser, after its checks
  btnDownload->setEnabled(false);  // until a chosen file passes the size test
  lblSpace->hide();
  HideProgress();
}

void ScreenFilesDialog::InitLanguage() {
  setWindowTitle(Text("FormScreen_Caption"));
  btnDownload->setText(Text("msgDL"));
  lblDFUType->setText(Text("lblDFUType"));
  lblSelectFile->setText(Text("lblSelectFile"));
  const QSignalBlocker quietKinds(cmbDFUType);
  cmbDFUType->clear();
  cmbDFUType->addItems({Text("cmbDFUType_Item2"), Text("cmbDFUType_Item3")});
  btnClose->setText(Text("FormRTC_btnClose"));
  Button1->setText(Text("FormScreen_btnDel"));
  const QSignalBlocker quietTypes(ComboBox1);
  ComboBox1->clear();
  ComboBox1->addItems({Text("FormScreen_pct1"), Text("FormScreen_pct2")});
  lLID->setText(Text("FormScreen_lLID"));
  Label1->setText(Text("FormScreen_Label1"));
  pnl1->setTitle(Text("FormScreen_pnl1"));
}

void ScreenFilesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore from minimised is shown by the system: the dialog, and a
  // transfer it may be running, stay as they were.
  if (event->spontaneous()) return;
  InitLanguage();
  flow_.ReadLimit(*this);
  HideProgress();
  ComboBox1->setCurrentIndex(0);
  cmbDFUType->setCurrentIndex(0);
  ComboBox1Change();
  core::ApplyLanguageFont(this);
}

void ScreenFilesDialog::ComboBox1Change() {
  const bool logo = ComboBox1->currentIndex() == 1;
  DropFileOfOtherType();
  lblDFUType->setVisible(!logo);
  cmbDFUType->setVisible(!logo);
  lLID->setVisible(logo);
  Edit2->setVisible(logo);
  Button1->setVisible(logo);
}

void ScreenFilesDialog::DropFileOfOtherType() {
  // A file goes only as the type it was chosen and checked for: a logo must
  // not go out as screen firmware. A running transfer keeps its stop button.
  if (ComboBox1->currentIndex() != chosenType_ && btnDownload->text() != flow_.RunningCaption()) {
    txtFileName->clear();
    btnDownload->setEnabled(false);
  }
}

void ScreenFilesDialog::SetDeleteVisible(bool visible) {
  // The delete button stands beside the logo id only.
  Button1->setVisible(visible && ComboBox1->currentIndex() == 1);
}

void ScreenFilesDialog::btnSFClick() {
  const int type = ComboBox1->currentIndex();
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = type == 1 ? QStringLiteral("*.bmp;*.jpg;*.gif;*.png (*.bmp *.jpg *.gif *.png)")
                             : QStringLiteral("*.img (*.img)");
  const QString path = platform::ChooseFile(request);
  if (path.isEmpty()) return;
  txtFileName->setText(path);
  chosenType_ = type;
  TransferState& transfer = core::Context().Get<TransferState>();
  transfer.DownloadFileName = QFileInfo(path).fileName();
  HideProgress();
  const bool accepted = core::PresentOutcome(AcceptScreenFile(path, type, transfer.MaxDownloadSize), texts_);
  // While a transfer runs the button is its stop button and stays usable.
  if (btnDownload->text() != flow_.RunningCaption()) btnDownload->setEnabled(accepted);
}

void ScreenFilesDialog::btnDownloadClick() {
  flow_.btnDownloadClick({ComboBox1->currentIndex(), cmbDFUType->currentIndex(), txtFileName->text(), Edit2->text()},
                         *this);
}

void ScreenFilesDialog::ShowTransfer(int maximum) {
  proDFU->setMaximum(maximum);
  proDFU->setValue(0);
  proDFU->show();
  lblProgressInfo->show();
  // The install of an earlier file ended where this one must not start.
  lU->clear();
  pU->setValue(0);
}

void ScreenFilesDialog::SetTransfer(int position, const QString& text) {
  proDFU->setValue(position);
  lblProgressInfo->setText(text);
}

void ScreenFilesDialog::ShowInstall(int maximum) {
  pU->setMaximum(maximum);
  lU->show();
  pU->show();
}

void ScreenFilesDialog::SetInstall(int position, const QString& text) {
  pU->setValue(position);
  lU->setText(text);
}

void ScreenFilesDialog::HideProgress() {
  for (QWidget* widget : {static_cast<QWidget*>(proDFU), static_cast<QWidget*>(lblProgressInfo),
                          static_cast<QWidget*>(pU), static_cast<QWidget*>(lU)})
    widget->hide();
}

void ScreenFilesDialog::ShowSpace(const QString& text) {
  lblSpace->setText(text);
  lblSpace->show();
}

void ShowScreenFilesDialog(QWidget* parent) {
  ScreenFilesDialog dialog(parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace downloads
