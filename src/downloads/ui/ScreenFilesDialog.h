#pragma once
// The screen-files dialog ("frm_Screen"): screen firmware, screen resources
// or a logo picture downloaded to the printer's screen, a logo erased by its
// id, and the printer's used and free space. A thin view over the
// screen-files flow.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "downloads/ScreenFilesFlow.h"
#include "downloads/ui/ProgramTexts.h"

namespace downloads {

class ScreenFilesDialog : public QDialog, public IScreenFilesView {
  Q_OBJECT
 public:
  explicit ScreenFilesDialog(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~ScreenFilesDialog() override;

  ScreenFilesFlow& Flow() { return flow_; }

  void InitLanguage();
  void ComboBox1Change();
  void btnSFClick();
  void btnDownloadClick();
  void Button1Click() { flow_.Button1Click(Edit2->text()); }
  void btnCloseClick() { close(); }

  QGroupBox* pnl1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* lblDFUType = nullptr;
  QComboBox* cmbDFUType = nullptr;
  QLabel* lLID = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lU = nullptr;
  QProgressBar* pU = nullptr;
  QLabel* lblSpace = nullptr;
  QPushButton* btnClose = nullptr;

  // --- IScreenFilesView ---
  QString DownloadCaption() const override { return btnDownload->text(); }
  void SetDownloadCaption(const QString& text) override { btnDownload->setText(text); }
  void ShowTransfer(int maximum) override;
  void SetTransfer(int position, const QString& text) override;
  void ShowInstall(int maximum) override;
  void SetInstall(int position, const QString& text) override;
  void AppendInstallText(const QString& text) override { lU->setText(lU->text() + text); }
  void HideProgress() override;
  void SetDeleteVisible(bool visible) override;
  void ShowSpace(const QString& text) override;

 protected:
  // FormShow: captions, the printer's free space as the limit, type 0.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildComponents();
  // Clears a chosen file of another download type than the one shown.
  void DropFileOfOtherType();
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  int chosenType_ = -1;  // the download type txtFileName's file was chosen for
  ScreenFilesFlow flow_;
};

// The configuration panel's screen button.
void ShowScreenFilesDialog(QWidget* parent);

}  // namespace downloads
