/*
 * Lays out the file field, buttons and progress display shared by the firmware views, and handles
 * choosing a file. Derived classes name the second button, connect the clicks and pass progress on
 * to the Show methods. Those repaint directly, as a queued update would wait until the blocking
 * transfer returned to the event loop.
 */
#include "downloads/ui/FirmwareFileFrame.h"

#include <QFileInfo>
#include <QGridLayout>

#include "core/AppContext.h"
#include "core/ui/NamedWidget.h"
#include "downloads/TransferState.h"
#include "platform/Dialogs.h"

namespace downloads {

FirmwareFileFrame::FirmwareFileFrame(QWidget* parent, const char* secondButtonName, SecondButtonOrder order)
    : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  lblSelectFile = core::Named<QLabel>("lblSelectFile", this);
  txtFileName = core::Named<QLineEdit>("txtFileName", this);
  btnSF = core::Named<QPushButton>("btnSF", this);
  // Qt's default tab order follows creation order, so the second button is made either here or
  // after btnDownload. Its grid cell is the same in both cases.
  if (order == SecondButtonOrder::BeforeUpdate) second_ = core::Named<QPushButton>(secondButtonName, this);
  btnDownload = core::Named<QPushButton>("btnDownload", this);
  if (order == SecondButtonOrder::AfterUpdate) second_ = core::Named<QPushButton>(secondButtonName, this);
  proDFU = core::Named<QProgressBar>("proDFU", this);
  lblProgressInfo = core::Named<QLabel>("lblProgressInfo", this);
  grid->addWidget(lblSelectFile, 0, 0);
  grid->addWidget(txtFileName, 0, 1);
  grid->addWidget(btnSF, 0, 2);
  grid->addWidget(second_, 1, 1, Qt::AlignRight);
  grid->addWidget(btnDownload, 1, 2);
  grid->addWidget(proDFU, 2, 0, 1, 3);
  grid->addWidget(lblProgressInfo, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  proDFU->hide();
  lblProgressInfo->hide();
}

void FirmwareFileFrame::ShowProgressMax(int maximum) {
  proDFU->setMaximum(maximum);
  proDFU->repaint();
}

void FirmwareFileFrame::ShowProgressPosition(int position) {
  proDFU->setValue(position);
  proDFU->repaint();
}

void FirmwareFileFrame::ShowLabelText(const QString& text) {
  lblProgressInfo->setText(text);
  lblProgressInfo->repaint();
}

QString FirmwareFileFrame::ChooseFirmwareFile(const QString& filter, bool running) {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = filter;
  const QString path = platform::ChooseFile(request);
  // A cancelled dialog leaves the field, the stored name and the buttons untouched.
  if (path.isEmpty()) return path;
  txtFileName->setText(path);
  // Only the name is stored, without its folder: C:/fw/a.bin becomes a.bin. The field keeps the
  // full path.
  core::Context().Get<TransferState>().DownloadFileName = QFileInfo(path).fileName();
  if (running) return path;
  proDFU->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
  return path;
}

}  // namespace downloads
