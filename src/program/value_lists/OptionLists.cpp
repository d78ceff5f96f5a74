/*
 * Builds the lists for print head, screen, display language and firmware checks, and formats byte
 * counts for the progress text. The factory lists are constant lines, while the others combine
 * tokens with translated captions. FormatMemorySizes fills one template in two passes, first the
 * total and then the amount done.
 */
#include "program/value_lists/OptionLists.h"

#include "core/TextEdits.h"
#include "core/ValueKeywords.h"
#include "program/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

// The lines must already be complete token=caption pairs, since they replace the list as they are.
void BuildFixed(ValueList* list, const QStringList& lines) {
  Rebuild(list, [&](ValueList& l) { l = lines; });
}

void BuildYesNoOption(const ValueListContext& ctx, ValueList* list, const QString& yes, const QString& no) {
  Rebuild(list, [&](ValueList& l) {
    AddLine(l, yes, SharedText(ctx, QStringLiteral("Lang_All_00010004_11")));
    AddLine(l, no, SharedText(ctx, QStringLiteral("Lang_All_00010005_11")));
  });
}

// Splits bytes into whole megabytes, whole kilobytes and the remaining bytes, each taken from what
// the larger unit left. For example, 3500000 gives 3, 345 and 992. Placeholders are numbered
// upwards from firstPlaceholder in that order.
QString ReplaceSizes(const QString& text, qint64 bytes, int firstPlaceholder) {
  constexpr qint64 kUnit = 1024;
  const qint64 mega = bytes / kUnit / kUnit;
  const qint64 kilo = (bytes - mega * kUnit * kUnit) / kUnit;
  const qint64 rest = bytes - mega * kUnit * kUnit - kilo * kUnit;
  QString result = text;
  int placeholder = firstPlaceholder;
  for (qint64 part : {mega, kilo, rest})
    result = core::ReplaceFirst(result, QStringLiteral("{%1}").arg(placeholder++), QString::number(part));
  return result;
}

}  // namespace

void BuildPrintHeadTypeList(const ValueListContext&, ValueList* list) {
  BuildFixed(list, {"3=ROHM_203", "4=XC", "15=ROHM_300_15", "21=ROHM_300_21"});
}

void BuildScreenTypeList(const ValueListContext&, ValueList* list) { BuildFixed(list, {"0=WEMBO", "1=RTP"}); }

void BuildDisplayLanguageList(const ValueListContext& ctx, ValueList* list) {
  const bool keyProtocol = IsProtocolModeKey(ctx);
  Rebuild(list, [&](ValueList& l) {
    // The tokens 0, 7 and 3 are codes, not positions: item 1 carries 7. Look up a language by
    // token, not by index.
    AddLine(l, keyProtocol ? QStringLiteral("0") : core::kZeroText, DisplayName(ctx, QStringLiteral("Lang_Word_EN")));
    AddLine(l, keyProtocol ? QStringLiteral("7") : core::kSevenText, DisplayName(ctx, QStringLiteral("Lang_Word_CN")));
    AddLine(l, keyProtocol ? QStringLiteral("3") : core::kThreeText, DisplayName(ctx, QStringLiteral("Lang_Word_Fy")));
  });
}

void BuildCheckFwWhenRunList(const ValueListContext& ctx, ValueList* list) {
  // Differs from the next builder only in its pair of keywords, so the two options keep separate
  // tokens under the same captions.
  BuildYesNoOption(ctx, list, core::kOneText1, core::kZeroText1);
}

void BuildCheckFwWhenSelPrtList(const ValueListContext& ctx, ValueList* list) {
  BuildYesNoOption(ctx, list, core::kOneText2, core::kZeroText2);
}

QString FormatMemorySizes(const ValueListContext& ctx, qint64 total, qint64 done) {
  const QString text = ReplaceSizes(SharedText(ctx, QStringLiteral("Lang_All_00210058_11")), total, 0);
  // The second pass works on the result of the first and starts at 3, so it fills the placeholders
  // the total left alone.
  return ReplaceSizes(text, done, 3);
}

}  // namespace valuelists
