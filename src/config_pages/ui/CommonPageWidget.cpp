/*
 * Builds the common settings page and keeps its controls in step with the rules in config, which
 * work on a CommonPageState and never touch a widget. A change by the user, a new model or new
 * lists capture the state, pass it through a rule and apply it again. Two things outside the page
 * travel in that state as well: the cutter retreat combo, looked up in the surrounding window, and
 * the density limits in the application context. The handlers registered at the end of
 * construction give the read and write flows the same access.
 */
#include "config_pages/ui/CommonPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "config_pages/CommonInterplay.h"
#include "config_pages/LangTexts.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/ChildSearch.h"
#include "core/ui/NamedWidget.h"
#include "program/ParamLimits.h"
#include "program/ParamValueLists.h"
#include "platform/GuiThread.h"
#include "printer_io/KeyProtocol.h"

namespace config::ui {

namespace {

// Captions of the page's own controls, by control name and language key.
struct Caption {
  const char* control;
  const char* key;
};
// A control's name and its language key often differ: Label14, for one, is the buzzer caption.
// Label7 is left out on purpose of this walk, since its text belongs to the page state as
// densityLabel and would be overwritten here.
constexpr Caption kCaptions[] = {
    {"lblRibbon", "lblRibbon"},           {"lblZPrintMode", "lblZPrintMode"},
    {"lblMaximumLen", "lblMaximumlen"},
    {"lblZTearOff", "lblZTearOff"},       {"lblSensorSelect", "lblSensorSelect"},
    {"lblZMediaPowerUp", "lblZMediaPowerUp"}, {"lblZHeadClose", "lblZHeadClose"},
    {"lblProtocol", "lblProtocol"},       {"Label14", "lblBuzzerVolume"},
    {"lblSpeed", "lblSpeed"},             {"lblDensity", "lblDensity"},
    {"lblPaperSensor", "lblPaperSensor"}, {"lblReprintAfterError", "lblReprintWhenError"},
    {"lblMilleageSwitch", "lblMilleageSwitch"}, {"Label19", "lblAdjust"},
    {"lblAuthorizationCount", "lang_AuthorizationCount"}, {"Label1", "lblTakenPaperUnit"},
    {"Label13", "lblSpeedUnit"},
    {"Button22", "btnReadCurrenetPage"},  {"Button23", "btnSetCurrenetPage"},
};

// The rows' geometry: the first row's top, the caption and input columns, the
// pitch of every row and the height of its controls, and the band of the two
// rows the control rules place (from their top to the bottom of the second).
constexpr int kFirstTop = 10;
constexpr int kLabelLeft = 19;
constexpr int kInputLeft = 206;
constexpr int kRowPitch = 23;
constexpr int kControlHeight = 21;
constexpr int kFreeRowsTop = 319;
// 319 + 2 * 23 = 365, counted from the top of the page.
constexpr int kFreeRowsBottom = kFreeRowsTop + 2 * kRowPitch;
constexpr int kFreeInputWidth = 150;

QStringList FileTexts(std::initializer_list<const char*> keys) {
  QStringList texts;
  for (const char* key : keys) texts << core::LangCurrentText(key);
  return texts;
}

QStringList HeatAdjustments() {
  constexpr int kSteps = 3;
  QStringList items;
  // Counts from -3 to 3, which gives seven entries with 0 in the middle, at index 3.
  for (int i = -kSteps; i <= kSteps; ++i) items << QString::number(i);
  return items;
}

}  // namespace

CommonPageWidget::CommonPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlComSet"));
  // Has to come first: the handlers, the captions and the registered flows all use the controls
  // made here.
  BuildRows();
  ConnectHandlers();
  ApplyLanguageTexts();
  RegisterWithFlows();
}

CommonPageWidget::~CommonPageWidget() { config::UnregisterPage(config::Page::Common); }

// Fills the next grid row: caption in column 0, input in 1, then the unit and the tick box in 2
// and 3 where a name is given. It leaves row_ on the following row, which is why code that adds
// something to the row just made uses row_ - 1.
template <typename Control>
Control* CommonPageWidget::AddRow(const char* label, const char* control, const char* unit, const char* flag) {
  grid_->addWidget(core::Named<QLabel>(label, this), row_, 0);
  auto* c = core::Named<Control>(control, this);
  grid_->addWidget(c, row_, 1);
  if (unit != nullptr) grid_->addWidget(core::Named<QLabel>(unit, this), row_, 2);
  if (flag != nullptr) grid_->addWidget(core::Named<QCheckBox>(flag, this), row_, 3);
  ++row_;
  return c;
}

