#pragma once
// The "other" page (content of the tab "tabOtherA"): the printer's resolution
// and ribbon length (both read only) and the code page, with the page's own
// Read and Set buttons.
#include <QWidget>

#include "config_pages/OtherPages.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace config::ui {

class OtherPageWidget : public QWidget {
 public:
  explicit OtherPageWidget(QWidget* parent = nullptr);
  ~OtherPageWidget() override;

  config::OtherPageState CaptureState() const;
  void ApplyState(const config::OtherPageState& state);
  config::OtherPageEnv CaptureEnv() const;
  void ShowDpi(const QString& dpiText);
  // The model apply decides whether the code page is read and written.
  void SetCodePageAccess(bool readable, bool writable);
  // The code-page list of the current model into cmbCodepage.
  void ApplyModel();
  void ApplyLanguageTexts();

  QPushButton* ReadButton() const { return Button40; }
  QPushButton* SetButton() const { return Button41; }

 private:
  void RegisterWithFlows();

  QComboBox *cmbDpi = nullptr, *cmbCodepage = nullptr;
  QLineEdit* txtRibbonLength = nullptr;
  QPushButton *Button40 = nullptr, *Button41 = nullptr;
  bool codePageReadable_ = true, codePageWritable_ = true;
  valuelists::ValueList codePageList_;  // the list behind cmbCodepage
};

}  // namespace config::ui
