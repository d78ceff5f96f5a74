#pragma once
// The second stage of the two-stage downloads: after the finishing command the
// printer installs the file and reports its progress, and the host polls for
// the reports. The text protocol's report is 4 bytes (a 32-bit little-endian
// number: the first report the total, each later one the count done); the
// binary protocol's is 12 bytes (bytes 4-7 the KiB installed, byte 8 the
// status: 0 done, 1 busy, above 1 failed).
//
// Reports have no framing and arrive as the line delivers them: half of one,
// or two in one read. The reader keeps the bytes and hands out whole reports
// only. A printer that falls silent ends the stage after a bounded wait.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferTrace.h"

namespace downloads {

enum class ReportForm { Text, Binary };

inline constexpr int kTextReportSize = 4;
inline constexpr int kBinaryReportSize = 12;
inline constexpr int ReportSize(ReportForm form) { return form == ReportForm::Text ? kTextReportSize : kBinaryReportSize; }

struct InstallReport {
  std::uint32_t value = 0;
  std::uint8_t status = 0;  // binary reports only
};

class InstallReportReader {
 public:
  explicit InstallReportReader(ReportForm form) : form_(form) {}
  void Feed(const QByteArray& bytes) { pending_ += bytes; }
  // The next whole report, if one has arrived.
  std::optional<InstallReport> Next();
  qsizetype Pending() const { return pending_.size(); }

 private:
  ReportForm form_;
  QByteArray pending_;
};

struct InstallStageOptions {
  ReportForm form = ReportForm::Text;
  std::int64_t sizeKb = 0;  // binary: the total the reports count towards
  int pollMs = 50;
  // A printer that sends nothing this long has stopped reporting.
  int silenceLimitMs = 60000;
};

struct InstallStageHost {
  // The first report: the total is known (the bar's maximum).
  std::function<void(std::int64_t total)> started;
  // A report of progress, the first binary one included.
  std::function<void(std::int64_t value, std::int64_t total)> progress;
  // Each poll, with the bytes it read.
  TransferTrace trace{};
};

// The language key of the box when the printer stops reporting.
inline const QString kInstallSilenceKey = QStringLiteral("msgInstallNoReport");

// Polls until the printer reports the install complete. On failure
// `failureKey` holds the language key of the failure text (the caller shows
// it): "FormDownloadFont_ErrIO" for a binary status above 1, kInstallSilenceKey
// for silence. Empty on success.
Steps AwaitInstall(ITransferPort& port, InstallStageOptions options, InstallStageHost host, QString* failureKey);

}  // namespace downloads
