#pragma once
// The device object that TQeltVar owns.
class TDevPrt;

TDevPrt* MakeDevPrt();
void FreeDevPrt(TDevPrt* device);
