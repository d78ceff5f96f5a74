/*
 * Registers the shared port defaults; a repeated call keeps the existing object.
 */
#include "ports/PortsObjects.h"

#include "core/AppContext.h"
#include "ports/DefaultPorts.h"

namespace ports {

void MakePortsObjects(core::AppContext& context) { context.EmplaceIfMissing<DefaultPorts>(); }

}  // namespace ports
