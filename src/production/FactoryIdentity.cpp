/*
 * Decides, for one model and protocol mode, which identity rows exist and whether each travels by
 * binary key, by text name or both; nothing is sent from here. ForModel fills the table through
 * small row builders, patches the rows that depart from them, then makes one pass over the
 * finished rows. ReadFactoryIdentity and WriteFactoryIdentity later follow the resulting flags.
 */
#include "production/FactoryIdentity.h"

#include "program/value_lists/OptionLists.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace production {
namespace {

// Indexed by At(row), so the order must follow IdentityRow: ScreenName is 4 and gets
// "lblScreenName". A missing entry would leave a null pointer at the end.
constexpr const char* kLabelKeys[kIdentityRowCount] = {
    "lblFactoryName", "lblPrinterName", "lblModelName",  "lblHeadFilmManuFacturerName",
    "lblScreenName",  "lblLCDName",     "lblHeaderModel", "lblAssetNumber",
    "lblDeviceName",  "lblScreenType",  "lblPrintEthernetInformation", "lblPrintSerialPortInformation"};

// A row carried by one binary key only.
RowAccess KeyRow(bool shown, std::uint16_t key) {
  RowAccess r;
  r.shown = r.writable = r.readable = shown;
  r.key = key;
  r.readByKey = r.writeByKey = true;
  return r;
}

// A row with a binary key and a text name; byKey chooses per direction.
RowAccess NameRow(bool shown, std::uint16_t key, const QByteArray& textName, bool readByKey, bool writeByKey) {
  RowAccess r = KeyRow(shown, key);
  r.textName = textName;
  r.readByKey = readByKey;
  r.writeByKey = writeByKey;
  // Exactly one write route is on here; a row that needs both is patched by the caller.
  r.writeByText = !writeByKey;
  return r;
}

// The first flag that holds wins; the binary key of this row is KeyNo_model whichever text name is
// chosen.
QByteArray PrinterNameText(const catalog::FactoryFacts& model) {
  if (model.printerNameAsModelKey) return printer::CmdName_model;
  if (model.printerNameKey) return printer::CmdName_printer_name;
  return printer::CmdName_printer;
}

QByteArray ModelNameText(const catalog::FactoryFacts& model) {
  if (model.modelNameAsPrinterKey) return printer::CmdName_printer;
  return printer::CmdName_model;
}

// The self-test switches: one shared key in protocol mode 1, else a text key each.
RowAccess SwitchRow(bool shown, bool writable, bool byKey, const QByteArray& textName) {
  RowAccess r;
  r.shown = r.readable = shown;
  r.writable = writable;
  // Both switch rows carry this same key, so by key the writer must merge their bits into one
  // value.
  r.key = printer::KeyNo_sw_ether_com;
  r.readByKey = r.writeByKey = byKey;
  r.writeByText = !byKey;
  r.textName = textName;
  return r;
}

}  // namespace

const char* IdentityRowLabelKey(IdentityRow row) { return kLabelKeys[At(row)]; }

IdentityRules IdentityRules::ForModel(const IdentityFacts& given) {
  const catalog::ProfilePtr& profile = given.lists.profile;
  const catalog::FactoryFacts& facts = profile->Factory();
  const int mode = given.lists.paramProtocolMode;
  const bool mode1 = mode == 1;
  const bool groupA = profile->Protocol().keyGroupA;
  // Manufacturer and model name are read by key under a narrower rule than
  // the one their writes follow.
  const bool readNamesByKey =
      mode1 || profile->Protocol().keyGroupB || given.legacyDialectPermission == 1;
  const bool writeNamesByKey = profile->UsesKeyProtocol(mode, given.legacyDialectPermission == 1);

  IdentityRules rules;
  auto& rows = rules.rows;
  // The two directions may differ: where only the write rule holds, the name is read by text and
  // written by key.
  rows[At(IdentityRow::Manufacturer)] =
      NameRow(true, printer::KeyNo_company, printer::CmdName_company, readNamesByKey, writeNamesByKey);
  rows[At(IdentityRow::PrinterName)] =
      NameRow(facts.printerNameRow, printer::KeyNo_model, PrinterNameText(facts), writeNamesByKey, writeNamesByKey);
  RowAccess& model = rows[At(IdentityRow::ModelName)] =
      NameRow(!groupA, printer::KeyNo_printer, ModelNameText(facts), readNamesByKey, mode1);
  // A missing model name ends the whole read-back, so a model that cannot give it must not be
  // asked.
  model.readable = model.shown && !facts.printerNameUnreadable;
  rows[At(IdentityRow::HeadMaker)] = KeyRow(mode1 && facts.headMaker, printer::KeyNo_head_factory);

  const bool screenA = facts.screenName;
  RowAccess& screen = rows[At(IdentityRow::ScreenName)] =
      KeyRow(screenA || (mode1 && facts.screenNameByKey), printer::KeyNo_screen_name);
  screen.textName = printer::CmdName_lcd_model;
  screen.writeByKey = mode1;
  // With screenA in mode 1 the name is written both ways and read by text; with screenA in another
  // mode it goes by text alone, and without screenA by key alone.
  screen.writeByText = screenA;
  screen.readByKey = !screenA;
  screen.steadyPolls = true;

  RowAccess& logo = rows[At(IdentityRow::LogoName)] = KeyRow(false, printer::KeyNo_logo_name);
  logo.writable = mode1;  // the row is never shown, so its box stays clear

  RowAccess& head = rows[At(IdentityRow::HeadModel)] = KeyRow(facts.headModel, 0);
  // This row has no binary key, so the key routes KeyRow turned on must go off, or key 0 would be
  // used.
  head.readByKey = head.writeByKey = false;
  head.writeByText = head.steadyPolls = true;
  head.textName = printer::CmdName_tph_model;

  const bool assetDevice = facts.assetDevice;
  rows[At(IdentityRow::AssetNumber)] = KeyRow(assetDevice, printer::KeyNo_asset_number);
  rows[At(IdentityRow::DeviceName)] = KeyRow(assetDevice, printer::KeyNo_device_name);
  rows[At(IdentityRow::ScreenType)] = KeyRow(facts.screenType, printer::KeyNo_lcd_model);

  const bool ethShown = !facts.noEthSelfTest;
  const bool comShown = !facts.noComSelfTest;
  rows[At(IdentityRow::Ethernet)] =
      SwitchRow(ethShown, ethShown || mode1, mode1,
                facts.ethSwitchName ? printer::CmdName_eth_switch : printer::CmdName_sw_ether);
  rows[At(IdentityRow::Serial)] = SwitchRow(comShown, comShown, mode1, printer::CmdName_sw_com);

  // Must follow all row assignments, since each replaces a whole row and would lose the flag.
  for (RowAccess& r : rows)
    if (groupA && !r.textName.isEmpty()) r.steadyPolls = true;
  rules.unlockFirst = (profile->Protocol().unlocksParameters || mode1) && given.paramZone == 0;
  // Must agree with the byKey given to SwitchRow: the writer looks at this flag, the reader at the
  // row's readByKey.
  rules.switchesByKey = mode1;
  valuelists::BuildScreenTypeList(given.lists, &rules.screenTypes);
  valuelists::BuildPrintHeadTypeList(given.lists, &rules.printHeadTypes);
  return rules;
}

}  // namespace production
