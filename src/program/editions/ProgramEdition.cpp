/*
 * Ties the edition object to the running program. It gathers the debug flag, the test marker and
 * the name lookup from the core, constructs the edition in the application context, and installs
 * the hooks through which the core creates and frees it.
 */
#include "program/editions/ProgramEdition.h"

#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "core/LanguageFiles.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartupHooks.h"

namespace program {

namespace {

// A language's display name by its key, as the shared-text object read it.
QString DisplayName(const QString& key) {
  // The edition asks for names while it is being constructed, so the shared texts must already be
  // in the context; otherwise its language names stay empty.
  const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>();
  if (texts == nullptr) return {};
  const auto languages = core::KnownLanguages();
  // The position in KnownLanguages also indexes langDisplayNames, so both must keep one order.
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (key == QLatin1String(languages[i].displayNameKey)) return texts->langDisplayNames.value(qsizetype(i));
  return {};
}

}  // namespace

std::unique_ptr<Edition> MakeOemEdition(const QString& toolType, const QString& oemCo, const EditionContext& context) {
  return std::make_unique<Edition>(toolType, oemCo, context);
}

EditionContext ProgramEditionContext() {
  EditionContext context;
  context.debugMode = core::EnvironmentDebugMode();
  context.testMode = core::TestModeMarkerExists();
  context.langText = DisplayName;
  return context;
}

Edition& EmplaceProgramEdition(const QString& toolType, const QString& oemCo) {
  return core::Context().Emplace<Edition>(toolType, oemCo, ProgramEditionContext());
}

void InstallEditionFactory() {
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createEdition = [](const QString& toolType, const QString& oemCo) {
    // A repeated call keeps the existing edition and ignores the new arguments.
    if (core::Context().Find<Edition>() == nullptr) EmplaceProgramEdition(toolType, oemCo);
  };
  hooks.freeEdition = [] { core::Context().Free<Edition>(); };
}

}  // namespace program
