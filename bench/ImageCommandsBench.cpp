// A 2000 × 3000 PNG turned into each printer graphic command: decoding,
// thresholding and encoding, reported in megapixels per second.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "core/MonoRaster.h"
#include "downloads/GraphicCommands.h"

namespace {

// A label-like picture: bars, frames and a gradient, so the PNG is realistic to decode.
QString LabelPng(const QTemporaryDir& dir) {
  QImage image(2000, 3000, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 2000, 0);
  gradient.setColorAt(0, Qt::black);
  gradient.setColorAt(1, Qt::white);
  painter.fillRect(0, 2400, 2000, 600, gradient);
  // The widths run from 11 to 23 pixels (x = 37 gives 11 + 11 = 22), so with a step of 37 at least
  // 14 white pixels part the bars.
  for (int x = 0; x < 2000; x += 37) painter.fillRect(x, 200, 11 + x % 13, 900, Qt::black);
  painter.setPen(QPen(Qt::darkBlue, 9));
  // The largest ellipse, r = 950, covers rows 1225 to 2175, clear of the bars above and the
  // gradient below.
  for (int r = 50; r < 1000; r += 60) painter.drawEllipse(QPoint(1000, 1700), r, r / 2);
  painter.end();
  const QString path = dir.filePath(QStringLiteral("label.png"));
  image.save(path);
  return path;
}

// Each run pays for decoding and thresholding as well as encode, so only the differences between
// the captures come from the command format. dir must outlive the loop, as its destructor deletes
// the PNG.
void Convert(benchmark::State& state, QByteArray (*encode)(const core::MonoRaster&)) {
  QTemporaryDir dir;
  const QString png = LabelPng(dir);
  for (auto _ : state) {
    // Loading from the path inside the loop makes each iteration decode the file again.
    const core::MonoRaster raster = core::RasterFromImage(QImage(png), 1.0f);
    benchmark::DoNotOptimize(encode(raster));
  }
  // 2000 × 3000 pixels are 6.0 megapixels an iteration; 10 iterations in half a second give 120.
  state.counters["MP/s"] =
      benchmark::Counter(6.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

QByteArray Zpl(const core::MonoRaster& r) { return downloads::ZplGraphicCommand("LABEL.GRF", r); }
QByteArray Dpl(const core::MonoRaster& r) {
  // The BMP encoding is part of the measured time, as the PCX encoding is for Epl.
  return downloads::DplImageCommand("LABEL.PNG", core::EncodeMonoBmp(r), {});
}
QByteArray Epl(const core::MonoRaster& r) {
  return downloads::EplGraphicCommand("LABEL.PCX", downloads::EncodeRasterPcx(r));
}
QByteArray Tspl(const core::MonoRaster& r) { return downloads::TsplDownloadCommand("LABEL.PNG", r, false); }

BENCHMARK_CAPTURE(Convert, zpl, Zpl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Convert, dpl, Dpl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Convert, epl, Epl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Convert, tspl, Tspl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
