/*
 * Puts one PortDialogs holder into the application context unless it has one.
 */
#include "ports/ui/PortsUiObjects.h"

#include "core/AppContext.h"
#include "ports/ui/PortDialogs.h"

namespace ports::ui {

void MakePortsUiObjects(core::AppContext& context) { context.EmplaceIfMissing<PortDialogs>(); }

}  // namespace ports::ui