QComboBox* CommonPageWidget::AddComboRow(const char* label, const char* combo, const char* flag) {
  auto* c = AddRow<QComboBox>(label, combo, nullptr, flag);
  config::ui::ForgetUnknownOnChoice(c);
  return c;
}

QLineEdit* CommonPageWidget::AddEditRow(const char* label, const char* edit, const char* unit, const char* flag) {
  return AddRow<QLineEdit>(label, edit, unit, flag);
}

void CommonPageWidget::BuildRows() {
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(kLabelLeft, kFirstTop, grid_->contentsMargins().right(), grid_->contentsMargins().bottom());
  grid_->setVerticalSpacing(0);
  // The spacing is taken off because the grid adds it again between the columns. With a spacing of
  // 6 the caption column gets 206 - 19 - 6 = 181, and the inputs start at 19 + 181 + 6 = 206.
  grid_->setColumnMinimumWidth(0, kInputLeft - kLabelLeft - grid_->horizontalSpacing());
  cmbRibbon = AddComboRow("lblRibbon", "cmbRibbon", "chkRwFlag_Ribbon");
  // Whether the model has the ribbon row: a note for debug mode.
  auto* ribbonNote = core::Named<QLineEdit>("txtSupport_Ribbon", this);
  ribbonNote->setReadOnly(true);
  ribbonNote->hide();
  grid_->addWidget(ribbonNote, row_ - 1, 2);
  cmbZPrintMode = AddComboRow("lblZPrintMode", "cmbZPrintMode", "chkRwFlag_ZPrintMode");
  cmbCutterType = core::Named<QComboBox>("cmbCutterType", this);
  // Shares the print mode's row and takes the unit column, which AddComboRow leaves empty.
  grid_->addWidget(cmbCutterType, row_ - 1, 2);
  // The unit label follows the unit buttons of the main window.
  txtMaxiMumLen = AddEditRow("lblMaximumLen", "txtMaxiMumLen", "lblmm1", "chkRwFlag_MaxiMumLen");
  txtTearOff = AddEditRow("lblZTearOff", "txtTearOff", "Label1", "chkRwFlag_TearOff");
  cmbSensorSelect = AddComboRow("lblSensorSelect", "cmbSensorSelect", "chkRwFlag_SensorSelect");
  cmbZMediaPowerUp = AddComboRow("lblZMediaPowerUp", "cmbZMediaPowerUp", "chkRwFlag_ZMediaPowerUp");
  cmbZHeadClose = AddComboRow("lblZHeadClose", "cmbZHeadClose", "chkRwFlag_ZHeadClose");
  cmbProtocol = AddComboRow("lblProtocol", "cmbProtocol", "chkRwFlag_Protocol");
  cmbBuzzerVolume = AddComboRow("Label14", "cmbBuzzerVolume", "chkRwFlag_BuzzerVolume");
  cmbPrintSpeed = AddComboRow("lblSpeed", "cmbPrintSpeed", "chkRwFlag_Speed");
  grid_->addWidget(core::Named<QLabel>("Label13", this), row_ - 1, 2);
  txtDensity = AddEditRow("lblDensity", "txtDensity", "Label7", "chkRwFlag_Density");
  // AddEditRow makes the unit label but returns only the edit, so the label is fetched by name.
  // CaptureState and ApplyState use this pointer without a test, so the name here must match the
  // one given in the row above.
  Label7 = findChild<QLabel*>(QStringLiteral("Label7"));
  cmbPaperSensor = AddComboRow("lblPaperSensor", "cmbPaperSensor", "chkRwFlag_PaperSensor");
  cmbReprintAfterError = AddComboRow("lblReprintAfterError", "cmbReprintAfterError", "chkRwFlag_ReprintAfterError");
  AddFreeRows();
  cmbHeatAdj = AddComboRow("Label19", "cmbHeatAdj", "chkRwFlag_HeatAdj");
  // The free band is left out because FitFreeBand sets its height; a fixed pitch here would keep a
  // gap open while its controls are hidden.
  for (int row = 0; row < row_; ++row)
    if (row != freeBandRow_) grid_->setRowMinimumHeight(row, kRowPitch);
  // Only the inputs get the fixed height, 21 in a pitch of 23. The walk must follow the last row,
  // or inputs added later would keep their own height.
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QLineEdit*>(control) != nullptr)
      control->setFixedHeight(kControlHeight);
  Button22 = core::Named<QPushButton>("Button22", this);
  Button23 = core::Named<QPushButton>("Button23", this);
  grid_->addWidget(Button22, row_, 0);
  grid_->addWidget(Button23, row_, 1);
  grid_->setRowStretch(row_ + 1, 1);  // the rows keep their pitch whatever the page's height
  // Also a walk over what exists by now, so a tick box added after this line would start unticked.
  for (QCheckBox* box : findChildren<QCheckBox*>()) box->setChecked(true);
  config::ui::LoadItems(cmbHeatAdj, HeatAdjustments());
}

