#pragma once
// What the service tests hand the service exchanges: the test context's
// language, shared texts, selected model and zone, and its device object.
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "printer_io/PrinterDevice.h"
#include "service/ServiceEnv.h"

namespace testenv {

// The texts the service windows read their exchanges' notices with.
inline core::TextLookup ServiceNoticeTexts() { return core::NoticeTexts(core::Context().Get<core::CurrentLanguage>()); }

inline service::ServiceEnv ContextServiceEnv() {
  core::AppContext& context = core::Context();
  const core::CurrentLanguage& language = context.Get<core::CurrentLanguage>();
  const core::SharedTexts* shared = context.Find<core::SharedTexts>();
  return {language, shared, catalog::SelectedProfile(),
          static_cast<std::uint8_t>(context.Get<core::StartSwitches>().paramZone),
          std::make_shared<core::DialogPrompts>(ServiceNoticeTexts())};
}

inline printer::PrinterDevice& ContextDevice() { return core::Context().Get<printer::PrinterDevice>(); }

}  // namespace testenv
