// The printer and settings object's value lists: each builder hands the
// object's context to the pure builder of the value-list library.
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "models/mdlQeltVar.h"
#include "models/value_lists/CodePageLists.h"
#include "models/value_lists/CommandLanguageLists.h"
#include "models/value_lists/MediaLists.h"
#include "models/value_lists/SensorLists.h"
#include "printer_io/KeyProtocol.h"

namespace vl = valuelists;

vl::ValueListContext TQeltVar::Context() {
  vl::ValueListContext ctx;
  ctx.prtName = GetPrtName();
  ctx.prtDefName = GetPrtDefName();
  ctx.paramProtocolMode = ParamProtocolMode;
  ctx.legacyDialectPermission = core::Switches().legacyDialectPermission;
  ctx.factoryMode = FactoryMode;
  ctx.langId = core::Language().langId;
  const core::ProgramEnvironment* environment = core::Context().Find<core::ProgramEnvironment>();
  ctx.editionCode = environment != nullptr ? environment->oemCo : QString();
  ctx.sharedText = &core::SharedText;
  ctx.fileText = [](const QString& key) { return core::LangCurrentText(key); };
  ctx.displayName = &core::LangGlobalText;
  ctx.userOption = [this](const QString& name, const QString& tag) { return ReadUserCfgValue(name, tag); };
  return ctx;
}

void TQeltVar::BuildPrintModeArrays() { vl::BuildPrintModeArrays(Context(), PrintModeValues, PrintModeCaptions); }
void TQeltVar::BuildZPrintModeList(vl::ValueList* list) { vl::BuildZPrintModeList(Context(), list); }
void TQeltVar::BuildRibbonList(vl::ValueList* list) { vl::BuildRibbonList(Context(), list); }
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
void TQeltVar::BuildCodePageList(vl::ValueList& list) { vl::BuildCodePageList(Context(), list); }
void TQeltVar::BuildCodePageAliasList(vl::ValueList& list) { vl::BuildCodePageAliasList(Context(), list); }

QString TQeltVar::GetCutterCaption() const { return core::SharedText(QStringLiteral("cmbAction4")); }
QString TQeltVar::GetPeelCaption() const { return core::SharedText(QStringLiteral("cmbAction3")); }
