#pragma once
// The firmware page's check for a newer firmware: the printer's version read
// from the printer, the newest one asked of the companion library under the
// model's family name (or its own name), compared as version numbers part by
// part. The flow talks to the page through IFirmwareCheckView, so tests drive
// it without widgets.
#include <QString>

#include "catalog/ModelProfile.h"
#include "core/Prompts.h"
#include "downloads/DownloadTexts.h"

namespace core {
class CommandsLibrary;
}

namespace downloads {

// The name the newest firmware is asked under: the model's firmware family,
// else its display name.
QString FirmwareQueryName(const catalog::ModelProfile& model);
// Whether Latest names a newer firmware than Current; both may carry text
// around their version ("KET V9.8.6", "T1.20.3"), compared part by part as
// numbers.
bool IsNewerFirmware(const QString& latest, const QString& current);

class IFirmwareCheckView {
 public:
  virtual ~IFirmwareCheckView() = default;
  virtual void SetBusy(bool busy) = 0;
  virtual void ClearVersions() = 0;
  // Opens and closes the port itself and shows its own error box; empty when none came.
  virtual QString ReadPrinterVersion() = 0;
  virtual void ShowCurrentVersion(const QString& version) = 0;
  virtual void ShowLatestText(const QString& text) = 0;
  // The window that names the newer firmware and opens its link.
  virtual void ShowNewerFirmware(const QString& latest, const QString& link) = 0;
};

// What the check asks with: the selected model's profile, the firmware
// service's address (the settings' FwServiceUrl) and the companion library that
// asks it; in debug mode an unanswered question still compares with a fixed
// newest version.
struct FirmwareCheckInput {
  catalog::ProfilePtr model;
  QString serviceUrl;
  core::CommandsLibrary& library;
  bool debugMode = false;
};

// The in-page check (btnChkPrtFwVerClick); its boxes go through Prompts.
void CheckPrinterFirmware(IFirmwareCheckView& view, const TextLookup& texts, core::Prompts& prompts,
                          const FirmwareCheckInput& input);

}  // namespace downloads
