/*
 * Forwards each list build to the value-list builders with a context fetched anew from
 * ProgramListContext, so a rebuild works from the model, language and switches of that moment. The
 * list to build is the caller's choice, while the print-mode arrays are members. The two sensor
 * builds also record item positions, which have to be renewed together with the list.
 */
#include "program/ParamValueLists.h"

#include "core/SharedTexts.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/CodePageLists.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/MediaLists.h"

namespace program {

namespace vl = valuelists;

void ParamValueLists::BuildPrintModeArrays() {
  vl::BuildPrintModeArrays(ProgramListContext(), PrintModeValues, PrintModeCaptions);
}
void ParamValueLists::BuildZPrintModeList(vl::ValueList* list) { vl::BuildZPrintModeList(ProgramListContext(), list); }
void ParamValueLists::BuildRibbonList(vl::ValueList* list) { vl::BuildRibbonList(ProgramListContext(), list); }

void ParamValueLists::BuildPaperSensorList(vl::ValueList* list, int style) {
  // One context serves both calls, so the positions are worked out from the same facts as the list
  // they describe.
  const vl::ValueListContext ctx = ProgramListContext();
  vl::BuildPaperSensorList(ctx, list, style);
  // A null list keeps the positions of the last real build.
  if (list != nullptr) PaperSensorPos = vl::PaperSensorItemPositions(ctx, style);
}

void ParamValueLists::BuildSensorSelectList(vl::ValueList* list, int style) {
  const vl::ValueListContext ctx = ProgramListContext();
  vl::BuildSensorSelectList(ctx, list, style);
  // Takes the same style as the build above; positions for another style could point at the wrong
  // items.
  if (list != nullptr) SensorSelectPos = vl::SensorSelectItemPositions(ctx, style);
}

void ParamValueLists::BuildZHeadCloseList(vl::ValueList* list) { vl::BuildZHeadCloseList(ProgramListContext(), list); }
void ParamValueLists::BuildZMediaPowerUpList(vl::ValueList* list) {
  vl::BuildZMediaPowerUpList(ProgramListContext(), list);
}
void ParamValueLists::BuildPplList(vl::ValueList* list) { vl::BuildPplList(ProgramListContext(), list); }
void ParamValueLists::BuildReprintAfterErrorList(vl::ValueList* list, int style) {
  vl::BuildReprintAfterErrorList(ProgramListContext(), list, style);
}
void ParamValueLists::BuildMileageSwitchList(vl::ValueList* list) {
  vl::BuildMileageSwitchList(ProgramListContext(), list);
}
void ParamValueLists::BuildCutterRetreatList(vl::ValueList* list) {
  vl::BuildCutterRetreatList(ProgramListContext(), list);
}
void ParamValueLists::BuildCodePageList(vl::ValueList& list) { vl::BuildCodePageList(ProgramListContext(), list); }
void ParamValueLists::BuildCodePageAliasList(vl::ValueList& list) {
  vl::BuildCodePageAliasList(ProgramListContext(), list);
}

// Both captions are looked up at each call and not stored here.
QString ParamValueLists::GetCutterCaption() const { return core::SharedText(QStringLiteral("cmbAction4")); }
QString ParamValueLists::GetPeelCaption() const { return core::SharedText(QStringLiteral("cmbAction3")); }

}  // namespace program