// Reserves one grid row for the mileage and authorization rows but does not add their controls to
// the grid. The layout therefore does not move them, and the row serves only to hold the space
// open beneath them.
void CommonPageWidget::AddFreeRows() {
  freeBandRow_ = row_++;
  auto* mileageLabel = core::Named<QLabel>("lblMilleageSwitch", this);
  cmbMilleageSwitch = core::Named<QComboBox>("cmbMilleageSwitch", this);
  // This combo is not made by AddComboRow, so it needs the same hook attached by hand.
  config::ui::ForgetUnknownOnChoice(cmbMilleageSwitch);
  auto* countLabel = core::Named<QLabel>("lblAuthorizationCount", this);
  txtAuthorizationCount = core::Named<QLineEdit>("txtAuthorizationCount", this);
  freeRows_ = {mileageLabel, cmbMilleageSwitch, countLabel, txtAuthorizationCount};
  for (QLabel* label : {mileageLabel, countLabel}) label->setFixedSize(kInputLeft - kLabelLeft, kControlHeight);
  // The casts give the list one element type; a combo and an edit pointer together would not let
  // it be deduced.
  for (QWidget* input : {static_cast<QWidget*>(cmbMilleageSwitch), static_cast<QWidget*>(txtAuthorizationCount)})
    input->setFixedWidth(kFreeInputWidth);
  for (QWidget* control : freeRows_) {
    // Hidden before the filter is installed, so these calls do not reach eventFilter; the single
    // FitFreeBand below sets the first height.
    control->hide();
    control->installEventFilter(this);
  }
  FitFreeBand();
}

// Opens the band when at least one free control is shown and closes it otherwise. Thirteen rows
// come before it, so its top is 10 + 13 * 23 = 309 and its open height 365 - 309 = 56. The heat
// adjustment row then starts at 365, or at 309 when the band is closed. isHidden tells whether the
// control itself was hidden, so the answer is also right while the page's tab is not on screen.
void CommonPageWidget::FitFreeBand() {
  const bool shown = std::any_of(freeRows_.begin(), freeRows_.end(), [](const QWidget* w) { return !w->isHidden(); });
  const int bandTop = kFirstTop + freeBandRow_ * kRowPitch;
  grid_->setRowMinimumHeight(freeBandRow_, shown ? kFreeRowsBottom - bandTop : 0);
}

bool CommonPageWidget::eventFilter(QObject* watched, QEvent* event) {
  // These two events follow a control's own show or hide even while its parent is invisible,
  // unlike the plain show and hide events. The event is then passed on, as the filter only
  // watches.
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) FitFreeBand();
  return QWidget::eventFilter(watched, event);
}

void CommonPageWidget::ConnectHandlers() {
  // The activated signal is sent for a choice by the user and not for a change from code, so the
  // ApplyState at the end of each handler does not set off further handlers.
  connect(cmbZPrintMode, &QComboBox::activated, this, &CommonPageWidget::cmbZPrintModeChange);
  connect(cmbCutterType, &QComboBox::activated, this, &CommonPageWidget::cmbCutterTypeChange);
  connect(cmbPaperSensor, &QComboBox::activated, this, &CommonPageWidget::cmbPaperSensorChange);
  connect(cmbProtocol, &QComboBox::activated, this, &CommonPageWidget::cmbProtocolChange);
}

config::CommonPageState CommonPageWidget::CaptureState() const { return CaptureState(CutterRetreat()); }

void CommonPageWidget::ApplyState(const config::CommonPageState& s) { ApplyState(s, CutterRetreat()); }

