#pragma once
// What a model's profile says about its media: page 2's rows and how each is
// read, the print modes, sensors, rotations and ribbon choices it offers.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct MediaFacts {
  // Page 2's rows.
  bool page2Text = false;            // page 2 by the text protocol
  bool printHeight = false;
  bool clientCode = false;           // customer code and RFID mileage
  bool demoStar = false;             // column/row offsets, rotation and detect depths
  bool rotationByKey = false;
  bool pageWidthByText = false, pageWidthByKey = false, pageWidthRow = false;
  bool preLengthByKey = false, preLengthByText = false;
  bool offsetDots = false, offsetRaw = false, offsetKeyH = false, offsetKeyV = false, columnOffset = false;
  bool cutNoRewindByKey = false, cutNoRewindByText = false;
  bool heatTime = false, connectType = false, qrCode = false, sensorGear = false;
  bool labeller = false;             // the labeller switch, arm mode and pressure calibration
  bool positioningByKey = false, positioning = false;
  bool learnedPaperCount = false;
  // Print modes.
  bool singleMediaMode = false;      // tear-off and gap paper only
  bool printModesType1 = false, printModesType2 = false, printModesType3 = false, printModesType4 = false;
  bool rollCutterInType1 = false;
  bool peelRecycleModes = false, rollCutterModes = false, recycleMode = false;
  bool zMode5Then10 = false, zMode10Then5 = false, zMode5 = false, zModeRecycle = false, zModeTearOnly = false;
  bool noCalibrationAction = false;  // head close and power-up offer no calibration
  bool ribbonOnOnly = false;
  // Sensors and rotation.
  bool paperSensorsType1 = false, paperSensorsType2 = false, paperSensorsType3 = false;
  bool sensorSelectType1 = false;    // the transmissive sensor alone
  bool rotationQuarterTurns = false, rotationLetterCodes = false;
};

std::span<const FactRow<MediaFacts>> MediaFactRows();

}  // namespace catalog
