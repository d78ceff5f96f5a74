/*
 * Keeps a table with one row per choice and answers from it which token the printer uses and which
 * caption the user sees. Row finds the entry, ItemValue picks a token by its rule and the current
 * dialect, and ItemCaption follows its source to a fixed text, a language lookup or a function.
 * AddItem joins the two into a list line. Tokens and captions are resolved on each call, so a new
 * language or dialect takes effect the next time a list is built.
 */
#include "program/value_lists/ValueItems.h"

#include <vector>

#include "core/TextEdits.h"
#include "core/ValueKeywords.h"

namespace valuelists {

namespace {

// Dialect: the key-dialect token or the text-dialect word by the protocol
// choice rule; DialectAlt: the same with a second key token for the models of
// the alternative command-language numbering; Same: one token everywhere.
enum class TokenRule { Same, Dialect, DialectAlt };
// Tells how to read the row's caption field: Fixed shows it as it is, Shared and File use it as a
// key for the matching text lookup, and Computed ignores it and calls compute. Fixed must stay
// first, because the blank row in Row relies on the zero value.
enum class Source { Fixed, Shared, File, Computed };

using ComputedCaption = QString (*)(const ValueListContext&);

// The helpers below fill this by position, so the order of the fields matters. compute must be set
// when source is Computed, as ItemCaption calls it without a test.
struct ItemRow {
  Item item;
  TokenRule rule;
  QString keyToken;
  QString textToken;
  QString altKeyToken;
  Source source;
  QString caption;  // fixed text or language key
  ComputedCaption compute = nullptr;
};

const QString kQuorra = QStringLiteral("Norvo_Quorra");
const QString kBelvost = QStringLiteral("Norvo_Belvost");

// Language 1028 has its caption here and skips the language file; other languages look up
// cmbAction6.
QString RollCutterCaption(const ValueListContext& ctx) {
  return ctx.langId == u"1028" ? QStringLiteral("旋刀裁切") : FileText(ctx, QStringLiteral("cmbAction6"));
}

// Edition and language must both match; the same edition in another language gets the ordinary
// captions.
bool PortugueseQuorra(const ValueListContext& ctx) { return ctx.editionCode == kQuorra && ctx.langId == u"1046"; }
bool JapaneseBelvost(const ValueListContext& ctx) { return ctx.editionCode == kBelvost && ctx.langId == u"1041"; }

// Replaces the usual open and close wording with the words for dynamic and static addressing, so
// this caption and the one for off must change together.
QString DhcpOnCaption(const ValueListContext& ctx) {
  return PortugueseQuorra(ctx) ? QStringLiteral("Dinâmico") : FileText(ctx, QStringLiteral("Lang_Word_Open3"));
}

QString DhcpOffCaption(const ValueListContext& ctx) {
  return PortugueseQuorra(ctx) ? QStringLiteral("Estático") : FileText(ctx, QStringLiteral("Lang_Word_Close3"));
}

// Three keys compete. The edition test comes first and takes belvostKey; after it, language 1046
// takes portugueseKey in any edition, and other languages take key.
QString CharSetCaption(const ValueListContext& ctx, const char16_t* portugueseKey, const char16_t* key,
                       const char16_t* belvostKey) {
  if (JapaneseBelvost(ctx)) return FileText(ctx, QString::fromUtf16(belvostKey));
  return FileText(ctx, QString::fromUtf16(ctx.langId == u"1046" ? portugueseKey : key));
}

QString CharSetDoubleByteCaption(const ValueListContext& ctx) {
  return CharSetCaption(ctx, u"btnCharSet_DoubleByte", u"DoubleByte_Encoding", u"DoubleByte");
}

QString CharSetUtf8Caption(const ValueListContext& ctx) {
  return CharSetCaption(ctx, u"btnCharSet_UTF8_Encoding", u"UTF8_Encoding", u"Unicode");
}

QString FileLoadAnsiCaption(const ValueListContext& ctx) { return FileLoadCaption(ctx, 1); }
// Captions count from 1 while the tokens count from 0: this row has token 1 but shows number 2,
// with the encoding added after the text.
QString FileLoadUtf8Caption(const ValueListContext& ctx) { return FileLoadCaption(ctx, 2) + QStringLiteral(":UTF-8"); }

// One token goes into all three fields, so the row gives the same value whichever dialect is in
// use.
ItemRow Same(Item item, const QString& token, Source source, const QString& caption) {
  return {item, TokenRule::Same, token, token, token, source, caption};
}

// The key token is copied into altKeyToken, which this rule does not read, so the alternative
// numbering has no effect on such a row.
ItemRow Dialect(Item item, const QString& key, const QString& text, Source source, const QString& caption) {
  return {item, TokenRule::Dialect, key, text, key, source, caption};
}

// Takes the normal key token, then the alternative one, then the text word; both are strings of
// digits in the rows below, so swapping them would go unnoticed by the compiler. The captions are
// fixed because language names are not translated.
ItemRow Ppl(Item item, const QString& key, const QString& alt, const QString& word, const QString& caption) {
  return {item, TokenRule::DialectAlt, key, word, alt, Source::Fixed, caption};
}

// Picks the rule from the tokens: equal ones, as for the character sets, need no dialect test,
// while different ones make it a Dialect row. The caption stays empty since fn supplies the text.
ItemRow Computed(Item item, const QString& key, const QString& text, ComputedCaption fn) {
  return {item, key == text ? TokenRule::Same : TokenRule::Dialect, key, text, key, Source::Computed, {}, fn};
}

// Rows are found by item, so their order here is free and does not set the order in a combo; the
// builders do that. A second row for the same item would never be reached. Some rows are
// incomplete on purpose of use: Open2 and Close2 have no token, and the autoform switches have no
// caption. The P variants share their tokens with the plain languages and differ in caption only,
// so a token alone cannot tell TSPL from PTSPL.
std::vector<ItemRow> MakeRows() {
  const auto S = Source::Shared;
  const auto F = Source::File;
  const auto X = Source::Fixed;
  return {
      Same(Item::Tear, core::kTearText, S, "cmbAction2"),
      Same(Item::Peel, core::kPeelText, S, "cmbAction3"),
      Same(Item::Cutter, core::kCutterText, S, "cmbAction4"),
      Computed(Item::RollCutter, core::kRollCutterText, core::kRollCutterText, RollCutterCaption),
      Same(Item::Recycle, core::kRecycleText, S, "cmbAction5"),
      Same(Item::PrintModeNone, core::kNoneText, S, "cmbAction1"),
      Same(Item::SwitchOn, "1", X, "ON"),
      Same(Item::SwitchOff, "0", X, "OFF"),
      Same(Item::ThermalTransfer, "1", F, "cmbThermalTransfer"),
      Dialect(Item::MediaFeed, "1", "feed", F, "cmbZMediaPowerUp1"),
      Dialect(Item::MediaCalibration, "2", "calibration", F, "cmbZMediaPowerUp2"),
      Dialect(Item::MediaNone, "0", core::kNoneText, F, "cmbZMediaPowerUp4"),
      Dialect(Item::PaperGap, "2", "gap", F, "cmbPaperSensor2"),
      Dialect(Item::PaperBlackMark, "1", "black_mark", F, "cmbPaperSensor3"),
      Dialect(Item::PaperContinuous, "0", "continuous", F, "cmbPaperSensor4"),
      Dialect(Item::PaperSensorOther, "2", "", S, "Lang_All_00210094_12"),
      Dialect(Item::SensorAuto, "0", "auto", F, "cmbSensorSelect2"),
      Dialect(Item::SensorTransmissive, "1", "transmissive", F, "cmbSensorSelect3"),
      Dialect(Item::SensorReflective, "2", "reflective", F, "cmbSensorSelect4"),
      Same(Item::Open2, "", S, "Lang_Word_Open2"),
      Same(Item::Close2, "", S, "Lang_Word_Close2"),
      Dialect(Item::BtSwitchOn, "1", core::kOnText4, S, "Lang_Word_Open2"),
      Dialect(Item::BtSwitchOff, "0", core::kOffText4, S, "Lang_Word_Close2"),
      Same(Item::BtSimplePairingOpen, "0", S, "Lang_Word_Open2"),
      Same(Item::BtSimplePairingClose, "1", S, "Lang_Word_Close2"),
      Computed(Item::DhcpOn, "1", core::kOnText, DhcpOnCaption),
      Computed(Item::DhcpOff, "0", core::kOffText, DhcpOffCaption),
      Dialect(Item::NetSwitchOn, "1", core::kOnText1, F, "Lang_Word_Open3"),
      Dialect(Item::NetSwitchOff, "0", core::kOffText1, F, "Lang_Word_Close3"),
      Dialect(Item::WlanSwitchOn, "1", core::kOnText3, F, "Lang_Word_Open3"),
      Dialect(Item::WlanSwitchOff, "0", core::kOffText3, F, "Lang_Word_Close3"),
      Dialect(Item::WifiDhcpOn, "1", core::kOnText, F, "Lang_Word_Open3"),
      Dialect(Item::WifiDhcpOff, "0", core::kOffText, F, "Lang_Word_Close3"),
      Dialect(Item::WifiModeAp, "1", core::kApText, S, "cmbWorkMode1"),
      Dialect(Item::WifiModeSta, "2", core::kStaText, S, "cmbWorkMode2"),
      Dialect(Item::PwdNeededYes, "1", core::kYesText, S, "Lang_Word_NeededY"),
      Dialect(Item::PwdNeededNo, "0", core::kNoText, S, "Lang_Word_NeededN"),
      Ppl(Item::PplAuto, "0", "0", "AUTO", "AUTO"),
      Ppl(Item::PplTspl, "4", "1", "TSPL", "TSPL"),
      Ppl(Item::PplEpl, "2", "3", "EPL", "EPL"),
      Ppl(Item::PplZpl, "1", "2", "ZPL", "ZPL"),
      Ppl(Item::PplDpl, "3", "4", "DPL", "DPL"),
      Ppl(Item::PplPTspl, "4", "1", "TSPL", "PTSPL"),
      Ppl(Item::PplPEpl, "2", "3", "EPL", "PEPL"),
      Ppl(Item::PplPZpl, "1", "2", "ZPL", "PZPL"),
      Ppl(Item::PplPDpl, "3", "4", "DPL", "PDPL"),
      Same(Item::DplStandard, "standard", F, "cmbDControlCodes1"),
      Same(Item::DplAlternate, "alternate", F, "cmbDControlCodes2"),
      Same(Item::DplAlternate2, "alternate-2", F, "cmbDControlCodes3"),
      Same(Item::DplUserCodes, "custom", F, "cmbDControlCodes4"),
      Same(Item::DplModuleSwitch0, "0", S, "Lang_All_00210295_11"),
      Same(Item::DplModuleSwitch1, "1", S, "Lang_All_00010004_11"),
      Same(Item::DplModuleSwitch2, "2", S, "Lang_All_00010005_11"),
      Same(Item::DplModuleStyle0, "0", S, "Lang_All_00210295_11"),
      Same(Item::DplModuleStyle1, "1", S, "Lang_All_00210352_12"),
      Same(Item::ProtocolAutoSupportNone, "", X, ""),
      Same(Item::ProtocolAutoSupport1, QString::number(1), S, "Lang_All_00010004_11"),
      Same(Item::ProtocolAutoSupport2, QString::number(2), S, "Lang_All_00010005_11"),
      Computed(Item::CharSetDoubleByte, "0", "0", CharSetDoubleByteCaption),
      Computed(Item::CharSetUtf8, "1", "1", CharSetUtf8Caption),
      Computed(Item::FileLoadAnsi, "0", "0", FileLoadAnsiCaption),
      Computed(Item::FileLoadUtf8, "1", "1", FileLoadUtf8Caption),
      Dialect(Item::AutoformSwitchOn, "1", core::kOnText, X, ""),
      Dialect(Item::AutoformSwitchOff, "0", core::kOffText, X, ""),
  };
}

const ItemRow& Row(Item item) {
  // Built on the first call and not changed afterwards, so the references handed out stay valid.
  static const std::vector<ItemRow> rows = MakeRows();
  for (const ItemRow& row : rows)
    if (row.item == item) return row;
  // An item without a row gets this blank one. Its zero values mean Same and Fixed, so token and
  // caption both come out empty instead of failing.
  static const ItemRow none{};
  return none;
}

}  // namespace

QString ItemValue(const ValueListContext& ctx, Item item) {
  const ItemRow& row = Row(item);
  switch (row.rule) {
    case TokenRule::Same: return row.keyToken;
    case TokenRule::Dialect: return IsKeyDialect(ctx) ? row.keyToken : row.textToken;
    // The dialect is tested before the numbering, so altLanguageCodes matters only in the key
    // dialect. PplTspl gives TSPL in the text dialect, 1 with the alternative numbering and 4
    // without it.
    case TokenRule::DialectAlt:
      if (!IsKeyDialect(ctx)) return row.textToken;
      return Languages(ctx).altLanguageCodes ? row.altKeyToken : row.keyToken;
  }
  // Reached only if rule holds a value outside the enum; the cases above return on their own.
  return {};
}

QString ItemCaption(const ValueListContext& ctx, Item item) {
  const ItemRow& row = Row(item);
  switch (row.source) {
    case Source::Fixed: return row.caption;
    case Source::Shared: return SharedText(ctx, row.caption);
    case Source::File: return FileText(ctx, row.caption);
    // The function gets the context anew on each call, so its edition and language tests follow
    // the current settings although the row itself is static.
    case Source::Computed: return row.compute(ctx);
  }
  return {};
}

// Value and caption are taken from the same context, so a line cannot mix two dialects or
// languages. The item's position is simply the order of the calls.
void AddItem(const ValueListContext& ctx, ValueList& list, Item item) {
  AddLine(list, ItemValue(ctx, item), ItemCaption(ctx, item));
}

// Puts n into the shared template in place of the first {[0]}; a translation without that mark
// shows no number.
QString FileLoadCaption(const ValueListContext& ctx, int n) {
  return core::ReplaceFirst(SharedText(ctx, QStringLiteral("Lang_All_00210275_51")), QStringLiteral("{[0]}"),
                              QString::number(n));
}

}  // namespace valuelists