// The caller hands in the retreat combo so that one lookup serves both capture and apply. With
// null the state's retreat field stays at its default, with no items.
config::CommonPageState CommonPageWidget::CaptureState(const QComboBox* retreat) const {
  config::CommonPageState s;
  s.ribbon = CaptureCombo(cmbRibbon);
  s.printMode = CaptureCombo(cmbZPrintMode);
  s.cutterType = CaptureCombo(cmbCutterType);
  if (retreat != nullptr) s.cutterRetreat = CaptureCombo(retreat);
  s.sensorSelect = CaptureCombo(cmbSensorSelect);
  s.mediaPowerUp = CaptureCombo(cmbZMediaPowerUp);
  s.headClose = CaptureCombo(cmbZHeadClose);
  s.protocol = CaptureCombo(cmbProtocol);
  s.buzzer = CaptureCombo(cmbBuzzerVolume);
  s.speed = CaptureCombo(cmbPrintSpeed);
  s.paperSensor = CaptureCombo(cmbPaperSensor);
  s.reprintAfterError = CaptureCombo(cmbReprintAfterError);
  s.mileageSwitch = CaptureCombo(cmbMilleageSwitch);
  s.heatAdj = CaptureCombo(cmbHeatAdj);
  s.maxLength = CaptureEdit(txtMaxiMumLen);
  s.tearOff = CaptureEdit(txtTearOff);
  s.density = CaptureEdit(txtDensity);
  s.authorizationCount = CaptureEdit(txtAuthorizationCount);
  s.flags = config::ui::CaptureFlags(this);
  // The limits are shared application data, not controls. They are copied into the state so that a
  // rule can change them along with the density edit; without limits in the context the two fields
  // stay unset.
  if (const auto* limits = core::Context().Find<program::ParamLimits>()) {
    s.densityMin = limits->DensityMin;
    s.densityMax = limits->DensityMax;
  }
  s.densityLabel = Label7->text();
  return s;
}

void CommonPageWidget::ApplyState(const config::CommonPageState& s, QComboBox* retreat) {
  ApplyCombo(cmbRibbon, s.ribbon);
  ApplyCombo(cmbZPrintMode, s.printMode);
  ApplyCombo(cmbCutterType, s.cutterType);
  // An empty list means that nothing was captured or loaded for the retreat, so the combo in the
  // window keeps its contents instead of being emptied.
  if (retreat != nullptr && !s.cutterRetreat.items.isEmpty())
    ApplyCombo(retreat, s.cutterRetreat);
  ApplyCombo(cmbSensorSelect, s.sensorSelect);
  ApplyCombo(cmbZMediaPowerUp, s.mediaPowerUp);
  ApplyCombo(cmbZHeadClose, s.headClose);
  ApplyCombo(cmbProtocol, s.protocol);
  ApplyCombo(cmbBuzzerVolume, s.buzzer);
  ApplyCombo(cmbPrintSpeed, s.speed);
  ApplyCombo(cmbPaperSensor, s.paperSensor);
  ApplyCombo(cmbReprintAfterError, s.reprintAfterError);
  ApplyCombo(cmbMilleageSwitch, s.mileageSwitch);
  ApplyCombo(cmbHeatAdj, s.heatAdj);
  ApplyEdit(txtMaxiMumLen, s.maxLength);
  ApplyEdit(txtTearOff, s.tearOff);
  ApplyEdit(txtDensity, s.density);
  ApplyEdit(txtAuthorizationCount, s.authorizationCount);
  if (auto* limits = core::Context().Find<program::ParamLimits>()) {
    // Each limit is written back on its own and only when set, so a state without limits leaves
    // the shared ones alone.
    if (s.densityMin) limits->DensityMin = *s.densityMin;
    if (s.densityMax) limits->DensityMax = *s.densityMax;
  }
  Label7->setText(s.densityLabel);
}

// The combo belongs to the surrounding window, not to this page, so it is looked up at each use
// and may be null, for instance when the page stands alone. Callers must allow for that.
QComboBox* CommonPageWidget::CutterRetreat() const {
  return window()->findChild<QComboBox*>(QStringLiteral("cmbCutterRetreat"));
}

