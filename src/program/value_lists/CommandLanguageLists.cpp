/*
 * Builds the choice of printer command languages and the related lists for automatic support and
 * DPL options. FillPplList does the main work: it starts from a set chosen by the model's facts,
 * adds the languages the model's features ask for, and may finally replace everything with a
 * prefixed set. The user's auto-support option decides whether the automatic item appears and
 * whether it carries a star. The public builders go through Rebuild, so a null list is skipped and
 * an existing one starts empty.
 */
#include "program/value_lists/CommandLanguageLists.h"

#include "program/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

struct AutoOffer {
  bool offer = true;
  QString star;
};

// With the auto-support feature the automatic item is offered only when the
// option is "1", and then marked with a star.
AutoOffer AutoItemOffer(const ValueListContext& ctx, const QString& option) {
  // Without the feature the option is ignored and the item is offered plain. With it, any option
  // but "1", an empty one included, withholds the item.
  if (!Languages(ctx).autoLanguageSupport) return {};
  return option == u"1" ? AutoOffer{true, QStringLiteral("*")} : AutoOffer{false, {}};
}

void AddAutoItem(const ValueListContext& ctx, ValueList& list, const QString& star) {
  AddLine(list, ItemValue(ctx, Item::PplAuto), ItemCaption(ctx, Item::PplAuto) + star);
}

// A language is present when some caption, star aside, is its caption.
bool HoldsLanguage(const ValueListContext& ctx, const ValueList& list, Item language) {
  // Captions are compared, not tokens, because one language can be listed under different tokens:
  // AddFeatureItems adds EPL with its caption as token, AddStandardItems with the item's own
  // value. The star is allowed for since the automatic item may carry one.
  const QString caption = ItemCaption(ctx, language);
  for (const QString& line : list) {
    const QString shown = LineCaption(line);
    if (shown == caption || shown == caption + u'*') return true;
  }
  return false;
}

void AddStandardItems(const ValueListContext& ctx, ValueList& list, const QString& option) {
  const catalog::LanguageFacts& model = Languages(ctx);
  const AutoOffer autoOffer = AutoItemOffer(ctx, option);
  const bool keyProtocol = IsProtocolModeKey(ctx);
  if (autoOffer.offer && !(keyProtocol && model.noFirstAutoByKey)) AddAutoItem(ctx, list, autoOffer.star);
  // This item depends only on the key protocol and the model; it ignores the auto-support option
  // and has no star.
  if (keyProtocol && model.autoByKey) AddAutoItem(ctx, list, {});
  if (model.cpcl) list << QStringLiteral("5=CPCL");
  AddItems(ctx, list, {Item::PplZpl, Item::PplDpl});
  if (!model.noEpl) AddItem(ctx, list, Item::PplEpl);
  if (model.tspl) AddItem(ctx, list, Item::PplTspl);
}

// The languages a model's features ask for, each once.
void AddFeatureItems(const ValueListContext& ctx, ValueList& list, const QString& option) {
  const catalog::LanguageFacts& model = Languages(ctx);
  const bool featureOnly = model.featureLanguagesOnly;
  if (model.autoLanguage) {
    const AutoOffer autoOffer = AutoItemOffer(ctx, option);
    if (autoOffer.offer && !HoldsLanguage(ctx, list, Item::PplAuto)) AddAutoItem(ctx, list, autoOffer.star);
  }
  // A feature-only model skips the standard items, so TSPL and ZPL are added for it here even
  // without their own flags.
  if ((model.tsplLanguage || featureOnly) && !HoldsLanguage(ctx, list, Item::PplTspl))
    AddItem(ctx, list, Item::PplTspl);
  const QString epl = ItemCaption(ctx, Item::PplEpl);
  if (model.eplLanguage && !HoldsLanguage(ctx, list, Item::PplEpl)) AddLine(list, epl, epl);
  if ((model.zplLanguage || featureOnly) && !HoldsLanguage(ctx, list, Item::PplZpl))
    AddItem(ctx, list, Item::PplZpl);
  const QString dpl = ItemCaption(ctx, Item::PplDpl);
  if (model.dplLanguage && !HoldsLanguage(ctx, list, Item::PplDpl)) AddLine(list, dpl, dpl);
}

