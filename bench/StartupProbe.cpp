// The program's start-up up to its main window on screen, as its own process.
// It starts like the program, and when the main window has painted for the
// first time it prints "shown <peak resident KiB> <processor ms>"
// (FirstPaint.h); then it prints "widgets " and the census of the main window
// (WidgetCensus.h) for the plain window to match, and leaves the message loop.
// It leaves with exit(), not quit(): quit() would also close the window, which
// deletes itself; the first paint may come while the start-up timer's handler
// still runs (it processes events while it shows its waiting text), and the
// window holds its deletion until that handler returns, but a probe that only
// leaves the loop measures no closing at all.
// With NV_STARTUP_STEPS set it also prints, to stderr, the processor time the
// process has used when each start-up step begins ("step <ms> <name>"; the
// "shown" line gives it at the first paint): where the time goes in a native
// run, which callgrind's instruction counts do not show.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "FirstPaint.h"
#include "WidgetCensus.h"
#include "app/ProgramSetup.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "main_window/ui/MainWindowFactory.h"

namespace {

constexpr int kGiveUpMs = 10000;

void PrintStep(const QString& name) {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  std::fprintf(stderr, "step %.2f %s\n", double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6, qPrintable(name));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool printSteps = std::getenv("NV_STARTUP_STEPS") != nullptr;
  if (printSteps) PrintStep(QStringLiteral("QApplication"));
  core::AppContext context;
  core::ScopedContext scope(context);
  SetUpProgram(context);
  QPointer<QWidget> window;
  bench::FirstPaint firstPaint([&window] {
    if (window != nullptr) std::printf("widgets %s\n", qPrintable(bench::CensusLine(bench::TakeCensus(*window))));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  core::StartupHooks& hooks = context.Get<core::StartupHooks>();
  if (printSteps) hooks.trace = PrintStep;
  hooks.createMainWindow = [&window] { window = mainwindow::CreateMainWindow(); };
  hooks.runMessageLoop = [&firstPaint, &window] {
    if (window == nullptr) return 1;
    window->installEventFilter(&firstPaint);
    window->update();
    QTimer::singleShot(kGiveUpMs, qApp, &QCoreApplication::quit);
    const int result = QApplication::exec();
    delete window;
    return result;
  };
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return core::ProgramMain(args);
}
