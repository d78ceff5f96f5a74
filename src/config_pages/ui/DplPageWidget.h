#pragma once
// The DPL emulation page (content of the tab "tabDPL"): its controls live in
// the scroll box sboxDPL and are stacked as parameter rows, so that the
// user-code rows show only while the user-defined control-code set is chosen,
// the label width only in the text protocol and the offsets for the models
// that have them.
#include <QWidget>

#include "config_pages/DplPage.h"
#include "config_pages/ui/DplUserCodeEdits.h"
#include "config_pages/ui/ParamRows.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace config::ui {

class DplPageWidget : public QWidget {
 public:
  explicit DplPageWidget(QWidget* parent = nullptr);
  ~DplPageWidget() override;

  config::DplPageState CaptureState() const;
  void ApplyState(const config::DplPageState& state);
  config::DplPageEnv CaptureEnv() const;
  // The control-code sets of the model, and the user-code rows made anew.
  void ApplyModel();
  void ApplyLanguageTexts();

  // The user-code rows for the current model and language, then the stacking.
  void CreateDplUserCodeRows();
  // Stacks the rows the current choice and model show.
  void UpdateDplControlCodeRows();
  void cmbDControlCodesSelect();

  const ParamRows& Page2Rows() const { return Page2Rows_; }
  const DplUserCodeEdits& DplUserCodeRows() const { return DplUserCodeRows_; }
  QPushButton* ReadButton() const { return Button28; }
  QPushButton* SetButton() const { return Button29; }

 private:
  void BuildControls();
  void RegisterWithFlows();
  QWidget* Child(const char* name) const;

  QScrollArea* sboxDPL = nullptr;
  QWidget* content_ = nullptr;
  QComboBox* cmbDControlCodes = nullptr;
  QLineEdit *txtDLabelWidth = nullptr, *txtDColumnOffse = nullptr, *txtDRowOffset = nullptr;
  QPlainTextEdit* mmoDPL1 = nullptr;
  QPushButton *Button28 = nullptr, *Button29 = nullptr;
  valuelists::ValueList controlCodeList_;
  DplUserCodeEdits DplUserCodeRows_;
  ParamRows Page2Rows_;
};

}  // namespace config::ui
