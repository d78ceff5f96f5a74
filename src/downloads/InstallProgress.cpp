#include "downloads/InstallProgress.h"

#include <QtEndian>

#include "platform/Clock.h"

namespace downloads {

namespace {

constexpr int kReadCap = 256;

}  // namespace

std::optional<InstallReport> InstallReportReader::Next() {
  const int size = ReportSize(form_);
  if (pending_.size() < size) return std::nullopt;
  InstallReport report;
  if (form_ == ReportForm::Text) {
    report.value = qFromLittleEndian<std::uint32_t>(pending_.constData());
  } else {
    report.value = qFromLittleEndian<std::uint32_t>(pending_.constData() + 4);
    report.status = static_cast<std::uint8_t>(pending_[8]);
  }
  pending_.remove(0, size);
  return report;
}

Steps AwaitInstall(ITransferPort& port, InstallStageOptions options, InstallStageHost host, QString* failureKey) {
  failureKey->clear();
  InstallReportReader reader(options.form);
  std::uint32_t lastHeard = platform::Clock().TickCount();
  bool first = true;
  std::int64_t total = options.sizeKb;
  for (;;) {
    co_yield options.pollMs;
    host.trace.Tick();
    std::uint8_t buffer[kReadCap];
    int got = 0;
    const bool read = port.ReadAvailable(buffer, kReadCap, got) == 0 && got > 0;
    const QByteArray bytes = read ? QByteArray(reinterpret_cast<const char*>(buffer), got) : QByteArray();
    host.trace.Step(QStringLiteral("report"), bytes);
    if (read) {
      reader.Feed(bytes);
      lastHeard = platform::Clock().TickCount();
    } else if (platform::Clock().TickCount() - lastHeard > static_cast<std::uint32_t>(options.silenceLimitMs)) {
      *failureKey = kInstallSilenceKey;
      co_return;
    }
    while (const std::optional<InstallReport> report = reader.Next()) {
      if (options.form == ReportForm::Binary) {
        if (report->status > 1) {
          *failureKey = QStringLiteral("FormDownloadFont_ErrIO");
          co_return;
        }
        if (first && host.started) host.started(total);
        if (host.progress) host.progress(report->value, total);
        // The first report only opens the stage.
        if (!first && report->value >= total && report->status == 0) co_return;
      } else if (first) {
        total = report->value;
        if (host.started) host.started(total);
      } else {
        if (host.progress) host.progress(report->value, total);
        if (report->value >= total) co_return;
      }
      first = false;
    }
  }
}

}  // namespace downloads