config::CommonPageEnv CommonPageWidget::CaptureEnv() const {
  config::CommonPageEnv env = config::ModelEnv(core::Context().Find<program::ParamValueLists>(), ProgramPageEnv());
  // Takes the captions as they are now, so an environment kept across a language change would hold
  // the old texts; the methods here take a new one for each use.
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

void CommonPageWidget::ApplyModel() {
  // Looked up once, so the combo that was captured is the one the result is applied to.
  QComboBox* retreat = CutterRetreat();
  config::CommonPageState s = CaptureState(retreat);
  config::ApplyModelLists(s, core::Context().Find<program::ParamValueLists>(), CaptureEnv());
  ApplyState(s, retreat);
}

void CommonPageWidget::ApplyPageOwnedLists() {
  QComboBox* retreat = CutterRetreat();
  auto s = CaptureState(retreat);
  config::ApplyPageOwnedLists(s, core::Context().Find<program::ParamValueLists>(), ProgramPageEnv());
  ApplyState(s, retreat);
}

void CommonPageWidget::ApplyLanguageTexts() {
  // One walk of the page for every captioned control: a caption makes, names,
  // moves or frees no named object, so each is the one findChild would find.
  QList<QString> controls;
  for (const Caption& c : kCaptions) controls.append(QString::fromLatin1(c.control));
  const QList<QWidget*> found = core::FindChildrenByName<QWidget>(*this, controls);
  qsizetype at = 0;
  for (const Caption& c : kCaptions) {
    // Pairs by position: the names were collected in the order of kCaptions, and at moves on once
    // per caption, whatever kind of control it is. A null entry would fail both casts and be
    // passed over.
    QWidget* w = found[at++];
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(core::LangCurrentText(c.key));
    else if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(core::LangCurrentText(c.key));
  }
  // These lists are texts of the current language, so they are loaded again with the captions.
  // Their order is the meaning of the index: 0 is the full cut, 1 the half cut.
  config::ui::LoadItems(cmbCutterType, FileTexts({"lblCutter_Full", "lblCutter_Half"}));
  config::ui::LoadItems(cmbBuzzerVolume,
                        FileTexts({"cmbBuzzerVolume1", "cmbBuzzerVolume2", "cmbBuzzerVolume3", "cmbBuzzerVolume4"}));
}

void CommonPageWidget::FillPrintSpeedList() {
  config::ui::LoadItems(cmbPrintSpeed, config::PrintSpeeds(ProgramPageEnv()));
}

// The common path of the four change handlers. The environment is taken before the rule runs, so
// the rule sees the page as the user's choice left it, and all the controls are applied afterwards
// because one choice may alter several fields.
template <typename Change>
void CommonPageWidget::RunChange(Change change) {
  QComboBox* retreat = CutterRetreat();
  config::CommonPageState s = CaptureState(retreat);
  change(s, CaptureEnv());
  ApplyState(s, retreat);
}

void CommonPageWidget::cmbZPrintModeChange() {
  RunChange([](config::CommonPageState& s, const config::CommonPageEnv& env) { config::PrintModeChanged(s, env); });
}

void CommonPageWidget::cmbCutterTypeChange() {
  RunChange([](config::CommonPageState& s, const config::CommonPageEnv&) { config::CutterTypeChanged(s); });
}

void CommonPageWidget::cmbPaperSensorChange() {
  RunChange([](config::CommonPageState& s, const config::CommonPageEnv& env) { config::PaperSensorChanged(s, env); });
}

void CommonPageWidget::cmbProtocolChange() {
  RunChange([](config::CommonPageState& s, const config::CommonPageEnv& env) { config::ProtocolChanged(s, env); });
}

void CommonPageWidget::RegisterWithFlows() {
  QPointer<CommonPageWidget> self(this);
  config::PageHandlers h;
  // The pointer is tested inside the inner call, at the moment it runs on the GUI thread, because
  // the page may be gone by then; a test before the hand-over would not cover that time.
  h.prepareRead = [self] {
    platform::RunOnGuiThread([self] {
      if (self) self->FillPrintSpeedList();
    });
  };
  // Has to run before the wrapping below, which takes over the loadControls set here; in the other
  // order the wrapper would be replaced.
  config::SetStateHandlers(h, this, &config::ReadCommonPage, &config::WriteCommonPage);
  // A loaded command language brings its density range, as the user's choice does.
  h.loadControls = [self, load = std::move(h.loadControls)](const config::ControlValues& values) {
    load(values);
    // Loading from code sends no activated signal, so the protocol handler is called by hand,
    // after the values are in the controls it captures.
    if (self) self->cmbProtocolChange();
  };
  config::RegisterPage(config::Page::Common, std::move(h));
}

}  // namespace config::ui
