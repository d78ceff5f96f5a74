#pragma once
// The DPL emulation page: the control-code set, the four user codes of the
// user-defined set (DplUserCodes.h), the label width (text protocol only) and
// the column and row offsets, which are shown and kept in parameter files but
// never read from or written to the printer.
#include <QString>

#include "config_pages/DplUserCodes.h"
#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/PageIo.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace config {

class ReadTally;
class WritePlan;

struct DplPageState {
  ComboField controlCodes;                // cmbDControlCodes
  valuelists::ValueList controlCodeList;  // the list behind it
  DplUserCodeValues userCodes;            // the value edits of the user-code rows
  EditField labelWidth;                   // txtDLabelWidth, in the display unit
  EditField columnOffset, rowOffset;      // txtDColumnOffse, txtDRowOffset
  RwFlags flags;                          // chkRwFlag_Dpl...
};

struct DplPageEnv : PageEnv {
  PageLabels labels;  // lblDControlCodes, lblDLabelWidth
};

// The control-code sets of the current model and protocol mode: numbers in
// mode 1, else words; the user-defined set with its feature.
valuelists::ValueList DplControlCodeList(const valuelists::ValueListContext& lists);
// The model's list into the state's combo, nothing selected.
void ApplyDplModelList(DplPageState& state, const valuelists::ValueListContext& lists);
// The caption chosen names the user-defined set: the value "custom", or "4"
// for the models of DplUserSetValueModels.
bool IsUserDefinedSet(const DplPageState& state, const PageEnv& env);

// Which rows the page shows below the control-code row.
struct DplRowsShown {
  bool userCodes = false;
  bool labelWidth = false;
  bool offsets = false;
};
DplRowsShown DplRowsFor(const DplPageState& state, const PageEnv& env);

// Counts the label width, the set, each user code read and the two offsets;
// false when one failed (outside debug mode an empty answer is a failure).
bool ReadDplPage(DplPageState& state, const DplPageEnv& env, ReadTally& tally);
void WriteDplPage(const DplPageState& state, const DplPageEnv& env, WritePlan& plan);

}  // namespace config
