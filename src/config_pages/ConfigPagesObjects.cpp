#include "config_pages/ConfigPagesObjects.h"

#include "config_pages/DefaultSettings.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/PrinterBusy.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "program/SettingsStore.h"

namespace config {

void MakeConfigPagesObjects(core::AppContext& context) {
  context.EmplaceIfMissing<PageRegistry>();
  context.EmplaceIfMissing<ConfigHooks>();
  context.EmplaceIfMissing<KnownResolution>();
  context.EmplaceIfMissing<LengthUnit>();
  context.EmplaceIfMissing<PrinterBusy>();
  context.EmplaceIfMissing<ReadProgress>();
  // The defaults file is the one the settings store names, once start-up has made it.
  context.EmplaceIfMissing<DefaultSettings>([&context] {
    const auto* settings = context.Find<program::SettingsStore>();
    return settings != nullptr ? settings->DefaultSettingsFile : QString();
  });
}

}  // namespace config
