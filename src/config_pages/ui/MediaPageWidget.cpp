/*
 * Builds a settings page whose widgets are all made once, found by object name and then shown or
 * hidden to suit the printer model. Values travel through a plain state: CaptureState copies the
 * widgets into it, free functions in config read or change it, and ApplyState writes it back.
 * PlaceRows decides what is visible and where, while the Read and Set work is handed to the page
 * registry as handlers. The object names are therefore part of the contract: the row plan, the
 * captions and the captured flags and labels all depend on them.
 */
#include "config_pages/ui/MediaPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/AppContext.h"
#include "program/SettingsStore.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {
namespace {

constexpr int kInputWidth = 100;
constexpr int kLabelWidth = 200;
constexpr int kButtonGap = 10;

}  // namespace

// The rows come first because the connection and the captions need their widgets. Registration
// comes last, so the flows get to know the page only once it is complete.
MediaPageWidget::MediaPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlComSet2"));
  BuildRows();
  connect(page2BtnHeight, &QPushButton::clicked, this, &MediaPageWidget::page2HeightSet);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

// The handlers were registered with this page as their target, so they must go before it does. In
// the destructor's body the child widgets still exist; the base class deletes them afterwards.
MediaPageWidget::~MediaPageWidget() { config::UnregisterPage(config::Page::MediaGeometry); }

// Makes the value rows through a temporary grid and keeps pointers to their inputs. The names
// given here must match those of the row plan, since PlaceRows looks the widgets up by name.
void MediaPageWidget::BuildRows() {
  PageGrid g(this);
  cmbPrintMode = g.Combo("lblPrintMode", "cmbPrintMode", "chkPrintMode");
  cmbRiband = g.Combo("lblRiband", "cmbRiband", "chkRiband");
  cmbDetectionSwitch = g.Combo("lblDetectionSwitch", "cmbDetectionSwitch", nullptr);
  cmbQRCodeVersion = g.Combo("lblQRCodeVersion", "cmbQRCodeVersion", nullptr);
  cmbCutterRetreat = g.Combo("lblCutterRetreat", "cmbCutterRetreat", "CheckBox10");
  cmbPositioningMode = g.Combo("lblPositioningMode", "cmbPositioningMode", nullptr);
  g.Layout()->addWidget(core::Named<QLabel>("tipPositioningMode", this), g.Row() - 1, 2);
  cmbLabelSwitch = g.Combo("lblLabelSwitch", "cmbLabelSwitch", nullptr);
  cmbCustomerCode = g.Combo("lblCustomerCode", "cmbCustomerCode", nullptr);
  txtl2Density = g.Edit("lbl2Density", "txtl2Density", "CheckBox1");
  txtDetectNumber = g.Edit("lblDetectNumber", "txtDetectNumber", "CheckBox12");
  txtRFIDMilleage = g.Edit("lblRFIDMilleage", "txtRFIDMilleage", nullptr);
  txt2PaperHeight = g.Edit("lbl2PaperHeight", "txt2PaperHeight", "CheckBox14");
  txt2BuzzerVolume = g.Edit("lbl2BuzzerVolume", "txt2BuzzerVolume", "CheckBox2");
  cmblRepeatLastLabel = g.Combo("lblRepeatLastLabel", "cmblRepeatLastLabel", nullptr);
  cmbRotation = g.Combo("lblRotation", "cmbRotation", nullptr);
  cmbConnectType = g.Combo("lblConnectType", "cmbConnectType", nullptr);
  txtQRCodeYOffset = g.Edit("lblQRCodeYOffset", "txtQRCodeYOffset", nullptr);
  txtBlackMarkDetectDepth = g.Edit("lblBlackMarkDetectDepth", "txtBlackMarkDetectDepth", nullptr);
  txtLabelDetectDepth = g.Edit("lblLabelDetectDepth", "txtLabelDetectDepth", nullptr);
  txt2HorizontalOffset = g.Edit("lbl2HorizontalOffset", "txt2HorizontalOffset", "CheckBox3");
  txt2VerticalOffset = g.Edit("lbl2VerticalOffset", "txt2VerticalOffset", "CheckBox4");
  txt2PageWidth = g.Edit("lbl2PageWidth", "txt2PageWidth", "CheckBox5");
  txt2PreGapHeight = g.Edit("lbl2PreGapHeight", "txa1MriDlcOcfwhg", nullptr, "tipsPreGapHeight");
  txt2PrePaperHeight = g.Edit("lbl2PrePaperHeight", "txt2PrePaperHeight", nullptr, "tipsPrePaperHeight");
  txt2HeatTime = g.Edit("lbl2HeatTime", "txt2HeatTime", "CheckBox13");
  cmb_sensor_gear = g.Combo("lbl_sensor_gear", "cmb_sensor_gear", nullptr);
  cmb_learn_threshold_level = g.Combo("lbl_learn_threshold_level", "cmb_learn_threshold_level", nullptr);
  txt2PrintHeight = g.Edit("lbl2PrintHeight", "txt2PrintHeight", "CheckBox11");
  // The grid call above hands back only the edit, so the check box made with it is fetched by
  // name. page2HeightSet needs it.
  CheckBox11 = findChild<QCheckBox*>(QStringLiteral("CheckBox11"));
  page2BtnHeight = core::Named<QPushButton>("page2BtnHeight", this);
  g.Layout()->addWidget(page2BtnHeight, g.Row() - 1, 2);
  g.Buttons(Button24, "Button24", Button25, "Button25");
  // These two only display values; the program can still write to them.
  for (QLineEdit* readOnly : {txtRFIDMilleage, txt2PaperHeight}) readOnly->setReadOnly(true);
  // Must follow the rows above: it makes only the names that do not exist yet, and run earlier it
  // would create labels under names the rows use.
  AddPlanLabels();
  // The rows stand where the plan puts them; a layout would move them.
  delete layout();
  // Deleting the layout leaves the widgets alive, as they are children of the page. They stay
  // hidden until PlaceRows shows those of a plan.
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) control->hide();
}

