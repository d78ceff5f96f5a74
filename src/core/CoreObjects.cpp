/*
 * Gives a context its core objects in their default state; an object put in beforehand stays, so a
 * repeated call does not reset anything.
 */
#include "core/CoreObjects.h"

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/DebugLog.h"
#include "core/BoxCaptions.h"
#include "core/StartSwitches.h"
#include "core/StartupHooks.h"
#include "core/TestWindowLog.h"
#include "core/WaitWindow.h"

namespace core {

void MakeCoreObjects(AppContext& context) {
  context.EmplaceIfMissing<StartupHooks>();
  context.EmplaceIfMissing<WaitWindowHooks>();
  context.EmplaceIfMissing<StartSwitches>();
  context.EmplaceIfMissing<CurrentLanguage>();
  context.EmplaceIfMissing<BoxCaptions>();
  context.EmplaceIfMissing<DebugLog>();
  // Made unbound: until Bind succeeds, its wrappers answer their defaults.
  context.EmplaceIfMissing<CommandsLibrary>();
  context.EmplaceIfMissing<TestWindowLog>();
}

}  // namespace core
