#pragma once
// The second stage of the two-stage downloads as steps: after the finishing
// command the host polls the printer's install reports and hands each poll to
// an InstallWatch (InstallWatch.h), which judges the reports and the limits.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Notice.h"
#include "downloads/DownloadTexts.h"
#include "downloads/InstallWatch.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferTrace.h"

namespace downloads {

struct InstallStageOptions {
  ReportForm form = ReportForm::Text;
  std::int64_t fileBytes = 0;  // the file being installed: its KiB and the overall limit
  int pollMs = 50;
  int stallMs = kInstallStallMs;
};

struct InstallStageHost {
  // The first report: the total is known (the bar's maximum).
  std::function<void(std::int64_t total)> started;
  // A report of progress, the first binary one included.
  std::function<void(std::int64_t value, std::int64_t total)> progress;
  // Each poll, with the bytes it read.
  TransferTrace trace{};
};

struct InstallOutcome {
  InstallEnd end = InstallEnd::Running;
  std::int32_t readStatus = 0;  // ReadFailed: the port's status
};

// The failure's error box for how the stage ended; none when installed. A
// failed read says "_Err_ReadData", a colon and the port's status.
std::optional<core::Notice> InstallFailureNotice(const InstallOutcome& outcome);

// Polls every pollMs until the watch has judged the stage over; Outcome says how.
Steps AwaitInstall(ITransferPort& port, InstallStageOptions options, InstallStageHost host, InstallOutcome* outcome);

}  // namespace downloads
