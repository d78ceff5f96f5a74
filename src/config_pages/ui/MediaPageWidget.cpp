#include "config_pages/ui/MediaPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {
namespace {

constexpr int kQrVersions = 40;

QStringList QrVersions() {
  QStringList items;
  for (int i = 0; i <= kQrVersions; ++i) items << QString::number(i);
  return items;
}

}  // namespace

MediaPageWidget::MediaPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlComSet2"));
  BuildRows();
  connect(page2BtnHeight, &QPushButton::clicked, this, &MediaPageWidget::page2HeightSet);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

MediaPageWidget::~MediaPageWidget() { config::UnregisterPage(config::Page::MediaGeometry); }

void MediaPageWidget::BuildRows() {
  PageGrid g(this);
  cmbPrintMode = g.Combo("lblPrintMode", "cmbPrintMode", "chkPrintMode");
  cmbRiband = g.Combo("lblRiband", "cmbRiband", "chkRiband");
  cmbDetectionSwitch = g.Combo("lblDetectionSwitch", "cmbDetectionSwitch", nullptr);
  cmbQRCodeVersion = g.Combo("lblQRCodeVersion", "cmbQRCodeVersion", nullptr);
  g.Flag("lbl2CutterRetreat", "CheckBox10");
  cmbPositioningMode = g.Combo("lblPositioningMode", "cmbPositioningMode", nullptr);
  g.Layout()->addWidget(core::Named<QLabel>("tipPositioningMode", this), g.Row() - 1, 2);
  cmbLabelSwitch = g.Combo("lblLabelSwitch", "cmbLabelSwitch", nullptr);
  cmbClientCode = g.Combo("lblClientCode", "cmbClientCode", nullptr);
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
  txt2PreGapHeight = g.Edit("lbl2PreGapHeight", "txt2PreGapHeight", nullptr, "tipsPreGapHeight");
  txt2PrePaperHeight = g.Edit("lbl2PrePaperHeight", "txt2PrePaperHeight", nullptr, "tipsPrePaperHeight");
  txt2HeatTime = g.Edit("lbl2HeatTime", "txt2HeatTime", "CheckBox13");
  cmb_sensor_gear = g.Combo("lblSensorGear", "cmb_sensor_gear", nullptr);
  cmb_learn_threshold_level = g.Combo("lblLearnThresholdLevel", "cmb_learn_threshold_level", nullptr);
  txt2PrintHeight = g.Edit("lbl2PrintHeight", "txt2PrintHeight", "CheckBox11");
  CheckBox11 = findChild<QCheckBox*>(QStringLiteral("CheckBox11"));
  page2BtnHeight = core::Named<QPushButton>("page2BtnHeight", this);
  g.Layout()->addWidget(page2BtnHeight, g.Row() - 1, 2);
  g.Buttons(Button24, "Button24", Button25, "Button25");
  for (QLineEdit* readOnly : {txtRFIDMilleage, txt2PaperHeight}) readOnly->setReadOnly(true);
  LoadItems(cmbQRCodeVersion, QrVersions());
  LoadItems(cmb_learn_threshold_level, config::LearnThresholdLevels());
}

QComboBox* MediaPageWidget::CutterRetreat() const {
  return window()->findChild<QComboBox*>(QStringLiteral("cmbCutterRetreat"));
}

QLabel* MediaPageWidget::CutterRetreatLabel() const {
  return window()->findChild<QLabel*>(QStringLiteral("lblCutterRetreat"));
}

