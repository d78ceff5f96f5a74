/*
 * Builds the lists for print mode, ribbon, media actions and the related switches. The model's
 * media facts choose which items appear, and the item table supplies tokens and captions wherever
 * a choice has a row there. Print modes exist in two forms: parallel arrays of words and captions,
 * and a numbered list with its own tokens. Several public builders share one private builder
 * because their choices are the same.
 */
#include "program/value_lists/MediaLists.h"

#include <vector>

#include "core/ValueKeywords.h"
#include "program/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

// The tests run from top to bottom and the first match returns, so their order is the priority
// when a model has several flags set. A model with singleMediaMode gets Tear alone, whatever else
// it claims. With no flag set the last line gives Tear, Peel and Cutter.
std::vector<Item> PrintModeItems(const ValueListContext& ctx) {
  const catalog::MediaFacts& model = Media(ctx);
  if (model.singleMediaMode) return {Item::Tear};
  if (model.printModesType1) {
    std::vector<Item> items{Item::Tear, Item::Peel, Item::Cutter};
    // These two additions are independent and keep their order: with both, the list is Tear, Peel,
    // Cutter, RollCutter, Recycle, and with recycling alone Recycle moves up to position 3.
    if (model.rollCutterInType1) items.push_back(Item::RollCutter);
    if (HasRecyclePrintMode(ctx)) items.push_back(Item::Recycle);
    return items;
  }
  if (model.printModesType2) return {Item::Tear, Item::Cutter};
  if (model.peelRecycleModes) return {Item::Peel, Item::Recycle};
  if (model.rollCutterModes) return {Item::Tear, Item::Peel, Item::Cutter, Item::RollCutter};
  if (model.printModesType3) return {Item::Tear, Item::Peel, Item::Cutter, Item::RollCutter, Item::PrintModeNone};
  if (model.printModesType4) return {Item::Tear, Item::Peel, Item::RollCutter};
  return {Item::Tear, Item::Peel, Item::Cutter};
}

// Head close and media power-up share their items.
void BuildMediaActionList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    for (Item item : MediaActionItems(ctx)) AddItem(ctx, l, item);
  });
}

// The tokens are the on and off words in either dialect; only the captions come from the language
// file.
void BuildOpen3Close3List(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    AddLine(l, core::kOnText, FileText(ctx, QStringLiteral("Lang_Word_Open3")));
    AddLine(l, core::kOffText, FileText(ctx, QStringLiteral("Lang_Word_Close3")));
  });
}

// These items have the fixed tokens 1 and 0 and the untranslated captions ON and OFF, so neither
// dialect nor language changes the result.
void BuildFixedOnOffList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) { AddItems(ctx, l, {Item::SwitchOn, Item::SwitchOff}); });
}

}  // namespace

// MapValueWords builds its list 4 from this same order, so a change here moves the combo items and
// the word positions together.
std::vector<Item> MediaActionItems(const ValueListContext& ctx) {
  if (Media(ctx).noCalibrationAction) return {Item::MediaFeed, Item::MediaNone};
  return {Item::MediaFeed, Item::MediaCalibration, Item::MediaNone};
}

bool HasRecyclePrintMode(const ValueListContext& ctx) {
  return Media(ctx).recycleMode;
}

void ClearPrintModeArrays(QStringList& values, QStringList& captions) {
  values.clear();
  captions.clear();
}

// Clearing first makes repeated calls safe to make without piling up entries. One value and one
// caption are appended per pass, so the same index names the same mode in both arrays.
void BuildPrintModeArrays(const ValueListContext& ctx, QStringList& values, QStringList& captions) {
  ClearPrintModeArrays(values, captions);
  for (Item item : PrintModeItems(ctx)) {
    values.append(ItemValue(ctx, item));
    captions.append(ItemCaption(ctx, item));
  }
}

