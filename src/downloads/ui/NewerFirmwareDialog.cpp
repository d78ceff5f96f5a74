/*
 * Shows the newest firmware version and opens its download link on a button press. The constructor
 * sets only the fixed texts; SetLatestVersion must follow, as it fills the version line, stores
 * the link and enables the button only for a web link. The press then uses the stored link.
 */
#include "downloads/ui/NewerFirmwareDialog.h"

#include <QVBoxLayout>

#include "core/DebugLog.h"
#include "core/ui/NamedWidget.h"
#include "main_window/StartupRecords.h"
#include "program/DialogLayout.h"

namespace downloads {

NewerFirmwareDialog::NewerFirmwareDialog(QWidget* parent, TextLookup texts)
    : QDialog(parent), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("frmCheckPrtFwVer"));
  auto* column = new QVBoxLayout(this);
  pnlVer = core::Named<QLabel>("pnlVer", this);
  pnlVer->setAlignment(Qt::AlignCenter);
  btnDownPrtFwVer = core::Named<QPushButton>("btnDownPrtFwVer", this);
  column->addWidget(pnlVer, 1);
  column->addWidget(btnDownPrtFwVer, 0, Qt::AlignCenter);
  resize(320, 120);
  program::SetDialogBorder(this);
  connect(btnDownPrtFwVer, &QPushButton::clicked, this, &NewerFirmwareDialog::btnDownPrtFwVerClick);
  InitLanguage();
}

// Leaves pnlVer alone, since its text needs the version and is made in SetLatestVersion.
void NewerFirmwareDialog::InitLanguage() {
  setWindowTitle(texts_(QStringLiteral("Lang_All_00210067_12")));
  btnDownPrtFwVer->setText(texts_(QStringLiteral("Lang_All_00210069_11")));
}

void NewerFirmwareDialog::SetLatestVersion(const QString& latestVersion, const QString& downloadLink) {
  LatestVersion = latestVersion;
  DownloadLink = downloadLink;
  QString text = texts_(QStringLiteral("Lang_All_00210068_11"));
  const qsizetype at = text.indexOf(QLatin1String("{0}"));
  // Replaces the first {0} only: "New: {0}" with version 1.2 becomes "New: 1.2". A text without
  // the mark is shown unchanged.
  if (at >= 0) text.replace(at, 3, latestVersion);
  pnlVer->setText(text);
  // A link that is no web address is never handed to the desktop.
  btnDownPrtFwVer->setEnabled(mainwindow::IsWebLink(downloadLink));
}

void NewerFirmwareDialog::btnDownPrtFwVerClick() {
  // A refused link is only logged, cut to 200 characters; no box appears.
  if (!mainwindow::OpenServiceLink(DownloadLink))
    core::WriteDebugLog(QStringLiteral("Action:CheckPrtFwVer,Step:link refused,Res:") + DownloadLink.left(200));
}

}  // namespace downloads
