#pragma once
// The printer's code page (four numberings and an alias list), the character
// set of a download and the encoding in which a loaded file is read.
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

// For an index-numbering model the table follows the protocol mode; before a
// protocol is known (mode 0) the list keeps what it holds.
void BuildCodePageList(const ValueListContext& ctx, ValueList& list);
void BuildCodePageAliasList(const ValueListContext& ctx, ValueList& list);
void BuildCharSetList(const ValueListContext& ctx, ValueList* list);
void BuildFileLoadMethodList(const ValueListContext& ctx, ValueList* list);

}  // namespace valuelists
