#pragma once
// The firmware page's screen-file group ("grpDownScreenFile"): the download
// type and file type, the file and logo id, the start button that doubles as
// its stop button, the transfer and install progress and the logo erase
// button. A thin view over the two-stage download flow; while a download runs
// the window's printer controls are locked through its lock list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "downloads/ScreenDownloadFlow.h"
#include "downloads/ui/ProgramTexts.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

class ScreenFileGroup : public QWidget, public IScreenDownloadView, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit ScreenFileGroup(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~ScreenFileGroup() override;

  ScreenDownloadFlow& Flow() { return flow_; }

  void ComboBox1Change();
  void Button1Click();
  void Button4Click();
  void Button5Click() { flow_.Button5Click(Edit2->text()); }
  // "AutoTest": repeats the firmware update every 180 s (Timer4) and starts
  // this group's download once; "Stop" ends the repeats.
  void Button42Click();
  // Double clicks on the file and logo id fields: in debug mode a test error
  // box ("Edit1_xx", "Edit2_xx"); otherwise nothing.
  void Edit1DblClick();
  void Edit2DblClick();

  QLabel* Label8 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* lblDFUType = nullptr;
  QComboBox* cmbDFUType = nullptr;
  QLabel* lLID = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button42 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label6 = nullptr;
  QProgressBar* pU = nullptr;
  QLabel* lU = nullptr;
  QLabel* lblSpace = nullptr;

  // --- IScreenDownloadView ---
  QString StartCaption() const override { return Button4->text(); }
  void SetStartCaption(const QString& text) override { Button4->setText(text); }
  void LockWindow() override;
  void UnlockWindow() override;
  void ShowTransfer(int maximum) override;
  void SetTransfer(int position, const QString& text) override;
  void SetTransferText(const QString& text) override;
  void ShowInstall(int maximum) override;
  void SetInstall(int position, const QString& text) override;
  void HideProgress() override;
  void SetEraseVisible(bool visible) override { Button5->setVisible(visible); }
  void ResetScreenDownloadUI() override;

  // --- WindowPart ---
  void ApplyLanguage() override { FillDownloadTypes(); }
  void ApplyModel() override { FillDownloadTypes(); }
  // The firmware page brought forward: the size limit of its downloads, no
  // progress shown, the first download type.
  void PanelShown(const QString& panelName) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The download types the model offers: screen file and logo, and RFID
  // firmware for the models that take it.
  void FillDownloadTypes();
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  int chosenType_ = -1;  // the download type Edit1's file was chosen for
  ScreenDownloadFlow flow_;
};

}  // namespace downloads
