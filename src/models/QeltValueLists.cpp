// The printer and settings object's value lists: each builder hands the
// object's context to the pure builder of the value-list library.
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"
#include "core/mdlGlobalVar.h"
#include "models/mdlQeltVar.h"
#include "models/value_lists/CodePageLists.h"
#include "models/value_lists/CommandLanguageLists.h"
#include "models/value_lists/MediaLists.h"
#include "models/value_lists/SensorLists.h"
#include "printer_io/Session.h"

namespace vl = valuelists;

// Builds a new context for each list, so a changed printer, protocol or language shows in the next
// list built, while lists already filled stay as they are. The fields match those of
// ProgramListContext, but the names, the factory flag and the options come from this object; a
// field added to one function is usually needed in the other.
vl::ValueListContext TQeltVar::Context() {
  vl::ValueListContext ctx;
  ctx.prtName = GetPrtName();
  ctx.prtDefName = GetPrtDefName();
  ctx.paramProtocolMode = printer::CurrentSession().ProtocolMode();
  ctx.legacyDialectPermission = LegacyDialectPermission;
  ctx.factoryMode = FactoryMode;
  ctx.langId = CurrentLangId;
  // The edition code is empty while GlobalVar is null.
  ctx.editionCode = GlobalVar != nullptr ? GlobalVar->OemCo : QString();
  ctx.sharedText = &SharedText;
  ctx.fileText = [](const QString& key) { return LangCurrentText(key); };
  ctx.displayName = &LangGlobalText;
  // The callback holds this, so the context must not outlive the object; the builders below use it
  // only as a temporary argument. An option lookup goes through ReadUserCfgValue, so building a
  // list can take the settings lock and create the printer's option file.
  ctx.userOption = [this](const QString& name, const QString& tag) { return ReadUserCfgValue(name, tag); };
  return ctx;
}

// Unlike the other builders it takes no list: values and captions go into two members of the
// object.
void TQeltVar::BuildPrintModeArrays() { vl::BuildPrintModeArrays(Context(), PrintModeValues, PrintModeCaptions); }
void TQeltVar::BuildZPrintModeList(vl::ValueList* list) { vl::BuildZPrintModeList(Context(), list); }
void TQeltVar::BuildRibbonList(vl::ValueList* list) { vl::BuildRibbonList(Context(), list); }
// The style is passed on unchanged; its meaning lies with the library's builder.
void TQeltVar::BuildPaperSensorList(vl::ValueList* list, int style) { vl::BuildPaperSensorList(Context(), list, style); }
void TQeltVar::BuildSensorSelectList(vl::ValueList* list, int style) {
  vl::BuildSensorSelectList(Context(), list, style);
}
void TQeltVar::BuildZHeadCloseList(vl::ValueList* list) { vl::BuildZHeadCloseList(Context(), list); }
void TQeltVar::BuildZMediaPowerUpList(vl::ValueList* list) { vl::BuildZMediaPowerUpList(Context(), list); }
void TQeltVar::BuildPplList(vl::ValueList* list) { vl::BuildPplList(Context(), list); }
void TQeltVar::BuildReprintAfterErrorList(vl::ValueList* list, int style) {
  vl::BuildReprintAfterErrorList(Context(), list, style);
}
void TQeltVar::BuildMileageSwitchList(vl::ValueList* list) { vl::BuildMileageSwitchList(Context(), list); }
void TQeltVar::BuildCutterRetreatList(vl::ValueList* list) { vl::BuildCutterRetreatList(Context(), list); }
// The two code page builders take a reference, so their caller must have a list, while the others
// pass a pointer through without testing it.
void TQeltVar::BuildCodePageList(vl::ValueList& list) { vl::BuildCodePageList(Context(), list); }
void TQeltVar::BuildCodePageAliasList(vl::ValueList& list) { vl::BuildCodePageAliasList(Context(), list); }

// Both captions are looked up on each call and not stored in the object.
QString TQeltVar::GetCutterCaption() const { return SharedText(QStringLiteral("cmbAction4")); }
QString TQeltVar::GetPeelCaption() const { return SharedText(QStringLiteral("cmbAction3")); }
