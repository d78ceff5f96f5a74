/*
 * Gathers the facts about the model, session, switches and display into one PageEnv for the page
 * code. The protocol mode and resolution text are taken as they are now, so a later change needs a
 * new call.
 */
#include "config_pages/PageEnv.h"

#include "catalog/SelectedModel.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/PrinterResolution.h"
#include "core/StartSwitches.h"
#include "program/editions/Edition.h"
#include "printer_io/Session.h"

namespace config {

PageEnv MakePageEnv(const PageEnvSources& from) {
  PageEnv env;
  env.profile = from.selected.Profile();
  env.protocolMode = from.session.ProtocolMode();
  env.legacyDialect = from.switches.legacyDialectPermission == 1;
  env.factoryMode = from.switches.FactoryMode();
  env.agentMode = from.switches.AgentMode();
  env.paramZone = from.switches.paramZone;
  env.debugMode = from.debugMode;
  // Needs env.profile, so the profile is set first.
  env.length = {from.resolution.Get().dpiText, from.unit.Name(), env.profile->Protocol().lengthsInDots};
  env.language = from.language;
  env.printerList2 = program::OnSecondPrinterList(from.edition, env.profile->Names().model, from.language.printerList2);
  env.device = from.device;
  // ParamAccessOf supplies the resolution store and the callback, which Access() later passes on
  // to parameter reads.
  const ParamAccessEnv access = ParamAccessOf(from.selected, from.switches.paramZone, from.resolution, from.hooks);
  env.resolution = access.resolution;
  env.showDpi = access.showDpi;
  env.prompts = from.prompts;
  return env;
}

}  // namespace config
