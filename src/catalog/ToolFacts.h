#pragma once
// What a model's profile says about the window's tools: the tool and test
// buttons, the download groups the window offers, the menus, the about panel
// and the range hints.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct ToolFacts {
  // Tool buttons, groups and menus.
  bool noRtc = false;
  bool clockInUtc = false;         // the clock is set in UTC with the time zone's bias
  bool screenFiles = false;
  bool screenPictureOnly = false, screenRfidByKey = false, screenPicture2 = false;
  bool noFontsButton = false, noCommandTestButton = false, noTestButton = false;
  bool fontLibrary = false, fontLibraryFactoryOnly = false;
  bool csvDownloadByKey = false, csvDownload = false, pdfDownload = false;
  bool envVarDownload = false;
  bool moreButton = false, noMoreButtonFactory = false, noMoreButton = false;
  bool paperRollKeys = false;
  bool fontMemoryEOnly = false;    // fonts go to memory E alone
  bool doubleByteCharSet = false;  // the font test's text is double-byte
  bool advancedSettings = false;
  bool otaFirmware = false;
  bool noFirmwareCheck = false;
  bool templateButtons = false;    // the files panel's template buttons
  bool templatePrint = false;      // the production-line button is left as it is
  // The window and the about panel.
  bool altIcon = false, logoReset = false;
  bool aboutGroupTop = false, aboutLargeFont = false, aboutContact = false;
  // The test panel.
  bool noAdvancedCalibration = false;
  bool lhFilter = false;
  bool cutTest = false, buzzerTest = false;
  bool noTestPage = false;
  bool displayLanguageButton = false;
  bool rfidDownload = false, badDots = false, configDump = false;
  bool offsetTable19 = false, offsetTable20 = false, offsetTableFenza = false, offsetTable50 = false;
  bool autoLearnWithPaper = false, autoLearnWithoutPaper = false;
  bool labelStudyShown = false, labelStudyHidden = false, blackStudyShown = false, blackStudyHidden = false;
  // The offsets' range hints.
  bool offsetTip50 = false, offsetTip15A = false, offsetDot = false, offsetTip15B = false, offset80Dot = false;
};

std::span<const FactRow<ToolFacts>> ToolFactRows();

}  // namespace catalog
