/*
 * Builds the choice lists for the printer's command language, its auto-support option and the DPL
 * settings, as lines of a token and a caption. The language list is settled in stages: a type
 * feature or the model's standard items give the base, single features add languages still
 * missing, and some model lists cut the work short or replace the result at the end. The stages
 * run in that order because later ones look at, or throw away, what earlier ones added. The user's
 * auto-support option decides whether and how the automatic item appears.
 */
#include "models/value_lists/CommandLanguageLists.h"

#include "models/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

// The defaults mean "offered, without a star", and AutoItemOffer relies on them when it returns an
// empty brace pair.
struct AutoOffer {
  bool offer = true;
  QString star;
};

// With the auto-support feature the automatic item is offered only when the
// option is "1", and then marked with a star.
AutoOffer AutoItemOffer(const ValueListContext& ctx, const QString& option) {
  // Without the feature the option is not looked at, so even "1" gives the plain, unstarred item.
  if (!HasFtn(ctx, QStringLiteral("FTNNo_ProtocolType_Auto_Support__01_IsY"))) return {};
  // Any value but "1" withholds the item, and that includes an empty option.
  return option == u"1" ? AutoOffer{true, QStringLiteral("*")} : AutoOffer{false, {}};
}

void AddAutoItem(const ValueListContext& ctx, ValueList& list, const QString& star) {
  AddLine(list, ItemValue(ctx, Item::PplAuto), ItemCaption(ctx, Item::PplAuto) + star);
}

// A language is present when some caption, star aside, is its caption.
bool HoldsLanguage(const ValueListContext& ctx, const ValueList& list, Item language) {
  // Captions are compared, not tokens, because AddFeatureItems can list EPL and DPL with the
  // caption itself as token. A starred automatic line still counts as the automatic item, so it is
  // not added twice.
  const QString caption = ItemCaption(ctx, language);
  for (const QString& line : list) {
    const QString shown = LineCaption(line);
    if (shown == caption || shown == caption + u'*') return true;
  }
  return false;
}

bool Model(const ValueListContext& ctx, const char* listName) { return ModelIn(ctx, QString::fromLatin1(listName)); }
bool Feature(const ValueListContext& ctx, const char* key) { return HasFtn(ctx, QString::fromLatin1(key)); }

void AddStandardItems(const ValueListContext& ctx, ValueList& list, const QString& option) {
  const AutoOffer autoOffer = AutoItemOffer(ctx, option);
  const bool keyProtocol = IsProtocolModeKey(ctx);
  if (autoOffer.offer && !(keyProtocol && Model(ctx, "PplNoFirstAutoModels"))) AddAutoItem(ctx, list, autoOffer.star);
  // This line does not ask the option: under the key protocol a model in PplKeyAutoModels gets the
  // plain automatic item even when the option withheld it above.
  if (keyProtocol && Model(ctx, "PplKeyAutoModels")) AddAutoItem(ctx, list, {});
  if (Model(ctx, "PplCpclModels")) list << QStringLiteral("5=CPCL");
  // ZPL and DPL need no test here. EPL is dropped by a model list, while CPCL and TSPL appear only
  // through one.
  AddItems(ctx, list, {Item::PplZpl, Item::PplDpl});
  if (!Model(ctx, "PplNoEplModels")) AddItem(ctx, list, Item::PplEpl);
  if (Model(ctx, "PplTsplModels")) AddItem(ctx, list, Item::PplTspl);
}

