// The program: wires the layers into the start-up order and runs it.
#include <QApplication>

#include "app/ProgramSetup.h"
#include "core/Startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  SetUpProgram();
  GlobalStartupHooks().runMessageLoop = [] { return QApplication::exec(); };
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return ProgramMain(args);
}
