#pragma once
// The inner-font page (pnlInnerFont): the font file field and its chooser,
// the download button that doubles as its cancel button, the progress label
// and bar. The transfer is the window's shared inner-font transfer.
#include <QWidget>

#include "downloads/RowDownloadFlow.h"
#include "main_window/ui/WindowParts.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace downloads {

class InnerFontPage : public QWidget, public IDownloadControls, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit InnerFontPage(QWidget* parent = nullptr);

  void Button45Click();
  void Button47Click();

  QString Caption() const override;
  void SetCaption(const QString& text) override;
  void SetProgressMax(int maximum) override;
  void ShowProgress(int position, const QString& text) override;
  void HideProgress() override {}

  // The file label reads "lblSelectFile" (Label3 is the firmware page's).
  void ApplyLanguage() override;

  QLabel* Label45;  // the font file's label
  QLineEdit* txtFileName1;
  QPushButton* Button45;
  QPushButton* Button47;
  QLabel* Label48;
  QProgressBar* ProgressBar3;
};

}  // namespace downloads
