#pragma once
// The configuration pages' view of the program: the facts, the flows' objects
// and the page registry, taken from the application context. The pages' logic
// is handed these; only the widgets and the window glue reach the context.
#include "config_pages/PageEnv.h"
#include "config_pages/PageRegistry.h"
#include "core/Notice.h"
#include "program/value_lists/ValueListContext.h"

namespace config {

// The facts of the selected model and the run: its profile, the session's
// protocol mode, the start switches, the known resolution and length unit, the
// edition's second list, the device object and the page that shows the resolution.
PageEnv ProgramPageEnv();
// What the flows are handed: the registry, the hooks, the length unit, the
// per-model defaults, and ProgramPageEnv taken when a flow asks.
PageFlow ProgramPageFlow();
// What the value lists are built with for the selected model.
valuelists::ValueListContext ProgramLists();

// The texts the RFID and intelligent-variable frames' notices are shown with:
// titled as the standard boxes are, the keys read as the pages read them.
core::TextLookup FrameTexts();

// The context's page registry and hooks.
void RegisterPage(Page page, PageHandlers handlers);
void UnregisterPage(Page page);
ConfigHooks& Hooks();

}  // namespace config