void MediaPageWidget::AddPlanLabels() {
  // The names of the page's widgets, gathered in one walk of the page rather
  // than a search of it for each of the plan's hundred controls; a search
  // without a name finds any widget.
  const QList<QWidget*> widgets = findChildren<QWidget*>();
  // Mirrors the nameless search: a null name counts as found as soon as the page has any widget,
  // so such an entry in the plan makes nothing.
  bool anyWidget = !widgets.isEmpty();
  QSet<QString> named;
  for (const QWidget* widget : widgets) named.insert(widget->objectName());
  // The walk takes the rows by number, up to and including PositioningMode. A row numbered after
  // that one would get no widgets here.
  for (int row = 0; row <= static_cast<int>(config::Page2Row::PositioningMode); ++row) {
    const QStringList controls = config::Page2RowControls(static_cast<config::Page2Row>(row));
    for (int position = 0; position < controls.size(); ++position) {
      const QString& name = controls[position];
      if (name.isNull() ? anyWidget : named.contains(name)) continue;
      // Recorded at once, so a name that occurs again later in the plan does not make a second
      // widget.
      named.insert(name);
      anyWidget = true;
      // The flag boxes no writer consults: they go with their rows, ticked like the others.
      if (position == 0) core::Named<QCheckBox>(name.toLatin1().constData(), this)->setChecked(true);
      else core::Named<QLabel>(name.toLatin1().constData(), this);
    }
  }
}

// Can run again for each new plan, because it starts from a page with everything hidden and
// creates nothing. Sizes and positions are set by hand, since the page has no layout.
void MediaPageWidget::PlaceRows(const config::Page2Plan& plan) {
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) control->hide();
  for (const config::Page2ControlPlace& place : config::PlaceControls(plan)) {
    QWidget* control = findChild<QWidget*>(place.control, Qt::FindDirectChildrenOnly);
    // A place whose name matches no direct child of the page is passed over, and the other rows
    // are still placed.
    if (control == nullptr) continue;
    const bool input = place.position == 2;
    // Position 2 holds the input, always 100 wide. Position 1 holds the caption, at least 200
    // wide: a hint of 150 gives 200, a hint of 240 stays 240. Other positions take the width of
    // their hint.
    control->resize(input ? kInputWidth : std::max(control->sizeHint().width(), place.position == 1 ? kLabelWidth : 0),
                    control->sizeHint().height());
    control->move(place.Left(), place.Top());
    control->setVisible(place.Visible());
  }
  auto* tip = findChild<QLabel*>(QStringLiteral("tipPositioningMode"));
  // Comes after the loop, which has just sized this label by its hint and would otherwise
  // overwrite the plan's width.
  if (plan.positioningTipWidth && tip != nullptr) tip->resize(*plan.positioningTipWidth, tip->height());
  // Their fixed choices only while their rows show, so no model inherits them.
  LoadItems(cmbQRCodeVersion, plan.qrCodeVersions ? config::QrCodeVersionItems() : QStringList());
  // Loading leaves nothing selected in either combo, even when the items are the same as before.
  // Values for them have to be applied after the rows are placed.
  LoadItems(cmb_learn_threshold_level, plan.thresholdLevels ? config::LearnThresholdItems() : QStringList());
  // Counting slots from 0, the slot numbered slotCount is the first one below the rows. With 5
  // slots the buttons stand 10 below the top of slot 5. The empty name does not matter, as only
  // the position is asked for.
  const int buttonsTop = config::Page2ControlPlace{QString(), plan.slotCount, 0}.Top() + kButtonGap;
  Button24->move(config::Page2ControlPlace{QString(), 0, 2}.Left(), buttonsTop);
  Button25->move(config::Page2ControlPlace{QString(), 0, 3}.Left(), buttonsTop);
  for (QPushButton* button : {Button24, Button25}) {
    button->resize(button->sizeHint());
    button->show();
  }
  // With no layout to work out a height, the page states its own. Buttons at 310 that are 24 high
  // give 344, which leaves a gap of 10 below them.
  setMinimumHeight(buttonsTop + Button24->height() + kButtonGap);
}

