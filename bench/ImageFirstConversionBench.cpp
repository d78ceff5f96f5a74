// The first image conversion in a process against the warm ones: a user's
// download is exactly one first conversion. Each run starts the program up to
// its main window in a fresh process (bench_image_first_probe), converts one
// label picture to a graphic command once and then again; "ratio" is the
// median first conversion over the median warm one and should stay at or
// below "limit_ratio". "cpu_ratio" is the same for the processor time of the
// converting thread, which a busy machine disturbs much less than wall time.
// The pictures are what a label printer takes: a 4 × 6 inch label at 300 dpi
// as PNG, JPEG and BMP at its own size, a logo of a third of that size
// magnified three times, and a 16-inch label as wide as a 300 dpi printer
// prints (24 MB as a whole decoded picture) as PNG, JPEG and BMP.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Figure.h"
#include "ProbeEnvironment.h"

namespace {

constexpr double kLimitRatio = 1.5;
constexpr int kWaitMs = 30000;

// Bars, frames, text-like strokes and a gradient, so the picture decodes and
// thresholds like a real label.
QImage LabelPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, width, 0);
  gradient.setColorAt(0, Qt::black);
  gradient.setColorAt(1, Qt::white);
  painter.fillRect(0, height * 4 / 5, width, height / 5, gradient);
  for (int x = 0; x < width; x += 19) painter.fillRect(x, height / 15, 5 + x % 7, height / 3, Qt::black);
  painter.setPen(QPen(Qt::darkBlue, 5));
  for (int r = 20; r < width / 2; r += 30) painter.drawEllipse(QPoint(width / 2, height * 3 / 5), r, r / 2);
  return image;
}

struct ProbeRun {
  bool ok = false;
  double firstMs = 0, firstCpuMs = 0;
  double warmMs = 0, warmCpuMs = 0;
};

ProbeRun RunProbe(const QTemporaryDir& home, const QString& file, const QString& scale) {
  QProcess probe;
  probe.setProcessEnvironment(bench::ProbeEnvironment(home.path()));
  probe.start(QStringLiteral(NV_IMAGE_FIRST_PROBE), {file, scale, QStringLiteral("zpl")});
  probe.waitForFinished(kWaitMs);
  ProbeRun run;
  for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3) continue;
    if (fields[0] == "first") {
      run.firstMs = fields[1].toDouble();
      run.firstCpuMs = fields[2].toDouble();
    } else if (fields[0] == "warm") {
      run.warmMs = fields[1].toDouble();
      run.warmCpuMs = fields[2].toDouble();
      run.ok = run.firstMs > 0 && run.warmMs > 0;
    }
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_FirstImageConversion(benchmark::State& state, const char* format, int width, int height, const char* scale) {
  const QTemporaryDir home;
  const QString file = home.filePath(QStringLiteral("label.") + QLatin1String(format));
  if (!LabelPicture(width, height).save(file, nullptr, 90)) {
    state.SkipWithError("the picture could not be written");
    return;
  }
  RunProbe(home, file, QLatin1String(scale));  // fills the private folders as a first start does
  std::vector<double> first, warm, firstCpu, warmCpu;
  for (auto _ : state) {
    const ProbeRun run = RunProbe(home, file, QLatin1String(scale));
    if (!run.ok) {
      state.SkipWithError("the probe converted nothing");
      return;
    }
    state.SetIterationTime(run.firstMs / 1000.0);
    first.push_back(run.firstMs);
    warm.push_back(run.warmMs);
    firstCpu.push_back(run.firstCpuMs);
    warmCpu.push_back(run.warmCpuMs);
  }
  const double ratio = Median(first) / Median(warm);
  state.counters["first_ms"] = Median(first);
  state.counters["warm_ms"] = Median(warm);
  state.counters["ratio"] = ratio;
  state.counters["cpu_ratio"] = Median(firstCpu) / Median(warmCpu);
  state.counters["limit_ratio"] = kLimitRatio;
  state.counters["within_limit"] = ratio <= kLimitRatio ? 1 : 0;
  std::string kind = format;
  std::transform(kind.begin(), kind.end(), kind.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  const std::string magnified = std::string(scale) == "1.0" ? "" : " magnified " + std::string(scale) + " times";
  bench::Figure{"First conversion of a " + std::to_string(width) + " × " + std::to_string(height) + " " + kind +
                    magnified + " in a started program against the warm ones (medians of " +
                    std::to_string(first.size()) + " runs)",
                bench::Ms(Median(first)), bench::Ms(Median(warm)), ratio, bench::Figure::Goal::AtMost, kLimitRatio}
      .Print();
}

BENCHMARK_CAPTURE(BM_FirstImageConversion, label_png, "png", 1200, 1800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, label_jpeg, "jpg", 1200, 1800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, label_bmp, "bmp", 1200, 1800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, logo_png_x3, "png", 400, 600, "3.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, long_png, "png", 1248, 4800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, long_jpeg, "jpg", 1248, 4800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstImageConversion, long_bmp, "bmp", 1248, 4800, "1.0")
    ->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
