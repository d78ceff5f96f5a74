/*
 * Builds short option lists whose items are the same for each model, and formats a pair of memory
 * sizes for display. Tokens are fixed or depend on the protocol mode, while translated captions
 * come through the context. The size text is filled in two passes over one template, each pass
 * using its own three placeholders.
 */
#include "models/value_lists/OptionLists.h"

#include "core/mdlConstVar.h"
#include "core/mdlGlobalFunc.h"
#include "models/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

void BuildFixed(ValueList* list, const QStringList& lines) {
  Rebuild(list, [&](ValueList& l) { l = lines; });
}

// Both yes/no lists share these captions and differ only in the tokens the caller passes; yes
// comes first.
void BuildYesNoOption(const ValueListContext& ctx, ValueList* list, const QString& yes, const QString& no) {
  Rebuild(list, [&](ValueList& l) {
    AddLine(l, yes, SharedText(ctx, QStringLiteral("Lang_All_00010004_11")));
    AddLine(l, no, SharedText(ctx, QStringLiteral("Lang_All_00010005_11")));
  });
}

QString ReplaceSizes(const QString& text, qint64 bytes, int firstPlaceholder) {
  static const TGlobalFunc helpers;
  constexpr qint64 kUnit = 1024;
  // Splits the bytes into whole megabytes, whole kilobytes of what is left, and the remaining
  // bytes. For example, 3150000 gives 3, 4 and 176, since 3145728 + 4096 + 176 = 3150000.
  const qint64 mega = bytes / kUnit / kUnit;
  const qint64 kilo = (bytes - mega * kUnit * kUnit) / kUnit;
  const qint64 rest = bytes - mega * kUnit * kUnit - kilo * kUnit;
  QString result = text;
  int placeholder = firstPlaceholder;
  // The parts go into three consecutive placeholders, so a start of 3 fills {3}, {4} and {5} in
  // the order mega, kilo, rest.
  for (qint64 part : {mega, kilo, rest})
    result = helpers.ReplaceFirst(result, QStringLiteral("{%1}").arg(placeholder++), QString::number(part));
  return result;
}

}  // namespace

void BuildPrintHeadTypeList(const ValueListContext&, ValueList* list) {
  BuildFixed(list, {"3=ROHM_203", "4=XC", "15=ROHM_300_15", "21=ROHM_300_21"});
}

void BuildScreenTypeList(const ValueListContext&, ValueList* list) { BuildFixed(list, {"0=WEMBO", "1=RTP"}); }

void BuildDisplayLanguageList(const ValueListContext& ctx, ValueList* list) {
  const TConstVar w;
  const bool keyProtocol = IsProtocolModeKey(ctx);
  Rebuild(list, [&](ValueList& l) {
    // The tokens run 0, 7, 3 in list order, so a position must not be taken for a token.
    AddLine(l, keyProtocol ? QStringLiteral("0") : w.ZeroText, DisplayName(ctx, QStringLiteral("Lang_Word_EN")));
    AddLine(l, keyProtocol ? QStringLiteral("7") : w.SevenText, DisplayName(ctx, QStringLiteral("Lang_Word_CN")));
    AddLine(l, keyProtocol ? QStringLiteral("3") : w.ThreeText, DisplayName(ctx, QStringLiteral("Lang_Word_Fy")));
  });
}

void BuildCheckFwWhenRunList(const ValueListContext& ctx, ValueList* list) {
  const TConstVar w;
  BuildYesNoOption(ctx, list, w.OneText1, w.ZeroText1);
}

void BuildCheckFwWhenSelPrtList(const ValueListContext& ctx, ValueList* list) {
  const TConstVar w;
  BuildYesNoOption(ctx, list, w.OneText2, w.ZeroText2);
}

QString FormatMemorySizes(const ValueListContext& ctx, qint64 total, qint64 done) {
  // The total takes {0} to {2}; the result then goes through again so that the done size takes {3}
  // to {5}.
  const QString text = ReplaceSizes(SharedText(ctx, QStringLiteral("Lang_All_00210058_11")), total, 0);
  return ReplaceSizes(text, done, 3);
}

}  // namespace valuelists
