#pragma once
// The common page (content of the tab "tabComSet"): one row per parameter with
// its label, control and read/write check box, and the page's own Read and Set
// buttons. The rows keep a fixed pitch, hidden or shown, so that the mileage
// switch and the authorization count, which the control rules place at fixed
// spots for the model that has them, stand in a band the rows leave free
// while they show. The cutter retreat it reads and sets with the print mode is
// page 2's. The widget only moves values between its controls and the page
// state; reading, writing and the interplay of the combos are page logic.
#include <QWidget>

#include "config_pages/CommonPage.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace config::ui {

class CommonPageWidget : public QWidget {
 public:
  explicit CommonPageWidget(QWidget* parent = nullptr);
  ~CommonPageWidget() override;

  config::CommonPageState CaptureState() const;
  void ApplyState(const config::CommonPageState& state);
  config::CommonPageEnv CaptureEnv() const;

  // The lists of the current model into the combos (the model apply runs it).
  void ApplyModel();
  // In the main window: the lists the page loads itself; the control rules load the others.
  void ApplyPageOwnedLists();
  void ApplyLanguageTexts();
  void FillPrintSpeedList();

  void cmbZPrintModeChange();
  void cmbCutterTypeChange();
  void cmbPaperSensorChange();
  void cmbProtocolChange();

  QPushButton* ReadButton() const { return Button22; }
  QPushButton* SetButton() const { return Button23; }

 private:
  void BuildRows();
  // Label, control, unit label and read/write box in the next grid row; a null name leaves its cell empty.
  template <typename Control>
  Control* AddRow(const char* label, const char* control, const char* unit, const char* flag);
  QComboBox* AddComboRow(const char* label, const char* combo, const char* flag);
  QLineEdit* AddEditRow(const char* label, const char* edit, const char* unit, const char* flag);
  // The mileage switch and authorization count rows: outside the grid, where the control rules put them.
  void AddFreeRows();
  // The band they stand in is as high as they need while one of them shows, else empty.
  void FitFreeBand();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ConnectHandlers();
  // Page 2's cutter retreat, which the print mode sets too; null without page 2.
  QComboBox* CutterRetreat() const;
  // A capture and its apply share one search of the window for the retreat:
  // what runs between them (the state's rules, the labels' texts read, the
  // combos and edits set with their signals blocked) makes, names, moves and
  // frees no object.
  config::CommonPageState CaptureState(const QComboBox* retreat) const;
  void ApplyState(const config::CommonPageState& state, QComboBox* retreat);
  void RegisterWithFlows();
  template <typename Change>
  void RunChange(Change change);

  QGridLayout* grid_ = nullptr;
  int row_ = 0;
  int freeBandRow_ = 0;
  QList<QWidget*> freeRows_;
  QComboBox *cmbRibbon = nullptr, *cmbZPrintMode = nullptr, *cmbCutterType = nullptr,
            *cmbSensorSelect = nullptr, *cmbZMediaPowerUp = nullptr, *cmbZHeadClose = nullptr, *cmbProtocol = nullptr,
            *cmbBuzzerVolume = nullptr, *cmbPrintSpeed = nullptr, *cmbPaperSensor = nullptr,
            *cmbReprintAfterError = nullptr, *cmbMilleageSwitch = nullptr, *cmbHeatAdj = nullptr;
  QLineEdit *txtMaxiMumLen = nullptr, *txtTearOff = nullptr, *txtDensity = nullptr, *txtAuthorizationCount = nullptr;
  QLabel* Label7 = nullptr;
  QPushButton *Button22 = nullptr, *Button23 = nullptr;
};

}  // namespace config::ui
