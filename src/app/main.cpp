// The program: wires the layers into the start-up order and runs it.
#include <QApplication>

#include "app/ProgramSetup.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The run's shared objects, freed before the application object goes.
  core::AppContext context;
  core::ScopedContext scope(context);
  SetUpProgram(context);
  context.Get<core::StartupHooks>().runMessageLoop = [] { return QApplication::exec(); };
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return core::ProgramMain(args);
}
