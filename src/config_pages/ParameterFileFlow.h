#pragma once
// The Save and Load buttons of the configuration area and the per-model
// defaults of the production line, on the GUI thread: the pages' controls (by
// PageHandlers::saveControls / loadControls) to and from the files, every
// file choice, question and refusal through the prompts of the flow's facts. A password goes into a
// file only when the user agrees; a password the file leaves empty never
// clears the one an edit holds.
#include <QString>
#include <functional>

#include "config_pages/PageRegistry.h"

namespace config {

// Each is handed the pages, the unit, the defaults and the hooks it works with;
// the model named in a file is the selector's entry of the flow's facts.
// btnSave: chooses the file, asks about passwords, writes it anew.
void SaveParameterFile(const PageFlow& flow);
// btnLoad: chooses the file; EnableSet runs first (the loaded values are then
// written with Set). Another model's file shows "PrintCfgSame"; a bad one says
// which key is wrong; either changes no control.
void LoadParameterFile(const PageFlow& flow, const std::function<void()>& enableSet);

// After a Set while the production-line button shows: the pages as Model's defaults.
void SaveDefaultSettings(const PageFlow& flow, const QString& model);
// At a model apply while that button shows: Model's defaults into the pages.
// A bad section is reported and changes nothing; it never stops the apply.
void LoadDefaultSettings(const PageFlow& flow, const QString& model);
// The model apply's load: in debug mode only after the user agreed, asked at
// the first apply of the run; the answer holds for the rest of the run.
void LoadDefaultSettingsAtModelApply(const PageFlow& flow, const QString& model);

}  // namespace config
