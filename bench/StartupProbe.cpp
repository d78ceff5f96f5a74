// The program's start-up up to its main window on screen, as its own process.
// It starts like the program, and when the main window has painted for the
// first time it prints "shown <peak resident KiB>"; then it prints "widgets "
// and the census of the main window (WidgetCensus.h) for the plain window to
// match, and leaves the message loop.
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "WidgetCensus.h"
#include "app/ProgramSetup.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "main_window/ui/MainWindowFactory.h"

namespace {

constexpr int kGiveUpMs = 10000;

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("shown %ld\n", usage.ru_maxrss);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, then_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  core::AppContext context;
  core::ScopedContext scope(context);
  SetUpProgram();
  QPointer<QWidget> window;
  FirstPaint firstPaint([&window] {
    if (window != nullptr) std::printf("widgets %s\n", qPrintable(bench::CensusLine(bench::TakeCensus(*window))));
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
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