config::MediaPageState MediaPageWidget::CaptureState() const {
  config::MediaPageState s;
  const std::pair<ComboField config::MediaPageState::*, QComboBox*> combos[] = {
      {&config::MediaPageState::printMode, cmbPrintMode},
      {&config::MediaPageState::riband, cmbRiband},
      {&config::MediaPageState::detectionSwitch, cmbDetectionSwitch},
      {&config::MediaPageState::qrCodeVersion, cmbQRCodeVersion},
      {&config::MediaPageState::positioningMode, cmbPositioningMode},
      {&config::MediaPageState::labelSwitch, cmbLabelSwitch},
      {&config::MediaPageState::clientCode, cmbClientCode},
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
  if (const QComboBox* retreat = CutterRetreat()) s.cutterRetreat = CaptureCombo(retreat);
  s.flags = CaptureFlags(this, QString());
  return s;
}

void MediaPageWidget::ApplyState(const config::MediaPageState& s) {
  ApplyCombo(cmbPrintMode, s.printMode);
  ApplyCombo(cmbRiband, s.riband);
  ApplyCombo(cmbDetectionSwitch, s.detectionSwitch);
  ApplyCombo(cmbQRCodeVersion, s.qrCodeVersion);
  ApplyCombo(cmbPositioningMode, s.positioningMode);
  ApplyCombo(cmbLabelSwitch, s.labelSwitch);
  ApplyCombo(cmbClientCode, s.clientCode);
  ApplyCombo(cmblRepeatLastLabel, s.repeatLastLabel);
  ApplyCombo(cmbRotation, s.rotation);
  ApplyCombo(cmbConnectType, s.connectType);
  ApplyCombo(cmb_sensor_gear, s.sensorGear);
  ApplyCombo(cmb_learn_threshold_level, s.learnThreshold);
  for (const auto& [edit, field] : {std::pair{txtl2Density, &s.density}, {txtDetectNumber, &s.detectNumber},
                                    {txtRFIDMilleage, &s.mileage}, {txt2PaperHeight, &s.paperHeight},
                                    {txt2BuzzerVolume, &s.buzzerVolume}, {txtQRCodeYOffset, &s.qrCodeYOffset},
                                    {txtBlackMarkDetectDepth, &s.blackMarkDepth}, {txtLabelDetectDepth, &s.labelDepth},
                                    {txt2HorizontalOffset, &s.horizontalOffset}, {txt2VerticalOffset, &s.verticalOffset},
                                    {txt2PageWidth, &s.pageWidth}, {txt2PreGapHeight, &s.preMarkLength},
                                    {txt2PrePaperHeight, &s.prePaperLength}, {txt2HeatTime, &s.heatTime},
                                    {txt2PrintHeight, &s.printHeight}})
    ApplyEdit(edit, *field);
  if (QComboBox* retreat = CutterRetreat(); retreat != nullptr && !s.cutterRetreat.items.isEmpty())
    ApplyCombo(retreat, s.cutterRetreat);
}

config::MediaPageEnv MediaPageWidget::CaptureEnv() const {
  config::MediaPageEnv env = config::MediaModelEnv();
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  if (const QLabel* retreat = CutterRetreatLabel()) env.labels.insert(retreat->objectName(), retreat->text());
  return env;
}

void MediaPageWidget::ApplyModel() {
  config::MediaPageState s = CaptureState();
  config::ApplyMediaModelLists(s, CaptureEnv());
  ApplyState(s);
}

void MediaPageWidget::page2HeightSet() {
  page2BtnHeight->setEnabled(false);
  const QLabel* label = findChild<QLabel*>(QStringLiteral("lbl2PrintHeight"));
  config::page2HeightSet(CaptureEdit(txt2PrintHeight), CheckBox11->isChecked(), label->text());
  page2BtnHeight->setEnabled(true);
}

void MediaPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"lblPrintMode", "lblZPrintMode"}, {"lblRiband", "lblRibbonParameters"},
                           {"lbl2Density", "lblDensity"}, {"lblRotation", "lblPrintDirection"},
                           {"lbl2HorizontalOffset", "lblXAxisOffset"}, {"lbl2VerticalOffset", "lblYAxisOffset"},
                           {"lbl2BuzzerVolume", "lblBuzzerVolume"}, {"lblDetectionSwitch", "lblConsumableDetectionSwitch"},
                           {"page2BtnHeight", "btnSet"}, {"lbl2PreGapHeight", "lblPreGapHeight"},
                           {"lbl2PrePaperHeight", "lblPrePaperHeight"}, {"lbl2PaperHeight", "lblPaperHeight"},
                           {"lbl2PageWidth", "lblDLabelWidth"}, {"lbl2HeatTime", "lblAdjust"},
                           {"lbl2CutterRetreat", "lblCutterRetreat"}, {"Button24", "btnReadCurrenetPage"},
                           {"Button25", "btnSetCurrenetPage"}});
}

void MediaPageWidget::RegisterWithFlows() {
  QPointer<MediaPageWidget> self(this);
  config::PageHandlers h;
  h.applyModel = [self] {
    if (self) self->ApplyModel();
  };
  config::SetStateHandlers(h, this, &config::ReadCommonPage2, &config::WriteCommonPage2);
  config::RegisterPage(config::Page::MediaGeometry, std::move(h));
}

}  // namespace config::ui
