/*
 * Connects the configuration pages to the running program: it collects the shared objects from the
 * application context and passes them to page logic that takes them as arguments. The pages reach
 * the registry and the hooks through here as well, so they all work on the same ones.
 */
#include "config_pages/ui/PageContext.h"

#include "catalog/SelectedModel.h"
#include "config_pages/DefaultSettings.h"
#include "config_pages/LangTexts.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/DebugMarkers.h"
#include "core/ui/MessageBoxes.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "program/ProgramListContext.h"
#include "program/editions/Edition.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace config {

// Takes a new snapshot at each call, so callers should ask again rather than keep one across a
// change of model, session or language. The edition and the device are looked up with Find, as
// pointers that may be null.
PageEnv ProgramPageEnv() {
  core::AppContext& context = core::Context();
  return MakePageEnv({.selected = context.Get<catalog::SelectedModel>(),
                      .session = printer::CurrentSession(),
                      .switches = core::Switches(),
                      .debugMode = core::IsDebugMode(),
                      .resolution = context.Get<KnownResolution>(),
                      .unit = context.Get<LengthUnit>(),
                      .language = core::Language(),
                      .edition = context.Find<program::Edition>(),
                      .device = context.Find<printer::PrinterDevice>(),
                      .hooks = Hooks(),
                      .prompts = std::make_shared<core::DialogPrompts>(NoticeKeyText)});
}

PageFlow ProgramPageFlow() {
  core::AppContext& context = core::Context();
  // The last member is the function itself, so a flow can fetch a current environment whenever it
  // needs one. The others point into the context, which must outlive the flow.
  return {&context.Get<PageRegistry>(), &Hooks(), &context.Get<LengthUnit>(), &context.Get<DefaultSettings>(),
          ProgramPageEnv};
}

valuelists::ValueListContext ProgramLists() { return program::ProgramListContext(); }

core::TextLookup FrameTexts() { return core::CaptionedTexts(NoticeKeyText); }

void RegisterPage(Page page, PageHandlers handlers) {
  core::Context().Get<PageRegistry>().Register(page, std::move(handlers));
}

void UnregisterPage(Page page) { core::Context().Get<PageRegistry>().Unregister(page); }

// Returns a reference, so a hook assigned through it takes effect for every later caller.
ConfigHooks& Hooks() { return core::Context().Get<ConfigHooks>(); }

}  // namespace config
