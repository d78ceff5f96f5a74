#pragma once
// Process-wide values the main window sets at start and on model changes, read
// by the pages, frames and workers.
#include <QString>
#include <atomic>

extern QString AppToolType;      // "ToolType" of Option.ini
extern QString AppOemCo;         // "OemCo" of Option.ini: the edition code
extern QString AppDir;           // program folder, trailing '/'
extern QString LengthUnitName;   // "mm" or "Inch"
extern bool StartUpDone;         // the main window finished its start-up
extern bool ModelChangedOnce;    // a model was applied in this run
// Firmware downloads use fixed 0x10000-byte packets instead of asking the printer.
extern std::atomic<bool> UseFixedDfuPacketSize;