// Pairs each state field with its widget and copies them in a loop. A new field needs an entry
// here and one in ApplyState; with only one of them, its value would be lost on the way in or out.
config::MediaPageState MediaPageWidget::CaptureState() const {
  config::MediaPageState s;
  const std::pair<ComboField config::MediaPageState::*, QComboBox*> combos[] = {
      {&config::MediaPageState::printMode, cmbPrintMode},
      {&config::MediaPageState::riband, cmbRiband},
      {&config::MediaPageState::detectionSwitch, cmbDetectionSwitch},
      {&config::MediaPageState::qrCodeVersion, cmbQRCodeVersion},
      {&config::MediaPageState::positioningMode, cmbPositioningMode},
      {&config::MediaPageState::labelSwitch, cmbLabelSwitch},
      {&config::MediaPageState::clientCode, cmbCustomerCode},
      {&config::MediaPageState::repeatLastLabel, cmblRepeatLastLabel},
      {&config::MediaPageState::rotation, cmbRotation},
      {&config::MediaPageState::connectType, cmbConnectType},
      {&config::MediaPageState::sensorGear, cmb_sensor_gear},
      {&config::MediaPageState::learnThreshold, cmb_learn_threshold_level}};
  for (const auto& [field, combo] : combos) s.*field = CaptureCombo(combo);
  const std::pair<EditField config::MediaPageState::*, QLineEdit*> edits[] = {
      {&config::MediaPageState::density, txtl2Density},
      {&config::MediaPageState::detectNumber, txtDetectNumber},
      {&config::MediaPageState::mileage, txtRFIDMilleage},
      {&config::MediaPageState::paperHeight, txt2PaperHeight},
      {&config::MediaPageState::buzzerVolume, txt2BuzzerVolume},
      {&config::MediaPageState::qrCodeYOffset, txtQRCodeYOffset},
      {&config::MediaPageState::blackMarkDepth, txtBlackMarkDetectDepth},
      {&config::MediaPageState::labelDepth, txtLabelDetectDepth},
      {&config::MediaPageState::horizontalOffset, txt2HorizontalOffset},
      {&config::MediaPageState::verticalOffset, txt2VerticalOffset},
      {&config::MediaPageState::pageWidth, txt2PageWidth},
      {&config::MediaPageState::preMarkLength, txt2PreGapHeight},
      {&config::MediaPageState::prePaperLength, txt2PrePaperHeight},
      {&config::MediaPageState::heatTime, txt2HeatTime},
      {&config::MediaPageState::printHeight, txt2PrintHeight}};
  for (const auto& [field, edit] : edits) s.*field = CaptureEdit(edit);
  s.cutterRetreat = CaptureCombo(cmbCutterRetreat);
  // The empty prefix takes in every check box of the page, whatever its name, where the default
  // would take only the chkRwFlag_ ones.
  s.flags = CaptureFlags(this, QString());
  return s;
}

