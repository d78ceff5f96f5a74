#pragma once
// Print-head and screen types of the factory dialog, the printer's display
// language, the firmware-check options, and the progress text of byte counts.
#include <QString>

#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

void BuildPrintHeadTypeList(const ValueListContext& ctx, ValueList* list);
void BuildScreenTypeList(const ValueListContext& ctx, ValueList* list);
void BuildDisplayLanguageList(const ValueListContext& ctx, ValueList* list);
void BuildCheckFwWhenRunList(const ValueListContext& ctx, ValueList* list);
void BuildCheckFwWhenSelPrtList(const ValueListContext& ctx, ValueList* list);

// The shared progress template with "{0}".."{2}" replaced by the megabytes,
// kilobytes and bytes of Total and "{3}".."{5}" by those of Done (first
// occurrence of each only).
QString FormatMemorySizes(const ValueListContext& ctx, qint64 total, qint64 done);

}  // namespace valuelists
