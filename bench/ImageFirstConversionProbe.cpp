// One image conversion as a user's download meets it: the program starts as
// usual up to its main window, then one image file is turned into a graphic
// command for the first time in the process, then again several times. Prints
// "first <ms> <cpu ms>" and "warm <ms> <cpu ms>" (the medians of the repeats):
// wall time and the GUI thread's processor time, which other processes on a
// busy machine do not lengthen. Then it leaves.
//   bench_image_first_probe <image file> <scale> <zpl|dpl|epl|tspl>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/ProgramSetup.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ImageCommandDownload.h"
#include "main_window/ui/MainWindowFactory.h"

namespace {

constexpr int kGiveUpMs = 20000;
constexpr int kWarmRuns = 5;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
  double wallMs = -1;
  double cpuMs = -1;
};

Timing ConvertOnce(const downloads::ImageCommandRequest& request) {
  QElapsedTimer clock;
  const double cpuStart = ThreadCpuMs();
  clock.start();
  core::DialogPrompts prompts(downloads::DefaultTexts());
  const QList<QByteArray> writes = downloads::BuildImageCommand(request, prompts);
  Timing timing{double(clock.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpuStart};
  if (writes.isEmpty()) {
    std::printf("refused\n");
    return {};
  }
  return timing;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void MeasureConversions(const QStringList& args) {
  downloads::ImageCommandRequest request;
  request.path = args.value(0);
  request.downloadFileName = QFileInfo(request.path).fileName().toUpper();
  request.scale = args.value(1, QStringLiteral("1.0")).toFloat();
  request.ppl = args.value(2, QStringLiteral("zpl"));
  request.limits = {1248, 12000};
  const Timing first = ConvertOnce(request);
  if (first.wallMs < 0) return;
  std::vector<double> wall, cpu;
  for (int i = 0; i < kWarmRuns; ++i) {
    const Timing warm = ConvertOnce(request);
    if (warm.wallMs < 0) return;
    wall.push_back(warm.wallMs);
    cpu.push_back(warm.cpuMs);
  }
  std::printf("first %.3f %.3f\nwarm %.3f %.3f\n", first.wallMs, first.cpuMs, Median(wall), Median(cpu));
  std::fflush(stdout);
}

// Runs the measurement once the main window has painted: the program is then
// as a user finds it.
class AfterFirstPaint : public QObject {
 public:
  explicit AfterFirstPaint(QStringList args) : args_(std::move(args)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [this] {
        MeasureConversions(args_);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QStringList args_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  core::AppContext context;
  core::ScopedContext scope(context);
  SetUpProgram(context);
  AfterFirstPaint measure(args);
  QPointer<QWidget> window;
  core::StartupHooks& hooks = context.Get<core::StartupHooks>();
  hooks.createMainWindow = [&window] { window = mainwindow::CreateMainWindow(); };
  hooks.runMessageLoop = [&measure, &window] {
    if (window == nullptr) return 1;
    window->installEventFilter(&measure);
    window->update();
    QTimer::singleShot(kGiveUpMs, qApp, &QCoreApplication::quit);
    const int result = QApplication::exec();
    delete window;
    return result;
  };
  return core::ProgramMain({QStringLiteral("-EN")});
}
