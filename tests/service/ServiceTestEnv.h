#pragma once
// What the service tests hand the service exchanges: the test context's
// language, shared texts, selected model and zone, and its device object.
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "printer_io/PrinterDevice.h"
#include "service/ServiceEnv.h"

namespace testenv {

inline service::ServiceEnv ContextServiceEnv() {
  core::AppContext& context = core::Context();
  return {context.Get<core::CurrentLanguage>(), context.Find<core::SharedTexts>(),
          catalog::SelectedProfile(),
          static_cast<std::uint8_t>(context.Get<core::StartSwitches>().paramZone)};
}

inline printer::PrinterDevice& ContextDevice() { return core::Context().Get<printer::PrinterDevice>(); }

}  // namespace testenv
