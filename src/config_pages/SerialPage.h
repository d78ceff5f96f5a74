#pragma once
// The serial (RS-232) page: the printer's own baud rate, data bits, parity,
// flow control and stop bits. Its reader and writer work on a plain state that
// the GUI thread captures from the widgets and applies back.
#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/PageIo.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace config {

class ReadTally;
class WritePlan;

struct SerialPageState {
  ComboField baudRate, dataBits, parity, flowControl, stopBits;  // cbbBaudRate ... cbbStopBits
  RwFlags flags;  // chkRwFlag_Comm...
};

struct SerialPageEnv : PageEnv {
  valuelists::ValueList parityList, flowControlList, stopBitsList;
  PageLabels labels;
};

// The model's lists (the combos' items come from them) and the run's values.
SerialPageEnv SerialModelEnv(const valuelists::ValueListContext& lists, const PageEnv& facts);
// The page standing without the window's rules: the combos that follow a list
// loaded with its captions, nothing selected. In the main window the control
// rules load all three.
void ApplySerialModelLists(SerialPageState& state, const SerialPageEnv& env);

// Counts each slot; false when a parameter could not be read.
bool ReadRs232Page(SerialPageState& state, const SerialPageEnv& env, ReadTally& tally);
void WriteRs232Page(const SerialPageState& state, const SerialPageEnv& env, WritePlan& plan);

}  // namespace config
