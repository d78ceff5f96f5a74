#pragma once
// The window that names a newer firmware and opens its download link with the
// desktop. Only a web link (http or https) is opened: the link comes from a
// network service.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "downloads/ui/ProgramTexts.h"

namespace downloads {

class NewerFirmwareDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewerFirmwareDialog(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());

  void InitLanguage();
  void SetLatestVersion(const QString& latestVersion, const QString& downloadLink);
  void btnDownPrtFwVerClick();

  QLabel* pnlVer;
  QPushButton* btnDownPrtFwVer;
  QString LatestVersion;
  QString DownloadLink;

 private:
  TextLookup texts_;
};

}  // namespace downloads
