#pragma once
// What a model's profile says about the files it takes: images and their
// commands, fonts and the font library, templates and automatic templates,
// screen files, packet sizes and firmware.
#include <QString>
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

// The language whose own commands carry a model's images; None: images go as files.
enum class ImageLanguage { None, Zpl, Dpl, Tspl, Epl };

struct FileFacts {
  // Images and fonts.
  bool imageCmdZpl = false, imageCmdDpl = false, imageCmdTspl = false, imageCmdTsplByKey = false,
       imageCmdEpl = false;
  bool zplGrfKeepName = false;   // ZPL images keep their name in the text protocol
  bool tsplTopDown = false;      // TSPL rasters run top down
  bool fontsByDpl = false;       // fonts are listed and tested by DPL commands
  bool fontTestTspl = false;
  bool fontTestText1 = false, fontTestText2 = false;
  bool fontLibType1 = false, fontLibType2 = false, fontLibType2Feature = false;
  bool fontLibFilter1 = false, fontLibFilter2 = false;
  // Templates.
  bool templateNameKept = false;
  bool templateDotZpl = false, templateUnderscoreZpl = false;
  bool templateNamesPlain = false;   // stored template names carry no language mark
  bool templatePplStyleOff = false;  // announced template names carry no language mark
  bool noAutoTemplates = false;
  bool imageOnlyFiles = false;
  bool autoCloseSwitch = false, autoGetType1 = false, autoSwitch1 = false, autoDeleteReply = false,
       autoSwitchClose = false, autoSwitchType1 = false, autoFilter1 = false, autoDownloadReplyOk = false,
       autoFileNameType1 = false, autoDownloadSearch = false;
  // Packet sizes and firmware.
  bool packetSizeByVersion = false;  // the packet size follows the firmware version
  bool packetFamilyA = false, packetFamilyB = false, packetFamilyC = false, packetFamilyD = false,
       packetFamilyE = false, packetFamilyF = false;
  bool dfuType1 = false;
  bool otaFramedFirmware = false;
  bool firmwareVersionCheck = false;
  bool firmwareAckRetry = false;
  QString firmwareFamily;  // the name the firmware check asks for; empty: the display name
  // Screen files.
  bool lcdResourcesWait = false, lcdResourcesTip = false;
  bool screenLongPause = false;
  bool logoDownloadCommand = false, logoNoUpdate = false;
  bool lcdFirmwareNoFinish = false, lcdResourcesNoFinish = false;

  // The printer speaks Ppl ("zpl", "dpl", "tspl", "epl") in the protocol mode.
  ImageLanguage ImageCommandLanguage(const QString& ppl, int protocolMode) const;
};

std::span<const FactRow<FileFacts>> FileFactRows();

// The firmware families: a family's name is the catalogue text
// "FirmwareFamilyName<n>", its members the list "FirmwareFamilyModels<n>",
// tested with the display name.
inline constexpr int kFirmwareFamilies = 5;

}  // namespace catalog
