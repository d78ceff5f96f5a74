#include "production/FactoryIdentity.h"

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "core/StartSwitches.h"
#include "models/ProgramListContext.h"
#include "models/value_lists/OptionLists.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"

namespace production {
namespace {

constexpr const char* kLabelKeys[kIdentityRowCount] = {
    "lblFactoryName", "lblPrinterName", "lblModelName",  "lblHeadFilmManuFacturerName",
    "lblScreenName",  "lblLCDName",     "lblHeaderModel", "lblAssetNumber",
    "lblDeviceName",  "lblScreenType",  "lblPrintEthernetInformation", "lblPrintSerialPortInformation"};

bool ModelIn(const char* list) {
  return catalog::ModelInList(catalog::FtnCurPrinterName(), QString::fromLatin1(list));
}
bool Has(const char* feature) { return catalog::FtnLookupCur(QString::fromLatin1(feature)); }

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
  r.writeByText = !writeByKey;
  return r;
}

QByteArray PrinterNameText() {
  if (ModelIn("SwappedNameModels") || ModelIn("PrinterRowModelKeyModels")) return printer::CmdName_model;
  if (ModelIn("PrinterNameKeyModels")) return printer::CmdName_printer_name;
  return printer::CmdName_printer;
}

QByteArray ModelNameText() {
  if (ModelIn("SwappedNameModels") || ModelIn("ModelRowPrinterKeyModels")) return printer::CmdName_printer;
  return printer::CmdName_model;
}

// The self-test switches: one shared key in protocol mode 1, else a text key each.
RowAccess SwitchRow(bool shown, bool writable, bool byKey, const QByteArray& textName) {
  RowAccess r;
  r.shown = r.readable = shown;
  r.writable = writable;
  r.key = printer::KeyNo_sw_ether_com;
  r.readByKey = r.writeByKey = byKey;
  r.writeByText = !byKey;
  r.textName = textName;
  return r;
}

}  // namespace

const char* IdentityRowLabelKey(IdentityRow row) { return kLabelKeys[At(row)]; }

IdentityRules IdentityRules::ForCurrentModel(const IdentityFacts& facts) {
  const bool mode1 = printer::CurrentSession().ProtocolMode() == 1;
  const bool groupA = ModelIn("KeyProtocolModelsA");
  // Manufacturer and model name are read by key under a narrower rule than
  // the one their writes follow.
  const bool readNamesByKey = mode1 || ModelIn("KeyProtocolModelsB") || facts.legacyDialectPermission == 1;
  const bool writeNamesByKey = printer::UseKeyProtocol();

  IdentityRules rules;
  auto& rows = rules.rows;
  rows[At(IdentityRow::Manufacturer)] =
      NameRow(true, printer::KeyNo_company, printer::CmdName_company, readNamesByKey, writeNamesByKey);
  rows[At(IdentityRow::PrinterName)] =
      NameRow(Has("FTNNo_PrtModel_0"), printer::KeyNo_model, PrinterNameText(), writeNamesByKey, writeNamesByKey);
  RowAccess& model = rows[At(IdentityRow::ModelName)] =
      NameRow(!groupA, printer::KeyNo_printer, ModelNameText(), readNamesByKey, mode1);
  model.readable = model.shown && !Has("FTNNo_PrtModelB_0_SupportStyle__01_IsN");
  rows[At(IdentityRow::HeadMaker)] = KeyRow(mode1 && ModelIn("HeadFactoryModels"), printer::KeyNo_head_factory);

  const bool screenA = ModelIn("ScreenNameModelsA");
  RowAccess& screen = rows[At(IdentityRow::ScreenName)] =
      KeyRow(screenA || (mode1 && ModelIn("ScreenNameModelsB")), printer::KeyNo_screen_name);
  screen.textName = printer::CmdName_lcd_model;
  screen.writeByKey = mode1;
  screen.writeByText = screenA;
  screen.readByKey = !screenA;
  screen.steadyPolls = true;

  RowAccess& logo = rows[At(IdentityRow::LogoName)] = KeyRow(false, printer::KeyNo_logo_name);
  logo.writable = mode1;  // the row is never shown, so its box stays clear

  RowAccess& head = rows[At(IdentityRow::HeadModel)] = KeyRow(ModelIn("HeadModelModels"), 0);
  head.readByKey = head.writeByKey = false;
  head.writeByText = head.steadyPolls = true;
  head.textName = printer::CmdName_tph_model;

  const bool assetDevice = ModelIn("AssetDeviceModels");
  rows[At(IdentityRow::AssetNumber)] = KeyRow(assetDevice, printer::KeyNo_asset_number);
  rows[At(IdentityRow::DeviceName)] = KeyRow(assetDevice, printer::KeyNo_device_name);
  rows[At(IdentityRow::ScreenType)] = KeyRow(ModelIn("ScreenTypeModels"), printer::KeyNo_lcd_model);

  const bool ethShown = !Has("FTNNo_SW_Eth_SupportStyle__01_IsN");
  const bool comShown = !Has("FTNNo_SW_Com_SupportStyle__01_IsN");
  rows[At(IdentityRow::Ethernet)] = SwitchRow(
      ethShown, ethShown || mode1, mode1, ModelIn("EthSwitchNameModels") ? printer::CmdName_eth_switch : printer::CmdName_sw_ether);
  rows[At(IdentityRow::Serial)] = SwitchRow(comShown, comShown, mode1, printer::CmdName_sw_com);

  for (RowAccess& r : rows)
    if (groupA && !r.textName.isEmpty()) r.steadyPolls = true;
  rules.unlockFirst = (Has("FTNNo_DO_unlock_para__01_IsY") || mode1) && facts.paramZone == 0;
  rules.switchesByKey = mode1;
  valuelists::BuildScreenTypeList(facts.lists, &rules.screenTypes);
  valuelists::BuildPrintHeadTypeList(facts.lists, &rules.printHeadTypes);
  return rules;
}

}  // namespace production
