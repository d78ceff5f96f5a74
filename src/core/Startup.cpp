/*
 * Brings the process up from its command line to its exit code, and frees its objects in a
 * separate call. ProgramMain builds the shared objects into the context in a fixed order, because
 * later steps read what earlier ones made. Layers above join in through StartupHooks, and the
 * trace hook hears a step's name before the step runs. FreeGlobalObjects walks its own list of
 * steps and is not called by ProgramMain.
 */
#include "core/Startup.h"

#include <stdexcept>
#include <utility>

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CoreObjects.h"
#include "core/CurrentLanguage.h"
#include "core/DebugLog.h"
#include "core/DebugMarkers.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/StartupHooks.h"
#include "core/WaitWindow.h"

namespace core {

namespace {

StartupHooks& Hooks() { return Context().Get<StartupHooks>(); }

void Trace(const QString& step) {
  if (Hooks().trace) Hooks().trace(step);
}

void RunHook(const std::function<void()>& hook, const QString& step) {
  // Traced before the hook is tested, so the step's name is recorded even when no hook is
  // installed.
  Trace(step);
  if (hook) hook();
}

// When the developer marker exists the question decides debug mode, and the
// answer holds for the whole run.
void CreateProgramEnvironment() {
  if (DebugMarkerExists()) {
    Notice question = Notice::PlainLiteral(QStringLiteral("Enter DMode?"));
    question.box = NoticeBox::Confirm;
    question.title = TextPiece::Literal(QStringLiteral("Warn"));
    const bool ok = Hooks().prompts && Hooks().prompts->Ask(question);
    Context().Emplace<ProgramEnvironment>(true, ok);
    StartSwitches& switches = Switches();
    switches.debugModeChoice = ok;
    // A No leaves debugModeChoice false just as a missing marker does; this flag tells the two
    // apart.
    switches.debugModeDecided = true;
  } else {
    Context().Emplace<ProgramEnvironment>(false, false);
  }
}

void CreateEdition() {
  // Must follow CreateProgramEnvironment, which makes the object whose two codes the hook
  // receives.
  const ProgramEnvironment& environment = Context().Get<ProgramEnvironment>();
  if (Hooks().createEdition) Hooks().createEdition(environment.toolType, environment.oemCo);
}

void CreateWaitWindow() {
  // A window already in the context is kept, not replaced.
  if (Context().Find<WaitWindow>() == nullptr) Context().Emplace<WaitWindow>();
}

// One shut-down step: the edition, the environment (which releases the
// companion library), the waiting window and the library binding.
void FreeProgramEnvironment() {
  // The edition hook runs first, while the environment is still in the context.
  if (Hooks().freeEdition) Hooks().freeEdition();
  Context().Free<ProgramEnvironment>();
  Context().Free<WaitWindow>();
  Context().Free<CommandsLibrary>();
}

}  // namespace

void ParseStartupSwitches() { Switches().ReadFirstArgument(); }

int ProgramMain(const QStringList& args) {
  // The core's run objects, again after a shut-down freed some of them; then
  // the switches take the command line.
  MakeCoreObjects(Context());
  // Must precede ParseStartupSwitches, which looks at the stored arguments and not at args.
  Switches().arguments = args;
  Trace(QStringLiteral("ParseStartupSwitches"));
  ParseStartupSwitches();
  Trace(QStringLiteral("CreateProgramEnvironment"));
  CreateProgramEnvironment();
  Trace(QStringLiteral("CreateSharedTexts"));
  Context().Emplace<SharedTexts>();
  Trace(QStringLiteral("CreateEdition"));
  CreateEdition();
  Trace(QStringLiteral("CreateWaitWindow"));
  CreateWaitWindow();
  StartupHooks& hooks = Hooks();
  RunHook(hooks.createModelObjects, QStringLiteral("CreateModelObjects"));
  RunHook(hooks.createMainWindow, QStringLiteral("CreateMainWindow"));
  RunHook(hooks.createPortDialogs, QStringLiteral("CreatePortDialogs"));
  Trace(QStringLiteral("MessageLoop"));
  return hooks.runMessageLoop ? hooks.runMessageLoop() : 0;
}

void FreeGlobalObjects() {
  StartupHooks& hooks = Hooks();
  // The table holds copies of the hook functions in the order they run; an empty one is traced and
  // then skipped.
  const std::pair<QString, std::function<void()>> steps[] = {
      {QStringLiteral("FreeDeveloperWindows"), hooks.freeDeveloperWindows},
      {QStringLiteral("FreeModelObjects"), hooks.freeModelObjects},
      {QStringLiteral("FreeSharedTexts"), [] { Context().Free<SharedTexts>(); }},
      {QStringLiteral("FreeProgramEnvironment"), FreeProgramEnvironment},
      {QStringLiteral("FreeDebugLog"), [] { Context().Free<DebugLog>(); }},
  };
  try {
    for (const auto& [name, step] : steps) RunHook(step, name);
  } catch (const std::exception& e) {
    // Objects of the steps after the failing one stay in the context. An exception not derived
    // from std::exception passes through without the prefix.
    throw std::runtime_error(std::string("ERRNO:20200909_102701,") + e.what());
  }
}

}  // namespace core
