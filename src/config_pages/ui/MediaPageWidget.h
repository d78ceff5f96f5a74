#pragma once
// Page 2 of the configuration area (content of the tab "tabComSet2"), with the
// page's Read and Set buttons and the print height's own Set button. Its rows
// stand where the model's row plan puts them (PlaceRows); the rest are hidden.
// The cutter retreat is this page's; the common page reads it too.
#include <QPointer>
#include <QWidget>

#include "config_pages/MediaPage.h"
#include "config_pages/Page2RowPlan.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace config::ui {

class MediaPageWidget : public QWidget {
 public:
  explicit MediaPageWidget(QWidget* parent = nullptr);
  ~MediaPageWidget() override;

  config::MediaPageState CaptureState() const;
  void ApplyState(const config::MediaPageState& state);
  config::MediaPageEnv CaptureEnv() const;
  void ApplyModel();
  // In the main window: the lists the page loads itself; the control rules load the others.
  void ApplyPageOwnedLists();
  void ApplyLanguageTexts();

  void page2HeightSet();
  // Hides every row, then shows the plan's rows at their slots (the Read and
  // Set buttons below them) and takes its items for the QR-code versions and
  // the learning thresholds.
  void PlaceRows(const config::Page2Plan& plan);

  QPushButton* ReadButton() const { return Button24; }
  QPushButton* SetButton() const { return Button25; }

 private:
  void BuildRows();
  // The row plan's flag boxes, unit and tip labels that no value row made.
  void AddPlanLabels();
  void RegisterWithFlows();

  QComboBox *cmbPrintMode = nullptr, *cmbRiband = nullptr, *cmbDetectionSwitch = nullptr, *cmbQRCodeVersion = nullptr,
            *cmbPositioningMode = nullptr, *cmbLabelSwitch = nullptr, *cmbCustomerCode = nullptr,
            *cmblRepeatLastLabel = nullptr, *cmbRotation = nullptr, *cmbConnectType = nullptr,
            *cmb_sensor_gear = nullptr, *cmb_learn_threshold_level = nullptr, *cmbCutterRetreat = nullptr;
  QLineEdit *txtl2Density = nullptr, *txtDetectNumber = nullptr, *txtRFIDMilleage = nullptr,
            *txt2PaperHeight = nullptr, *txt2BuzzerVolume = nullptr, *txtQRCodeYOffset = nullptr,
            *txtBlackMarkDetectDepth = nullptr, *txtLabelDetectDepth = nullptr, *txt2HorizontalOffset = nullptr,
            *txt2VerticalOffset = nullptr, *txt2PageWidth = nullptr, *txt2PreGapHeight = nullptr,
            *txt2PrePaperHeight = nullptr, *txt2HeatTime = nullptr, *txt2PrintHeight = nullptr;
  QCheckBox* CheckBox11 = nullptr;
  QPushButton *page2BtnHeight = nullptr, *Button24 = nullptr, *Button25 = nullptr;
};

}  // namespace config::ui
