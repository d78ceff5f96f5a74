#pragma once
// How the common page's choices depend on each other: the print mode governs
// the cutter type, the cutter type resets the cutter retreat, the paper sensor
// governs the head-close and power-up actions and the sensor selection, and the
// command language sets the density range. Also the pair of maps between the
// command-language names of the printer and of the window.
#include <QString>

#include "config_pages/CommonPage.h"

namespace config {

void PrintModeChanged(CommonPageState& state, const CommonPageEnv& env);
void CutterTypeChanged(CommonPageState& state);
// The cutter type hidden, disabled and without a choice, as beside any print
// mode but the cutter's.
void HideCutterType(CommonPageState& state);
void PaperSensorChanged(CommonPageState& state, const CommonPageEnv& env);
// Sets the density range (and its label) from the command language shown.
void ProtocolChanged(CommonPageState& state, const CommonPageEnv& env);

// "TSC" is shown as "TSPL" (ignoring case); "EPL" and "ZPL" stay; any other name is kept.
QString MapProtocolName(const QString& name);
// The reverse: "TSPL" goes to the printer as "TSC".
QString MapProtocolNameBack(const QString& name);

}  // namespace config
