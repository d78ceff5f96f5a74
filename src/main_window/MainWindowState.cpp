/*
 * Defines the process-wide values and what they hold before anything sets them.
 */
#include "main_window/MainWindowState.h"

QString AppToolType;
QString AppOemCo;
QString AppDir;
QString LengthUnitName = QStringLiteral("mm");
bool StartUpDone = false;
bool ModelChangedOnce = false;
std::atomic<bool> UseFixedDfuPacketSize{false};
