#pragma once
// Which rows page 2 ("tabComSet2") shows for a model and where: a pure plan of
// (row, slot) placements in the order the rows are placed, and the controls'
// final places that follow from it. A row placed twice stands at its later
// slot and leaves its earlier slot empty; a control shared by two rows stays
// where the later row put it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "catalog/ModelProfile.h"

namespace config {

enum class Page2Row {
  PrintMode, Ribbon, Density, BuzzerVolume, HorizontalOffset, VerticalOffset, VerticalOffset2, DetectionSwitch,
  PrintHeight, RfidMileage, CustomerCode, Rotation, PageWidth, PreGapHeight, PrePaperHeight, PaperHeight,
  RepeatLastLabel, CutterRetreat, HeatTime, ConnectType, QrCodeYOffset, BlackMarkDepth, LabelDepth, QrCodeVersion,
  SensorGear, LearnThreshold, LabelSwitch, PositioningMode,
};

// The row's controls by position: 0 the row's flag box (moved with its row,
// always hidden), 1 the caption, 2 the input, 3 and 4 a unit or tip label or a
// button.
QStringList Page2RowControls(Page2Row row);

struct Page2Placement {
  Page2Row row;
  int slot;  // from 0, 25 pixels each
  bool operator==(const Page2Placement&) const = default;
};

struct Page2Facts {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();  // the model
  int protocolMode = 0;
  bool wlanSwitch = false;  // the model offers the Wi-Fi switch
  bool factoryMode = false;
};

struct Page2Plan {
  std::vector<Page2Placement> placements;  // in placing order
  int slotCount = 0;
  // The offsets' captions (language keys) when a row group names them.
  std::optional<QString> horizontalCaptionKey, verticalCaptionKey;
  bool qrCodeVersions = false;    // cmbQRCodeVersion gets "0" to "14"
  bool thresholdLevels = false;   // cmb_learn_threshold_level gets "0" to "3"
  std::optional<int> positioningTipWidth;  // tipPositioningMode's width once its row is placed
};

Page2Plan PlanPage2Rows(const Page2Facts& facts);

// Where a placed control ends: its slot and position in the row.
struct Page2ControlPlace {
  QString control;
  int slot;
  int position;
  int Left() const;
  int Top() const;
  bool Visible() const { return position != 0; }
};
// Each control once, at the place the last row that holds it gave it.
std::vector<Page2ControlPlace> PlaceControls(const Page2Plan& plan);

QStringList QrCodeVersionItems();
QStringList LearnThresholdItems();

}  // namespace config
