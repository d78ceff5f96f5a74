/*
 * Fills the lists for the printer's code page, its aliases, the download character set and the
 * file-reading encoding. The code-page lists are copied from fixed tables, chosen by the model's
 * facts and the protocol mode. The other two go through Rebuild, which tolerates a null list.
 */
#include "program/value_lists/CodePageLists.h"

#include "program/value_lists/BuildHelpers.h"
#include "program/value_lists/CodePageTables.h"

namespace valuelists {

namespace {

template <std::size_t N>
void Replace(ValueList& list, const std::array<const char*, N>& table) {
  list.clear();
  for (const char* line : table) list.append(QString::fromLatin1(line));
}

}  // namespace

void BuildCodePageList(const ValueListContext& ctx, ValueList& list) {
  if (Languages(ctx).codePageIndexed) {
    if (ctx.paramProtocolMode == 2) Replace(list, codepages::kIndexTextProtocol);
    if (ctx.paramProtocolMode == 1) Replace(list, codepages::kIndexKeyProtocol);
    // Returns even when neither mode matched, so an index-numbering model never gets the named or
    // numbered table.
    return;
  }
  if (Languages(ctx).codePageNamed)
    Replace(list, codepages::kNamed);
  else
    Replace(list, codepages::kNumbered);
}

void BuildCodePageAliasList(const ValueListContext&, ValueList& list) { Replace(list, codepages::kAliases); }

void BuildCharSetList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) { AddItems(ctx, l, {Item::CharSetDoubleByte, Item::CharSetUtf8}); });
}

void BuildFileLoadMethodList(const ValueListContext& ctx, ValueList* list) {
  struct Method {
    const char* token;
    const char* suffix;
  };
  // Tokens skip "2" but caption numbers run on without a gap: "1" takes caption 2 and "3" takes
  // caption 3. A row inserted in the middle shifts the captions of those after it.
  static const Method methods[] = {{"0", ":ANSI"},  {"1", ":UTF-8"},       {"3", ":CP866"},
                                   {"4", ":CP855"}, {"5", ":Windows-1251"}, {"6", ":Shift-JIS"}};
  Rebuild(list, [&](ValueList& l) {
    int n = 1;
    for (const Method& m : methods)
      AddLine(l, QString::fromLatin1(m.token), FileLoadCaption(ctx, n++) + QString::fromLatin1(m.suffix));
  });
}

}  // namespace valuelists
