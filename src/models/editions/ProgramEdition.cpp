/*
 * Builds the running program's edition object inside the application context. The factory hook
 * gathers debug mode, the test-mode marker and the language names into an EditionContext, then
 * emplaces one Edition from it.
 */
#include "models/editions/ProgramEdition.h"

#include "core/AppContext.h"
#include "core/LanguageFiles.h"
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlGlobalVar.h"

namespace models {

namespace {

// A language's display name by its key, as the shared-text object read it.
QString DisplayName(const QString& key) {
  if (ConstLangV == nullptr) return {};
  const auto languages = KnownLanguages();
  // The position in KnownLanguages is also the index into LangDisplayNames, so both must keep the
  // same order.
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (key == QLatin1String(languages[i].displayNameKey)) return ConstLangV->LangDisplayNames.value(qsizetype(i));
  return {};
}

}  // namespace

std::unique_ptr<Edition> MakeOemEdition(const QString& toolType, const QString& oemCo, const EditionContext& context) {
  return std::make_unique<Edition>(toolType, oemCo, context);
}

EditionContext ProgramEditionContext() {
  EditionContext context;
  context.debugMode = GlobalVar != nullptr && GlobalVar->DebugMode;
  context.testMode = TestModeMarkerExists();
  context.langText = DisplayName;
  return context;
}

Edition& EmplaceProgramEdition(const QString& toolType, const QString& oemCo) {
  return core::Context().Emplace<Edition>(toolType, oemCo, ProgramEditionContext());
}

void InstallEditionFactory() {
  TGlobalVar::EditionFactory = [](const QString& toolType, const QString& oemCo) -> ::Edition* {
    EmplaceProgramEdition(toolType, oemCo);
    // The context holds the object, so the hook's caller gets null and has nothing to own; hence
    // no deleter is installed.
    return nullptr;
  };
  TGlobalVar::EditionDeleter = nullptr;
}

}  // namespace models
