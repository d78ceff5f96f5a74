#pragma once
// The printer layer's object for the whole run: the printer session. The device
// object belongs to the program layer's start-up step.
namespace core {
class AppContext;
}

namespace printer {

// Makes the session unless the context holds one.
void MakePrinterIoObjects(core::AppContext& context);

}  // namespace printer
