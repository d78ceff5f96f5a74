// The combos the rules fill from the model's value lists, each at its rule's
// place. A combo a rule fills only for some models gets no items for the
// others, so no model finds the choices of the one before it.
#include "main_window/ControlRules.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/SensorLists.h"

namespace mainwindow {

namespace {

using BuildList = void (*)(const valuelists::ValueListContext&, valuelists::ValueList*);

QStringList Captions(const RuleInput& in, BuildList build) {
  valuelists::ValueList list;
  build(in.lists, &list);
  return valuelists::ListCaptions(list);
}

// Loads the list's captions with nothing selected.
void Load(ControlPlan& p, const char* combo, const QStringList& items) { p.Items(combo, items, -1); }

void LoadWhen(ControlPlan& p, const char* combo, bool when, const RuleInput& in, BuildList build) {
  Load(p, combo, when ? Captions(in, build) : QStringList());
}

// The serial lists go by the key protocol's values for the key-protocol models.
bool SerialByKey(const RuleInput& in) { return in.protocolMode == 1 || in.Protocol().keyGroupA; }

}  // namespace

void ReprintAfterErrorItems(const RuleInput& in, ControlPlan& p) {
  valuelists::ValueList list;
  valuelists::BuildReprintAfterErrorList(in.lists, &list, in.protocolMode == 1 ? 2 : 1);
  Load(p, "cmbReprintAfterError", valuelists::ListCaptions(list));
}

void ParityItems(const RuleInput& in, ControlPlan& p) {
  // The text protocol answers the words the page offers by design.
  const QStringList words{QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")};
  Load(p, "cbbParity", SerialByKey(in) ? Captions(in, &valuelists::BuildParityList) : words);
}

void RibbonAndProtocolItems(const RuleInput& in, ControlPlan& p) {
  Load(p, "cmbRibbon", Captions(in, &valuelists::BuildRibbonList));
  p.Items("cmbProtocol", Captions(in, &valuelists::BuildPplList), 0);
  p.Call(Builder::ProtocolChange);
}

void RetreatSwitchAndFlowItems(const RuleInput& in, ControlPlan& p) {
  Load(p, "cmbCutterRetreat", Captions(in, &valuelists::BuildCutterRetreatList));
  Load(p, "cmbLabelSwitch", Captions(in, &valuelists::BuildLabelSwitchList));
  QStringList flow{QStringLiteral("RTS/CTS"), QStringLiteral("XON/XOFF")};
  if (in.Interfaces().flowControlWordNone) flow << QStringLiteral("NONE");
  Load(p, "cmbFlowControl", SerialByKey(in) ? Captions(in, &valuelists::BuildFlowControlList) : flow);
}

// Page 2's choices for the row groups that show them (the rows' own lists).
void Page2ListItems(const RuleInput& in, ControlPlan& p) {
  const bool compact = in.Pages().noCommonPage;
  const catalog::MediaFacts& media = in.Media();
  const bool modeOne = in.protocolMode == 1;
  LoadWhen(p, "cmbPrintMode", compact, in, &valuelists::BuildPrintMethodList);
  LoadWhen(p, "cmbRiband", compact, in, &valuelists::BuildRibandList);
  LoadWhen(p, "cmbPositioningMode", (modeOne && media.positioningByKey) || media.positioning, in,
           &valuelists::BuildPositioningModeList);
  LoadWhen(p, "cmbDetectionSwitch", compact, in, &valuelists::BuildDetectionSwitchList);
  LoadWhen(p, "cmbRotation", media.demoStar || media.rotationByKey, in,
           &valuelists::BuildRotationList);
  LoadWhen(p, "cmbConnectType", media.connectType, in, &valuelists::BuildConnectTypeList);
  Load(p, "cbbStopBits",
       SerialByKey(in) ? Captions(in, &valuelists::BuildStopBitsList)
                       : QStringList{QStringLiteral("1"), QStringLiteral("2")});
}

void CustomerCodeAndRepeatItems(const RuleInput& in, ControlPlan& p) {
  Load(p, "cmbCustomerCode", valuelists::ListCaptions(in.customerCodes));
  Load(p, "cmblRepeatLastLabel", Captions(in, &valuelists::BuildRepeatLastLabelList));
}

void MultiConnectionItems(const RuleInput& in, ControlPlan& p) {
  const bool offered = in.protocolMode == 1 && in.Interfaces().btMultiConnection;
  QStringList items;
  if (offered) items << in.Text("FormRTC_btnClose") << in.Text("Lang_Word_Open");
  Load(p, "cmbBluetoothMultiCnnection", items);
}

void PairingAndMileageItems(const RuleInput& in, ControlPlan& p) {
  Load(p, "cmbBtSimplePairing", Captions(in, &valuelists::BuildBtSimplePairingList));
  Load(p, "cmbMilleageSwitch", Captions(in, &valuelists::BuildMileageSwitchList));
}

void MediaDhcpItems(const RuleInput& in, ControlPlan& p) {
  Load(p, "cmbZMediaPowerUp", Captions(in, &valuelists::BuildZMediaPowerUpList));
  Load(p, "cmbZHeadClose", Captions(in, &valuelists::BuildZHeadCloseList));
  Load(p, "cmbDHCP", Captions(in, &valuelists::BuildDhcpList));
}

void SensorGearItems(const RuleInput& in, bool shown, ControlPlan& p) {
  LoadWhen(p, "cmb_sensor_gear", shown, in, &valuelists::BuildSensorGearList);
}

}  // namespace mainwindow
