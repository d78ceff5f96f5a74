/*
 * Sets the context's start switches from the first argument and the companion library's answer.
 */
#include "core/StartSwitches.h"

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"

namespace core {

void StartSwitches::ReadFirstArgument() {
  // Any other first argument, or none, leaves both fields at the values they already had.
  const QString first = FirstArgument();
  if (first == QLatin1String("-Factory")) paramZone = 0;
  else if (first == QLatin1String("-Tested")) testedSwitch = 1;
}

StartSwitches& Switches() { return Context().Get<StartSwitches>(); }

int LoadLegacyDialectPermission() {
  StartSwitches& switches = Switches();
  switches.legacyDialectPermission = Context().Get<CommandsLibrary>().GetPermissionByNo(kPermissionLegacyDialect);
  return switches.legacyDialectPermission;
}

}  // namespace core
