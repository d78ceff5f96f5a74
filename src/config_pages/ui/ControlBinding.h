#pragma once
// The pages' controls as parameter files and the per-model defaults keep them,
// by component name (ParamFileKeys.h): a combo's item index, an edit's text.
// Every page offers them to the flows through PageHandlers::saveControls and
// loadControls (StatePageHandlers.h).
#include "config_pages/ControlValues.h"

class QWidget;

namespace config::ui {

// Adds the kept controls that Root holds to Values.
void SaveNamedControls(const QWidget* root, ControlValues& values);
// Sets the controls of Root that Values names, without running change
// handlers. An index the combo does not hold leaves the combo as it is; a
// loaded edit counts as typed by the user (it is written as it stands).
void LoadNamedControls(QWidget* root, const ControlValues& values);

}  // namespace config::ui
