#pragma once
// The ZPL emulation page (content of the tab "tabZPL"): the print width and the
// language's three special characters, with the page's Read and Set buttons.
// The label top and left position are kept but hidden; nothing reads or writes them.
#include <QWidget>

#include "config_pages/ZplPage.h"

class QLineEdit;
class QPushButton;

namespace config::ui {

class ZplPageWidget : public QWidget {
 public:
  explicit ZplPageWidget(QWidget* parent = nullptr);
  ~ZplPageWidget() override;

  config::ZplPageState CaptureState() const;
  void ApplyState(const config::ZplPageState& state);
  config::ZplPageEnv CaptureEnv() const;
  void ApplyLanguageTexts();

  QPushButton* ReadButton() const { return Button26; }
  QPushButton* SetButton() const { return Button27; }

 private:
  void RegisterWithFlows();

  QLineEdit *txtZPrintWidth = nullptr, *txtZControlPrefix = nullptr, *txtZFormatPrefix = nullptr,
            *txtZDelimiterChar = nullptr;
  QPushButton *Button26 = nullptr, *Button27 = nullptr;
};

}  // namespace config::ui
