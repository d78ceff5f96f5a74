#include "main_window/ports/PortsObjects.h"

#include "core/AppContext.h"
#include "main_window/ports/DefaultPorts.h"

namespace ports {

void MakePortsObjects(core::AppContext& context) { context.EmplaceIfMissing<DefaultPorts>(); }

}  // namespace ports
