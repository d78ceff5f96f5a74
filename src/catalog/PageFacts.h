#pragma once
// What a model's profile says about the configuration pages: which pages it
// has and how they are read and written, the common page's rows, the
// emulation pages' rows and the ranges its edits hold.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct PageFacts {
  // Which pages.
  bool noCommonPage = false;      // the compact models: page 2 holds their basics
  bool mediaPage = false;         // page 2 ("tabComSet2")
  bool noZplPage = false;
  bool noDplParams = false;       // the DPL parameters are not asked
  bool noDplPage = false;
  bool noSerialRead = false;      // the serial page is not read
  bool noSerialTab = false;
  bool noSerialPort = false;      // the printer has no serial port
  bool noSerialWrite = false;
  bool noEthernetPort = false;
  bool noWifiPort = false;
  bool ipv6Page = false;
  bool ipv6Entry = false;         // the selector's entry offers the IPv6 page too
  bool serialNumberPage = false;
  bool serialNumberEntry = false; // the selector's entry writes and shows the serial number
  bool bluetoothPage = false;
  bool intelligentVarPage = false;
  bool rfidTestPage = false;
  bool otherPageHidden = false;
  bool readProgress60 = false;    // the read-all's bar counts 60 steps
  bool noPageButtons = false;     // the pages' own Read and Set buttons are hidden
  // The emulation pages.
  bool emulationPrefix = false;   // their tabs read "PZPL" and "PDPL"
  bool labelWidthSkip = false;    // no label width row
  bool dplOffsetsHiddenByKey = false;  // no DPL offset rows in protocol mode 1
  bool dplOffsetsHidden = false;
  bool dplUserSetNumber = false;  // the user set may come as its number
  bool dplUserCodeSoh = false, dplUserCodeStx = false, dplUserCodeCr = false, dplUserCodeCntby = false;
  // The other page.
  bool dpiSkip = false;           // the resolution is neither read nor offered
  bool nfcRibbon = false;         // the ribbon length (factory mode)
  bool codePageByKey = false;     // the code page by key in protocol mode 1
  bool codePageAsValue = false;   // the code page by its value, not its index
  bool codePageHiddenEntry = false;
  bool codePageNoAccessEntry = false;  // the code page is neither read nor written
  // The common page.
  bool ribbonRow = false;
  bool protocolNamesAsPrinted = false;  // the command languages keep the printer's names
  bool noHeatAdj = false;
  bool reprintSupported = false, reprintUnsupported = false;
  bool noReprintRowEntry = false;
  bool tearOffHidden = false;
  bool tearOffHintHiddenEntry = false;
  bool tearOffInDots = false;
  bool tearOffNotWritten = false;
  bool maxLengthNotWrittenByText = false;
  bool maxLengthWhole = false;    // the maximum length must be a whole number
  bool buzzerRead = false;
  bool buzzerWrite = false;
  bool buzzerVolumeChoosable = false;
  bool mileage = false;           // mileage switch and authorization count (agent mode)
  bool mileageSwitchRow = false;
  bool mileageReset = false;      // the counter captions of the mileage-reset model
  bool cutTimesByCut = false;     // the cut counter's caption names the cuts
  bool cutterKindText = false;    // the cutter kinds by the text protocol
  bool printModeGroup = false;    // the print mode through its group key
  bool cutterTypeA = false, cutterTypeB = false, cutterTypeC = false;
  bool sensorFollowsPaper = false;       // the sensor choice follows the paper sensor
  bool sensorKeptOnPaperChange = false;
  bool headCloseAlways = false, headCloseContinuousOnly = false;
  bool powerUpAlways = false, powerUpContinuousOnly = false;
  bool paperSensorCheck = false, paperWidthCheck = false, netOrWifiCheck = false;
  bool density15InKeyAuto = false, density30InAuto = false, densityCaption = false;
  bool noSpeedUnit = false;
  // Edit ranges.
  bool tearOffUnclampedEntry = false;
  bool tearOff400ByKey = false, tearOff60 = false, tearOff500 = false;
  bool offsetRange90 = false, offsetRange15A = false, offsetRange50 = false, offsetRange15B = false,
       offsetRange832 = false, offsetRange80 = false;

  bool ReprintOffered() const { return reprintSupported && !reprintUnsupported; }
};

std::span<const FactRow<PageFacts>> PageFactRows();

}  // namespace catalog