void FillPplList(const ValueListContext& ctx, ValueList& list) {
  const catalog::LanguageFacts& model = Languages(ctx);
  QString option = ProtocolAutoSupportOption(ctx);
  // An empty option counts as "1" for these models, so those with the auto-support feature show
  // the starred automatic item.
  if (option.isEmpty() && model.autoDefaultDisplay) option = QStringLiteral("1");

  // Records that a fixed set was filled; without it the block below would clear that set and put
  // the standard one in its place. Type 1 wins when both types are set.
  bool found = false;
  if (model.languagesType1) {
    found = true;
    AddItems(ctx, list, {Item::PplTspl, Item::PplEpl, Item::PplZpl});
  } else if (model.languagesType2) {
    found = true;
    AddItem(ctx, list, Item::PplZpl);
  }
  // Overrides every other rule: the early return also skips the feature items, the "AUTO" line and
  // the prefixed sets.
  if (model.zplOnly) {
    list.clear();
    AddItem(ctx, list, Item::PplZpl);
    return;
  }
  if (!found) {
    list.clear();
    // With either flag set the list stays empty here and holds only what the following steps add.
    if (!model.noDefaultLanguages && !model.featureLanguagesOnly) AddStandardItems(ctx, list, option);
  }
  AddFeatureItems(ctx, list, option);
  if (ctx.profile->Names().model.isEmpty()) list << QStringLiteral("AUTO=AUTO");

  // Must come last, since a prefixed set replaces all that was gathered above. When both flags are
  // set, the first one wins and EPL is left out.
  if (model.prefixed3) {
    list.clear();
    AddItems(ctx, list, {Item::PplPZpl, Item::PplPDpl, Item::PplPTspl});
  } else if (model.prefixed4) {
    list.clear();
    AddItems(ctx, list, {Item::PplPZpl, Item::PplPDpl, Item::PplPEpl, Item::PplPTspl});
  }
}

}  // namespace

QString ProtocolAutoSupportOption(const ValueListContext& ctx) {
  return UserOption(ctx, QStringLiteral("ProtocolType_Auto_Support_Para1"),
                    QStringLiteral("ProtocolType_Auto_Support"));
}

void BuildPplList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) { FillPplList(ctx, l); });
}

void BuildProtocolAutoSupportList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    AddItems(ctx, l, {Item::ProtocolAutoSupportNone, Item::ProtocolAutoSupport1, Item::ProtocolAutoSupport2});
  });
}

void BuildDplControlCodesList(const ValueListContext& ctx, ValueList* list) {
  struct Code {
    Item item;
    const char* number;
  };
  static const Code codes[] = {{Item::DplStandard, "0"}, {Item::DplAlternate, "1"}, {Item::DplAlternate2, "2"},
                               {Item::DplUserCodes, "4"}};
  const bool userCodes = Languages(ctx).dplUserControlCodes;
  Rebuild(list, [&](ValueList& l) {
    for (const Code& code : codes) {
      if (code.item == Item::DplUserCodes && !userCodes) continue;
      // Under the key protocol the token is the number from the table, not the position in the
      // list: the user codes are the fourth entry but get "4", with no "3" before them. Otherwise
      // the item's own value is used.
      const QString token = IsProtocolModeKey(ctx) ? QString::fromLatin1(code.number) : ItemValue(ctx, code.item);
      AddLine(l, token, ItemCaption(ctx, code.item));
    }
  });
}

void BuildDplModuleSwitchList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    AddItems(ctx, l, {Item::DplModuleSwitch0, Item::DplModuleSwitch1, Item::DplModuleSwitch2});
  });
}

void BuildDplModuleStyleList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) { AddItems(ctx, l, {Item::DplModuleStyle0, Item::DplModuleStyle1}); });
}

}  // namespace valuelists
