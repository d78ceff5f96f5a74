#include "models/QeltDevice.h"

// The printer layer's device object is not part of the build yet.
TDevPrt* MakeDevPrt() { return nullptr; }
void FreeDevPrt(TDevPrt* /*device*/) {}