// Writes the values and lists back but not the flags, so the check boxes keep the ticks the user
// gave them.
void MediaPageWidget::ApplyState(const config::MediaPageState& s) {
  ApplyCombo(cmbPrintMode, s.printMode);
  ApplyCombo(cmbRiband, s.riband);
  ApplyCombo(cmbDetectionSwitch, s.detectionSwitch);
  ApplyCombo(cmbQRCodeVersion, s.qrCodeVersion);
  ApplyCombo(cmbPositioningMode, s.positioningMode);
  ApplyCombo(cmbLabelSwitch, s.labelSwitch);
  ApplyCombo(cmbCustomerCode, s.clientCode);
  ApplyCombo(cmblRepeatLastLabel, s.repeatLastLabel);
  ApplyCombo(cmbRotation, s.rotation);
  ApplyCombo(cmbConnectType, s.connectType);
  ApplyCombo(cmb_sensor_gear, s.sensorGear);
  ApplyCombo(cmb_learn_threshold_level, s.learnThreshold);
  // The pairs hold pointers to the fields, so no field is copied on its way to ApplyEdit.
  for (const auto& [edit, field] : {std::pair{txtl2Density, &s.density},
                                    {txtDetectNumber, &s.detectNumber},
                                    {txtRFIDMilleage, &s.mileage},
                                    {txt2PaperHeight, &s.paperHeight},
                                    {txt2BuzzerVolume, &s.buzzerVolume},
                                    {txtQRCodeYOffset, &s.qrCodeYOffset},
                                    {txtBlackMarkDetectDepth, &s.blackMarkDepth},
                                    {txtLabelDetectDepth, &s.labelDepth},
                                    {txt2HorizontalOffset, &s.horizontalOffset},
                                    {txt2VerticalOffset, &s.verticalOffset},
                                    {txt2PageWidth, &s.pageWidth},
                                    {txt2PreGapHeight, &s.preMarkLength},
                                    {txt2PrePaperHeight, &s.prePaperLength},
                                    {txt2HeatTime, &s.heatTime},
                                    {txt2PrintHeight, &s.printHeight}})
    ApplyEdit(edit, *field);
  // A state without cutter retreat items leaves this combo as it is, rather than emptying a list
  // that the common page reads too.
  if (!s.cutterRetreat.items.isEmpty()) ApplyCombo(cmbCutterRetreat, s.cutterRetreat);
}

// Gathers what the list rules need besides the state: the program's value lists, the page
// environment and the stored number of code lines. The caption of each label is added under its
// object name, in the language shown at that moment.
config::MediaPageEnv MediaPageWidget::CaptureEnv() const {
  config::MediaPageEnv env = config::MediaModelEnv(ProgramLists(), ProgramPageEnv(),
                                                   core::Context().Get<program::SettingsStore>().ReadNumberCodeLines());
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

// Captures the state, lets the model's rules change it and writes the result back. Fields the
// rules do not touch return with the value they had.
void MediaPageWidget::ApplyModel() {
  config::MediaPageState s = CaptureState();
  config::ApplyMediaModelLists(s, CaptureEnv());
  ApplyState(s);
}

// Takes the same round trip as ApplyModel, but with the rules for the page's own lists.
void MediaPageWidget::ApplyPageOwnedLists() {
  auto s = CaptureState();
  config::ApplyMediaPageOwnedLists(s, CaptureEnv());
  ApplyState(s);
}

// Sends the print height alone, without the rest of the page. The button is disabled for the
// length of the call, so a second click cannot start another Set while the first is running.
void MediaPageWidget::page2HeightSet() {
  page2BtnHeight->setEnabled(false);
  const QLabel* label = findChild<QLabel*>(QStringLiteral("lbl2PrintHeight"));
  // The caption goes along as the label shows it now, and the tick of CheckBox11 is read at the
  // click, not remembered from earlier.
  config::page2HeightSet(CaptureEdit(txt2PrintHeight), CheckBox11->isChecked(), label->text(), ProgramPageEnv());
  page2BtnHeight->setEnabled(true);
}

// Each pair names a widget and then the text key for it. The two often differ: lblRotation takes
// the text lblPrintDirection. A widget missing from the list gets no caption here.
void MediaPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"lblPrintMode", "lblZPrintMode"},
                           {"lblRiband", "lblRibbonParameters"},
                           {"lbl2Density", "lblDensity"},
                           {"lblRotation", "lblPrintDirection"},
                           {"lbl2HorizontalOffset", "lblXAxisOffset"},
                           {"lbl2VerticalOffset", "lblYAxisOffset"},
                           {"lbl2BuzzerVolume", "lblBuzzerVolume"},
                           {"lblDetectionSwitch", "lblConsumableDetectionSwitch"},
                           {"page2BtnHeight", "btnSet"},
                           {"lbl2PreGapHeight", "lblPreGapHeight"},
                           {"lbl2PrePaperHeight", "lblPrePaperHeight"},
                           {"lbl2PaperHeight", "lblPaperHeight"},
                           {"lbl2PageWidth", "lblDLabelWidth"},
                           {"lbl2HeatTime", "lblAdjust"},
                           {"lblCutterRetreat", "lblCutterRetreat"},
                           {"Button24", "btnReadCurrenetPage"},
                           {"Button25", "btnSetCurrenetPage"}});
}

void MediaPageWidget::RegisterWithFlows() {
  QPointer<MediaPageWidget> self(this);
  config::PageHandlers h;
  // The registry gets one read and one write function, which work on the captured state and not on
  // the widgets. The page key below must be the one the destructor unregisters.
  config::SetStateHandlers(h, this, &config::ReadCommonPage2, &config::WriteCommonPage2);
  config::RegisterPage(config::Page::MediaGeometry, std::move(h));
}

}  // namespace config::ui