// The languages a model's features ask for, each once.
void AddFeatureItems(const ValueListContext& ctx, ValueList& list, const QString& option) {
  // These models skip AddStandardItems, so TSPL and ZPL are granted here without their features.
  // With no feature set, such a model ends up with TSPL, then ZPL.
  const bool featureOnly = Model(ctx, "PplFeatureOnlyModels");
  if (Feature(ctx, "FTNNo_Zlj_Auto_GetAndSetIsY")) {
    const AutoOffer autoOffer = AutoItemOffer(ctx, option);
    if (autoOffer.offer && !HoldsLanguage(ctx, list, Item::PplAuto)) AddAutoItem(ctx, list, autoOffer.star);
  }
  if ((Feature(ctx, "FTNNo_Zlj_Tspl_GetAndSetIsY") || featureOnly) && !HoldsLanguage(ctx, list, Item::PplTspl))
    AddItem(ctx, list, Item::PplTspl);
  // EPL, and DPL below, use the caption as token too, so they go through AddLine rather than
  // AddItem.
  const QString epl = ItemCaption(ctx, Item::PplEpl);
  if (Feature(ctx, "FTNNo_Zlj_Epl_GetAndSetIsY") && !HoldsLanguage(ctx, list, Item::PplEpl)) AddLine(list, epl, epl);
  if ((Feature(ctx, "FTNNo_Zlj_Zpl_GetAndSetIsY") || featureOnly) && !HoldsLanguage(ctx, list, Item::PplZpl))
    AddItem(ctx, list, Item::PplZpl);
  const QString dpl = ItemCaption(ctx, Item::PplDpl);
  if (Feature(ctx, "FTNNo_Zlj_Dpl_GetAndSetIsY") && !HoldsLanguage(ctx, list, Item::PplDpl)) AddLine(list, dpl, dpl);
}

void FillPplList(const ValueListContext& ctx, ValueList& list) {
  QString option = ProtocolAutoSupportOption(ctx);
  // An empty option counts as not set, and only then may the model's default turn it into "1"; a
  // stored value wins. The test uses the display name, unlike the other model tests here, which
  // use prtName.
  if (option.isEmpty() && NameIn(ctx, ctx.prtDefName, QStringLiteral("PplAutoDefaultModels")))
    option = QStringLiteral("1");

  // Set when a type feature has supplied the base list, which then keeps the standard items out.
  // Type1 is tested first and wins if both are present.
  bool found = false;
  if (Feature(ctx, "FTNNo_ZljType1")) {
    found = true;
    AddItems(ctx, list, {Item::PplTspl, Item::PplEpl, Item::PplZpl});
  } else if (Feature(ctx, "FTNNo_ZljType2")) {
    found = true;
    AddItem(ctx, list, Item::PplZpl);
  }
  // Overrides a type feature's list, and the return keeps feature items, the AUTO line and the
  // prefixed lists from being applied.
  if (Model(ctx, "PplZplOnlyModels")) {
    list.clear();
    AddItem(ctx, list, Item::PplZpl);
    return;
  }
  if (!found) {
    list.clear();
    // Either test leaves the list empty at this point, so that AddFeatureItems alone decides its
    // languages.
    if (!Feature(ctx, "FTNNo_ZljType_UseDefTypeIsN") && !Model(ctx, "PplFeatureOnlyModels"))
      AddStandardItems(ctx, list, option);
  }
  AddFeatureItems(ctx, list, option);
  if (ctx.prtName.isEmpty()) list << QStringLiteral("AUTO=AUTO");

  // The prefixed lists replace everything gathered so far, so this check has to stay last. A model
  // in both lists gets the three-item one, which lacks the prefixed EPL.
  if (Model(ctx, "PplPrefixed3Models")) {
    list.clear();
    AddItems(ctx, list, {Item::PplPZpl, Item::PplPDpl, Item::PplPTspl});
  } else if (Model(ctx, "PplPrefixed4Models")) {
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
    // Token used under the binary key protocol in place of the item's own value.
    const char* number;
  };
  // The numbers skip 3, so a token cannot be worked out from the position in the list.
  static const Code codes[] = {{Item::DplStandard, "0"}, {Item::DplAlternate, "1"}, {Item::DplAlternate2, "2"},
                               {Item::DplUserCodes, "4"}};
  const bool userCodes = Feature(ctx, "FTNNo_DplControlCodes_ValueSome__01_custom_IsY");
  Rebuild(list, [&](ValueList& l) {
    for (const Code& code : codes) {
      if (code.item == Item::DplUserCodes && !userCodes) continue;
      // Only the protocol mode counts here, not the model lists that IsKeyDialect also checks. In
      // mode 1 DplAlternate2 gets the token "2"; in any other mode it gets its ItemValue.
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
