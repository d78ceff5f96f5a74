#pragma once
// The per-model control rules of the main window, in their order: from the
// model's profile, the protocol mode, the factory, debug and test
// switches and the edition they decide which pages, rows, buttons, groups,
// menu items and choices the window offers. Every rule sets its controls for
// every model (both ways), so nothing of an earlier model survives a change.
#include <QString>
#include <functional>

#include "config_pages/Page2RowPlan.h"
#include "main_window/ControlPlan.h"
#include "main_window/PrinterPanelIo.h"
#include "program/editions/EditionTable.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace mainwindow {

struct RuleInput {
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();  // the selection's profile
  valuelists::ValueListContext lists;              // what the value-list builders read
  int protocolMode = 0;
  bool factoryMode = false;
  bool debugMode = false;       // the environment's debug mode
  bool debugMarker = false;     // the debug switch of the run
  bool agentMode = false;
  bool printerList2 = false;    // the model is on the second printer list in effect
  bool wlanSwitch = false, ethSwitch = false, btSwitch = false;  // the model offers these switches
  bool reprintSupported = false;
  bool firmwareCheckPermitted = false;  // the companion library's permission
  bool languageReapply = false;         // the apply follows a language change
  bool fixedTearOffRange = false;       // the edition's tear-off hint is a fixed range
  program::AboutLook about;              // the edition's about panel
  QString lcid;
  // The customer codes' "code=name" lines (Number.ini); empty when it offers none.
  valuelists::ValueList customerCodes;
  // Language texts of the current language.
  std::function<QString(const QString& key)> text;

  const catalog::PageFacts& Pages() const { return model->Pages(); }
  const catalog::MediaFacts& Media() const { return model->Media(); }
  const catalog::InterfaceFacts& Interfaces() const { return model->Interfaces(); }
  const catalog::ToolFacts& Tools() const { return model->Tools(); }
  const catalog::ProtocolFacts& Protocol() const { return model->Protocol(); }
  QString Text(const QString& key) const { return text ? text(key) : QString(); }
  QString Text(const char* key) const { return Text(QString::fromLatin1(key)); }
  config::Page2Facts Page2() const;
};

struct RuleResult {
  ControlPlan plan;
  RuleSeams seams;
  config::Page2Plan page2;
};

// All rules, in their order.
RuleResult EvaluateControlRules(const RuleInput& in);

// The rules by group (each appends its steps in order).
void PageRules(const RuleInput& in, RuleResult& out);       // rules 1 to 16
void ToolRules(const RuleInput& in, RuleResult& out);       // rules 17 to 33
void InterfaceRules(const RuleInput& in, RuleResult& out);  // rules 34 to 49
void EditionRules(const RuleInput& in, RuleResult& out);    // rules 50 to 53

// The combos the rules fill from the model's value lists, at their rules' places.
void ReprintAfterErrorItems(const RuleInput& in, ControlPlan& p);     // the model apply's step before the rules
void ParityItems(const RuleInput& in, ControlPlan& p);                // rule 3
void RibbonAndProtocolItems(const RuleInput& in, ControlPlan& p);     // rule 19
void RetreatSwitchAndFlowItems(const RuleInput& in, ControlPlan& p);  // rule 21
void Page2ListItems(const RuleInput& in, ControlPlan& p);             // rule 22
void CustomerCodeAndRepeatItems(const RuleInput& in, ControlPlan& p); // rule 23
void MultiConnectionItems(const RuleInput& in, ControlPlan& p);       // rule 38
void PairingAndMileageItems(const RuleInput& in, ControlPlan& p);     // rule 39
void MediaDhcpItems(const RuleInput& in, ControlPlan& p);             // rule 51
void SensorGearItems(const RuleInput& in, bool shown, ControlPlan& p);  // page 2's sensor-gear row

// The files panel's file kinds and template buttons for the model (the
// rules' last step but one; the caption pass runs it alone too).
ControlPlan FileTypePlan(const RuleInput& in);

}  // namespace mainwindow
