#pragma once
// Which buttons of the test panel a model gets, in the order they are packed
// into the panel's two-column grid, and where the grid puts each. The layout
// runs after every model apply, so it always reflects the current model, the
// factory and debug modes and the protocol in use.
#include <QList>
#include <QPoint>
#include <array>
#include <optional>

#include "main_window/PrinterPanelIo.h"

namespace mainwindow {

// Every button of the test panel, in grid order; btnResetPrinter, which the
// layout never places, comes last.
inline constexpr std::array<const char*, 36> kTestButtonNames = {
    "btnCalibrateSensor", "btnFactoryDefault", "btnConfigPage", "btnPrintTestPage", "btnPrintModel", "Button12",
    "Button6", "Button8", "BtnHavePaperAutoLearn", "BtnNoPaperAutoLearn", "Button16", "Button15", "btnDisplayLang",
    "btnRfidTest", "btnDownloadRfid", "btnBaddots", "btnDispConfiguration", "Button19", "Button20", "btnFenza",
    "Button50", "btnArmMode", "btnMesTest", "btnPressureCalibration", "btnLabelTest1", "btnLabelTest2",
    "btnLightprint", "btnSetLhFilter", "btnSetLhReset", "btnPrintLast", "Button3", "Button21", "Button10",
    "Button13", "btnPrintTestWaveData", "btnResetPrinter"};

// The two-column grid of the test panel: the first button at the top left, the
// second to its right, the third on the next row at the left.
struct TestGrid {
  int top = 17;
  int left = 23;
  int rowHeight = 0;  // the height of the designed buttons
  int gap = 14;       // between rows

  // The top left of the button placed as the Index-th (from 0), Width wide.
  QPoint Place(int index, int width) const;
};

enum class Shown {
  Yes,        // made visible and placed in the grid
  No,         // made invisible, not placed
  Unchanged,  // left as it is, not placed
};

struct TestButtonState {
  const char* name;
  Shown shown = Shown::No;
  std::optional<bool> enabled;  // set only where the layout decides it
};

struct TestLayoutInput {
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();
  bool factoryMode = false;
  bool debugMode = false;
  bool testedSwitch = false;     // started with "-Tested"
  bool printerList2 = false;     // the model is on the second printer list in effect
  int protocolMode = 0;
};

// Every button the layout decides, in grid order (the placed ones are the
// shown ones, in this order).
QList<TestButtonState> LayoutTestButtons(const TestLayoutInput& in);
// The production-line button of the configuration panel: shown exactly in
// factory mode, on every model apply, but for the Quorra family.
bool ProductionLineButtonShown(const TestLayoutInput& in);

// The answers the two auto-learn buttons and the two learning buttons take.
bool IsHavePaperAutoLearnStyle01(const TestLayoutInput& in);
bool IsNoPaperAutoLearnStyle01(const TestLayoutInput& in);
bool ShowLabelStudyButton(const TestLayoutInput& in);
bool ShowBlackStudyButton(const TestLayoutInput& in);

}  // namespace mainwindow
