#pragma once
// What the service windows hand their exchanges, from the program's context:
// the record of the current language, the shared texts, the selected model and
// the start switches' zone, and the device object.
#include "service/ServiceEnv.h"

namespace printer {
class PrinterDevice;
}

namespace service {

ServiceEnv ProgramServiceEnv();
printer::PrinterDevice& SharedDevice();

}  // namespace service
