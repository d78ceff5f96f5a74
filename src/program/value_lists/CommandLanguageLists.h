#pragma once
// The printer command languages offered for the model ("ppl"), the option that
// offers and marks the automatic choice, and the DPL control codes and modules.
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

// The per-printer option that offers the automatic language: empty, "1" or "2".
QString ProtocolAutoSupportOption(const ValueListContext& ctx);

void BuildPplList(const ValueListContext& ctx, ValueList* list);
void BuildProtocolAutoSupportList(const ValueListContext& ctx, ValueList* list);
// Numbers when the binary key protocol is in use, words otherwise.
void BuildDplControlCodesList(const ValueListContext& ctx, ValueList* list);
void BuildDplModuleSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildDplModuleStyleList(const ValueListContext& ctx, ValueList* list);

}  // namespace valuelists