// Tokens are numbers in combo order, not sorted. With zMode5Then10 and zModeRecycle set, the
// tokens run 1, 5, 10, 2, 3, 6; with no flag set they are 1, 2, 3.
void BuildZPrintModeList(const ValueListContext& ctx, ValueList* list) {
  const catalog::MediaFacts& model = Media(ctx);
  Rebuild(list, [&](ValueList& l) {
    const QString rollCutter = ItemCaption(ctx, Item::RollCutter);
    const QString mode10 = FileText(ctx, QStringLiteral("cmbAction7"));
    AddLine(l, QStringLiteral("1"), ItemCaption(ctx, Item::Cutter));
    // One branch at most applies: if both ordering flags are set, 5 comes before 10, and zMode5
    // counts only when neither is set.
    if (model.zMode5Then10) {
      AddLine(l, QStringLiteral("5"), rollCutter);
      AddLine(l, QStringLiteral("10"), mode10);
    } else if (model.zMode10Then5) {
      AddLine(l, QStringLiteral("10"), mode10);
      AddLine(l, QStringLiteral("5"), rollCutter);
    } else if (model.zMode5) {
      AddLine(l, QStringLiteral("5"), rollCutter);
    }
    AddLine(l, QStringLiteral("2"), ItemCaption(ctx, Item::Tear));
    AddLine(l, QStringLiteral("3"), ItemCaption(ctx, Item::Peel));
    if (model.zModeRecycle) AddLine(l, QStringLiteral("6"), FileText(ctx, QStringLiteral("cmbAction5")));
    // This must stay last: it throws away what was added above and leaves token 2 alone, so it
    // overrides the other flags.
    if (model.zModeTearOnly) {
      l.clear();
      AddLine(l, QStringLiteral("2"), ItemCaption(ctx, Item::Tear));
    }
  });
}

void BuildRibbonList(const ValueListContext& ctx, ValueList* list) {
  const QString open = FileText(ctx, QStringLiteral("Lang_Word_Open3"));
  const QString close = FileText(ctx, QStringLiteral("Lang_Word_Close3"));
  Rebuild(list, [&](ValueList& l) {
    // The dialect is tested first, so in the key dialect ribbonOnOnly has no effect and both 1 and
    // 0 are offered. In the text dialect that flag leaves just the on line, even for language
    // 1046, which otherwise has its own captions.
    if (IsKeyDialect(ctx)) {
      AddItems(ctx, l, {Item::SwitchOn, Item::SwitchOff});
    } else if (Media(ctx).ribbonOnOnly) {
      AddLine(l, core::kOnText, open);
    } else if (ctx.langId == u"1046") {
      AddLine(l, core::kOnText, FileText(ctx, QStringLiteral("lblC_Value_Ribbon_On")));
      AddLine(l, core::kOffText, FileText(ctx, QStringLiteral("lblC_Value_Ribbon_Off")));
    } else {
      AddLine(l, core::kOnText, open);
      AddLine(l, core::kOffText, close);
    }
  });
}

void BuildZHeadCloseList(const ValueListContext& ctx, ValueList* list) { BuildMediaActionList(ctx, list); }
void BuildZMediaPowerUpList(const ValueListContext& ctx, ValueList* list) { BuildMediaActionList(ctx, list); }

void BuildReprintAfterErrorList(const ValueListContext& ctx, ValueList* list, int style) {
  Rebuild(list, [&](ValueList& l) {
    // The style changes tokens only: style 2 gives 1 and 0, and any other value, including 0,
    // gives the on and off words.
    const bool numbers = style == 2;
    AddLine(l, numbers ? QStringLiteral("1") : core::kOnText, FileText(ctx, QStringLiteral("_Open")));
    AddLine(l, numbers ? QStringLiteral("0") : core::kOffText, FileText(ctx, QStringLiteral("_Close")));
  });
}

void BuildRepeatLastLabelList(const ValueListContext& ctx, ValueList* list) { BuildOpen3Close3List(ctx, list); }
void BuildLabelSwitchList(const ValueListContext& ctx, ValueList* list) { BuildOpen3Close3List(ctx, list); }

void BuildPrintMethodList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) { AddItem(ctx, l, Item::ThermalTransfer); });
}

void BuildRibandList(const ValueListContext& ctx, ValueList* list) { BuildFixedOnOffList(ctx, list); }
void BuildCutterRetreatList(const ValueListContext& ctx, ValueList* list) { BuildFixedOnOffList(ctx, list); }
void BuildDetectionSwitchList(const ValueListContext& ctx, ValueList* list) { BuildFixedOnOffList(ctx, list); }

void BuildMileageSwitchList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    // The rows for Close2 and Open2 have empty tokens, so the numbers are given here. Off comes
    // first, which makes position and token equal.
    AddLine(l, QStringLiteral("0"), ItemCaption(ctx, Item::Close2));
    AddLine(l, QStringLiteral("1"), ItemCaption(ctx, Item::Open2));
  });
}

}  // namespace valuelists
