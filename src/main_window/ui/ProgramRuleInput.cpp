/*
 * Gathers what the control rules need from the application context, the printer session, the start
 * switches and the current language into one RuleInput. It stores nothing itself, so a later
 * change of model, protocol mode or switch shows only in a new call. Within the call the
 * value-list context comes before the three switch questions, which are put to that same context.
 */
#include "main_window/ui/ProgramRuleInput.h"

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/DebugMarkers.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "program/ProgramListContext.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "program/value_lists/InterfaceLists.h"
#include "printer_io/Session.h"

namespace mainwindow {

RuleInput ProgramRuleInput(bool languageReapply) {
  RuleInput in;
  in.model = core::Context().Get<catalog::SelectedModel>().Profile();
  in.protocolMode = printer::CurrentSession().ProtocolMode();
  const core::StartSwitches& switches = core::Switches();
  in.factoryMode = switches.FactoryMode();
  in.agentMode = switches.AgentMode();
  in.debugMode = core::Environment().debugMode;
  in.debugMarker = core::IsDebugMode();
  // Find may answer null: OnSecondPrinterList gets the pointer as it is, and the edition's
  // behaviour is read further down only after a null test.
  const program::Edition* edition = core::Context().Find<program::Edition>();
  in.printerList2 = program::OnSecondPrinterList(edition, in.model->Names().model, core::Language().printerList2);
  in.lists = program::ProgramListContext();
  in.wlanSwitch = valuelists::IsWlanSwitchSupported(in.lists);
  in.ethSwitch = valuelists::IsEthSwitchSupported(in.lists);
  in.btSwitch = valuelists::IsBtSwitchSupported(in.lists);
  in.reprintSupported = in.model->Pages().ReprintOffered();
  // Only the answer 1 counts as permitted; every other number leaves the check off.
  in.firmwareCheckPermitted =
      core::Context().Get<core::CommandsLibrary>().GetPermissionByNo(core::kPermissionFirmwareCheck) == 1;
  in.languageReapply = languageReapply;
  // Without an edition both fields keep the defaults RuleInput gives them.
  if (edition != nullptr) {
    in.fixedTearOffRange = edition->Behaviour().fixedTearOffRange;
    in.about = edition->Behaviour().about;
  }
  in.lcid = core::Language().langId;
  in.customerCodes = core::Context().Get<program::SettingsStore>().ReadNumberCodeLines();
  // Looks the key up when it is called, whereas lcid is fixed at gathering time.
  in.text = [](const QString& key) { return core::LangCurrentText(key); };
  return in;
}

}  // namespace mainwindow
