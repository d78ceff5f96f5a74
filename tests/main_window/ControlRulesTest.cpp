// The per-model control rules without widgets: what each rule decides for a
// model made to hit it (both ways where a rule has two), the order of the
// routines the rules call, and the files panel's branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "main_window/ControlRules.h"
#include "program/editions/EditionTable.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/SensorLists.h"
#include "support/ProfileFixture.h"

namespace {

using namespace mainwindow;

// A model given by its lists, its features and the lists its selector entry is in.
struct Facts {
  // InputFor merges lists and features into one set, so a feature name is just one more membership
  // of the model. comboLists stays apart because it describes the selector entry, which some rules
  // ask separately. Designated initialisers must follow this declaration order (lists, features,
  // comboLists, mode, more), so a new member has to be placed with the existing tables in mind.
  std::set<std::string> lists = {}, features = {}, comboLists = {};
  // A case that gives no mode runs in mode two, so only the mode one cases spell it out.
  int mode = 2;
  // A hook for inputs the fields above don't cover, such as factoryMode or lcid. InputFor runs it
  // last, so whatever it sets wins over the values derived from the other fields.
  std::function<void(RuleInput&)> more = nullptr;
};

// Builds the complete rule input for one case. The model and the mode are written both to the rule
// input and to its value-list context, because the rules and the list builders each read their own
// copy. The text lookups return the key itself inside marks, so an expected caption shows which
// key was asked for and no language file is needed.
RuleInput InputFor(const Facts& f) {
  RuleInput in;
  // A copy, since the facts are const and the features are added to it on the next line.
  std::set<std::string> held = f.lists;
  held.insert(f.features.begin(), f.features.end());
  // The entry's lists go in as their own group, and the third group stays empty. A rule that needs
  // both sides can therefore be tested with one missing: with Ipv6Models in lists only, tabV6 must
  // stay hidden.
  in.model = testprofile::ProfileIn(testprofile::Membership{held, f.comboLists, {}});
  // Must agree with paramProtocolMode below. If the two differed, a rule would decide for one mode
  // while the list builder filled its combo for the other.
  in.protocolMode = f.mode;
  // The value lists read the same model.
  in.lists.profile = in.model;
  // The mode is copied here, not linked, so a hook that changes protocolMode must change this
  // field as well.
  in.lists.paramProtocolMode = f.mode;
  // Square brackets mark text that came through the value lists: the key _Open comes back as
  // [_Open]. The rules' own lookup uses curly brackets, so the expected text also tells which of
  // the two lookups was used.
  in.lists.fileText = [](const QString& key) { return QLatin1Char('[') + key + QLatin1Char(']'); };
  // Both value-list lookups answer alike, so a case can't tell from a caption which of these two
  // was used.
  in.lists.sharedText = in.lists.fileText;
  // 1033 is the Windows locale id for US English. The Russian case replaces it with 1049 and
  // expects the fixed tear-off range to be worded through {lbl_to} instead of a tilde.
  in.lcid = QStringLiteral("1033");
  // Joined captions stay readable with these marks: a unit looked up after a range gives "(-60~60)
  // {rdoMM}", where only the part in brackets came from the lookup.
  in.text = [](const QString& key) { return QLatin1Char('{') + key + QLatin1Char('}'); };
  // Runs after all other fields are set, so that it can override them. The test for an empty
  // function is needed because calling an empty std::function throws.
  if (f.more) f.more(in);
  return in;
}

// What one control should end with; unset fields are not checked.
struct Want {
  // The name the plan knows the control by, spelled exactly as the rules spell it, odd spellings
  // such as txtDColumnOffse included.
  const char* control;
  // The tables fill these by position, so {} in a row means "not checked" and not false. For
  // example {"Label1", {}, {}, text} checks the caption alone.
  std::optional<bool> visible = std::nullopt, enabled = std::nullopt;
  // An empty QString would still be a set value and would be compared; only nullopt skips the
  // check.
  std::optional<QString> caption = std::nullopt;
  // -1 is a real expectation here, meaning that no item is selected, and differs from leaving the
  // field unset.
  std::optional<int> selection = std::nullopt;
};

// One model and the controls to look at after all rules have run for it. Several wants may share
// one case, which saves repeating the facts when a rule decides a group of controls.
struct RuleCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  Facts facts;
  std::vector<Want> wants;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// RuleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Holds no state. It exists so that the three tables below can run the same test body.
class ControlRule : public ::testing::TestWithParam<RuleCase> {};

// The whole rule set runs for each case, not only the rule named in it, so a case can also fail
// because another rule changed the same control.
TEST_P(ControlRule, DecidesItsControls) {
  const RuleCase& c = GetParam();
  // Only the plan is kept; the seams, the result's other part, have tests of their own further
  // down.
  const ControlPlan plan = EvaluateControlRules(InputFor(c.facts)).plan;
  // The checks in this loop are EXPECTs, so one wrong control doesn't hide the others of the same
  // case.
  for (const Want& w : c.wants) {
    // Adds the control's name to a failure, which would otherwise show only the two values and the
    // line in this shared loop.
    SCOPED_TRACE(w.control);
    // Asks for the state the control ends in, not for a single step, so the outcome counts and not
    // which rule brought it about.
    const ControlSetting s = plan.FinalOf(QLatin1String(w.control));
    // Tests whether an expectation was given, not whether it is true: an optional holding false
    // passes this test, and so "must be hidden" is checked too.
    if (w.visible) {
      EXPECT_EQ(s.visible, w.visible);
    }
    if (w.enabled) {
      EXPECT_EQ(s.enabled, w.enabled);
    }
    if (w.caption) {
      // The whole text is compared, lookup marks and joined parts included: "{stbSS_tabComSet}
      // 1/2" doesn't match the same caption without its page count.
      EXPECT_EQ(s.caption, w.caption);
    }
    if (w.selection) {
      EXPECT_EQ(s.selection, w.selection);
    }
  }
}

// Turns the tables' UTF-8 literals into QString, the type the plan's captions and items are
// compared in.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Rules R01 to R16. A row reads control, visible, enabled, caption, selection. Where lists
// overlap, the case fixes which one wins: a model in both TearOff400Models and TearOff60Models
// gets "(-60~60) {rdoMM}" in mode two, while TearOff400Models alone in mode one gets "(-400~400)
// {lblDotUnit}". The cases without facts matter as much as the others, since they prove that a
// control is set back for a model that is in none of the lists.
INSTANTIATE_TEST_SUITE_P(
    Pages, ControlRule,
    ::testing::Values(
        RuleCase{"R01WidthRowsHiddenInModeOne", {.mode = 1}, {{"lblZPrintWidth", false}, {"txtDLabelWidth", false}}},
        RuleCase{"R01WidthRowsShownInModeTwo", {}, {{"lblZPrintWidth", true}, {"lblmm2", true}}},
        RuleCase{"R01WidthRowsHiddenForTheirList", {.lists = {"LabelWidthSkipModels"}}, {{"txtZPrintWidth", false}}},
        RuleCase{"R02OffsetsHiddenInModeOneForListA",
                 {.lists = {"DplOffsetHideModelsA"}, .mode = 1},
                 {{"lblDColumnOffse", false}, {"lblmm4", false}}},
        RuleCase{"R02OffsetsShownInModeTwoForListA", {.lists = {"DplOffsetHideModelsA"}}, {{"txtDRowOffset", true}}},
        RuleCase{"R02OffsetsHiddenForListC", {.lists = {"DplOffsetHideModelsC"}}, {{"txtDColumnOffse", false}}},
        RuleCase{"R03PageButtonsShown", {}, {{"Button24", true}, {"Button25", true}}},
        RuleCase{"R03OffsetCaptionsOfTheDemoStarGroup",
                 {.lists = {"DemoStarModels"}},
                 {{"lbl2HorizontalOffset", {}, {}, Q("{lblDColumnOffse}")},
                  {"lbl2VerticalOffset", {}, {}, Q("{lblDRowOffset}")}}},
        // Set back for the next model: the caption pass's texts.
        RuleCase{"R03OffsetCaptionsSetBack",
                 {},
                 {{"lbl2HorizontalOffset", {}, {}, Q("{lblXAxisOffset}")},
                  {"lbl2VerticalOffset", {}, {}, Q("{lblYAxisOffset}")}}},
        RuleCase{"R05CutCounterByFeature",
                 {.features = {"FTNNo_CutTimes"}},
                 {{"txtCutTimes1", true},
                  {"lblCutTimes", true, {}, Q("{lblCutTimes}")},
                  {"lblNO", {}, {}, Q("{lblNo}")},
                  {"lblPrtL", {}, {}, Q("{lblPrtL}")}}},
        RuleCase{"R05CutCounterOfCuts",
                 {.lists = {"CutCountModels", "CutTimesByCutModels"}},
                 {{"lblCutTimes", true, {}, Q("{lblByCutTimes}")}}},
        RuleCase{"R05NoCutCounter", {}, {{"txtCutTimes1", false}, {"lblCutTimes", false}}},
        RuleCase{"R05MileageResetModel",
                 {.lists = {"MileageResetModels"}},
                 {{"lblCutTimes", {}, {}, Q("{lblPrtL}")}, {"lblPrtL", {}, {}, Q("{lblMilleage_Reset}")}}},
        RuleCase{"R07BuzzerChosenByFeature", {.features = {"FTNNo_Wmqyl_Set"}}, {{"cmbBuzzerVolume", {}, true}}},
        RuleCase{"R07BuzzerChosenByList", {.lists = {"BuzzerVolumeSetModels"}}, {{"cmbBuzzerVolume", {}, true}}},
        RuleCase{"R07BuzzerFixed", {}, {{"cmbBuzzerVolume", {}, false}}},
        RuleCase{
            "R08EmulationTabsShown", {}, {{"tabZPL", true, {}, Q("{tabZPL}")}, {"tabDPL", true, {}, Q("{tabDPL}")}}},
        RuleCase{"R08NoZplPage", {.lists = {"NoZplPageModels"}}, {{"tabZPL", false}, {"tabDPL", true}}},
        RuleCase{"R08SecondPrinterList",
                 {.more = [](RuleInput& in) { in.printerList2 = true; }},
                 {{"tabZPL", false}, {"tabDPL", false}}},
        RuleCase{"R08PrefixedCaptions",
                 {.lists = {"EmulationPrefixModels"}},
                 {{"tabZPL", {}, {}, Q("PZPL")}, {"tabDPL", {}, {}, Q("PDPL")}}},
        RuleCase{"R09DplHiddenByFeature", {.features = {"FTNNo_GetParaDpl_SupportStyle__02_IsN"}}, {{"tabDPL", false}}},
        RuleCase{"R09DplHiddenByList", {.lists = {"NoDplPageModels"}}, {{"tabDPL", false}}},
        RuleCase{"R10ResolutionChoice", {}, {{"cmbDpi", true}, {"edtLbl_Dpi", true}}},
        RuleCase{"R10NoResolutionChoice", {.lists = {"DpiSkipModels"}}, {{"cmbDpi", false}, {"edtLbl_Dpi", false}}},
        RuleCase{"R11BluetoothPageWithFixedMac",
                 {.lists = {"BluetoothTabModels"}},
                 {{"tabBT", true}, {"txtBT_MAC1", {}, false}, {"txtBT_MAC6", {}, false}}},
        RuleCase{"R11NoBluetoothPage", {}, {{"tabBT", false}}},
        RuleCase{"R12TearOffHintKeyModels",
                 {.lists = {"TearOff400Models"}, .mode = 1},
                 {{"Label1", {}, {}, Q("(-400~400) {lblDotUnit}")}}},
        RuleCase{"R12TearOffHintInMillimetres",
                 {.lists = {"TearOff400Models", "TearOff60Models"}},
                 {{"Label1", {}, {}, Q("(-60~60) {rdoMM}")}}},
        RuleCase{
            "R12TearOffHint500", {.lists = {"TearOff500Models"}}, {{"Label1", {}, {}, Q("(-80~500) {lblDotUnit}")}}},
        RuleCase{"R12TearOffHintOthers", {}, {{"Label1", {}, {}, Q("(-120~120) {lblDotUnit}")}}},
        RuleCase{"R12FixedRangeInEnglish",
                 {.more = [](RuleInput& in) { in.fixedTearOffRange = true; }},
                 {{"Label1", {}, {}, Q("-120 ~ +120 {lblDotUnit}")}}},
        RuleCase{"R12FixedRangeInRussian",
                 {.more = [](RuleInput& in) { in.fixedTearOffRange = true, in.lcid = QStringLiteral("1049"); }},
                 {{"Label1", {}, {}, Q("-120 {lbl_to} 120 {lblDotUnit}")}}},
        RuleCase{"R13HeatAdjustmentHidden",
                 {.features = {"FTNNo_HeatAdj_SupportStyle__02_IsN"}},
                 {{"cmbHeatAdj", false}, {"Label19", false}}},
        RuleCase{"R14MileageRowsForTheAgent",
                 {.lists = {"MileageSwitchModels"}, .more = [](RuleInput& in) { in.agentMode = true; }},
                 {{"lblMilleageSwitch", true}, {"txtAuthorizationCount", true, true}}},
        RuleCase{"R14MileageRowsWithoutTheAgent",
                 {.lists = {"MileageSwitchModels"}},
                 {{"cmbMilleageSwitch", false}, {"txtAuthorizationCount", true, false}}},
        RuleCase{"R14NoMileageRows", {}, {{"lblAuthorizationCount", false}, {"cmbMilleageSwitch", false}}},
        RuleCase{"R15PageButtonsHidden",
                 {.lists = {"NoPageButtonsModels", "NoSpeedUnitModels"}},
                 {{"Button22", false}, {"Button41", false}, {"Label13", false}}},
        RuleCase{"R16ReprintRow",
                 {.more = [](RuleInput& in) { in.reprintSupported = true; }},
                 {{"lblReprintAfterError", true}, {"cmbReprintAfterError", true}}},
        RuleCase{"R16ReprintRowHiddenForTheEntry",
                 {.comboLists = {"NoReprintRowModels"}, .more = [](RuleInput& in) { in.reprintSupported = true; }},
                 {{"cmbReprintAfterError", false}}},
        RuleCase{"R16NoReprint", {}, {{"lblReprintAfterError", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rules R18 to R33. Some controls need two conditions, and a case gives just one of them to show
// that it isn't enough: grpDownloadEnvVar stays hidden with its feature but no factory mode, and
// also in factory mode without the feature. In the same way tabV6 appears when Ipv6Models holds
// both the model and its selector entry, but not when it holds the model alone. NoMoreButtonModels
// beats factory mode for btnMore.
INSTANTIATE_TEST_SUITE_P(
    Tools, ControlRule,
    ::testing::Values(
        RuleCase{"R18ScreenModel",
                 {.features = {"FTNNo_HLCD", "FTNNo_IsScreenFile"}},
                 {{"btnRTC", false}, {"grpDownScreenFile", true}, {"cmbRibbon", false}, {"txtSupport_Ribbon", false}}},
        RuleCase{"R18RibbonAndClock",
                 {.lists = {"RibbonRowModels"}, .more = [](RuleInput& in) { in.debugMarker = true; }},
                 {{"btnRTC", true}, {"grpDownScreenFile", false}, {"lblRibbon", true}, {"txtSupport_Ribbon", true}}},
        RuleCase{"R18NoClockByList", {.lists = {"NoRtcModels"}}, {{"btnRTC", false}}},
        RuleCase{"R21SerialRows", {.features = {"FTNNo_DataBits"}}, {{"cbbParity", true}, {"Label16", true}}},
        RuleCase{"R21NoSerialRows", {}, {{"cbbDataBits", false}, {"lblFlowControl", false}}},
        RuleCase{"R25ToolButtons",
                 {.lists = {"NoFontsButtonModels", "NoTestButtonModels"}},
                 {{"btnT_Fonts", false}, {"btnT_CT", true}, {"btnT_Test", false}, {"FontLibFrame", false}}},
        RuleCase{"R25FontLibrary",
                 {.features = {"FTNNo_DownloadFontLib_0"}},
                 {{"btnT_DownFontLib", true}, {"btnT2_DownFontLib", true}, {"FontLibFrame", true}}},
        RuleCase{"R25FontLibraryOnlyInFactoryMode",
                 {.lists = {"FontLibFactoryModels"}, .features = {"FTNNo_DownloadFontLib_0"}},
                 {{"btnT_DownFontLib", false}}},
        RuleCase{"R26CsvInModeOne",
                 {.lists = {"CsvDownloadKeyModels", "PdfDownloadModels"}, .mode = 1},
                 {{"btnT_DownloadCSV", true},
                  {"btnT2_DownloadCSV", true},
                  {"btnT_DownPDF", true},
                  {"btnT_DownloadRFID", false},
                  {"btnT2_DownRFID", false}}},
        RuleCase{"R26NoCsvInModeTwo", {.lists = {"CsvDownloadKeyModels"}}, {{"btnT_DownloadCSV", false}}},
        RuleCase{"R26EnvironmentOnlyInFactoryMode",
                 {.features = {"FTNNo_DownloadEnvVar_0"}},
                 {{"grpDownloadEnvVar", false}}},
        RuleCase{"R28MoreButtonByFeature", {.features = {"FTNNo_btnMore_0"}}, {{"btnMore", true}}},
        RuleCase{"R28MoreButtonInFactoryMode",
                 {.more = [](RuleInput& in) { in.factoryMode = true; }},
                 {{"btnMore", true}, {"mitemFactory", true}, {"grpDownloadEnvVar", false}}},
        RuleCase{"R28NoMoreButtonForTheModel",
                 {.lists = {"NoMoreButtonModels"}, .more = [](RuleInput& in) { in.factoryMode = true; }},
                 {{"btnMore", false}}},
        RuleCase{"R29MenuItems",
                 {.features = {"FTNNo_mitemDownPaperRollKey"}, .more = [](RuleInput& in) { in.debugMode = true; }},
                 {{"mitemResetPrinter", true},
                  {"mitembtParameters", false},
                  {"mitemFactory", false},
                  {"mitemDownPaperRollKey", true},
                  {"mitemDownCarbonBeltKey", true}}},
        RuleCase{"R31AdvancedSettings",
                 {.features = {"FTNNo_AdvancedSettings_0"}, .more = [](RuleInput& in) { in.factoryMode = true; }},
                 {{"btnAdvancedSettings", true}}},
        RuleCase{"R32OtaFrame",
                 {.features = {"FTNNo_DownloadDFU_Ota"}},
                 {{"FirmwareFrame", true}, {"lblSelectFile", false}}},
        RuleCase{"R32NoOtaFrame", {}, {{"FirmwareFrame", false}, {"lblSelectFile", true}}},
        RuleCase{"R33InterfacePages",
                 {.lists = {"Ipv6Models"}, .features = {"FTNNo_Port_ETHType1__N"}, .comboLists = {"Ipv6Models"}},
                 {{"tabRS232", true}, {"tabNet", false}, {"tabV6", true}, {"tabWifi", true}}},
        RuleCase{"R33Ipv6NeedsTheEntryToo",
                 {.lists = {"Ipv6Models", "NoSerialPageModels"}},
                 {{"tabV6", false}, {"tabRS232", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rules R35 to R52. For the firmware check, enabling and showing are decided apart: with
// permission in mode one the button is enabled but hidden, in mode two it is both enabled and
// shown, and without permission it is neither. In R42To47WithoutThem the model keeps
// NfcRibbonModels and its entry SnPageModels, yet the ribbon length and TabSN are hidden, so those
// lists alone don't bring them up. R52 checks only the selected index: 0 with the feature, 1
// without.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, ControlRule,
    ::testing::Values(
        RuleCase{"R35SecondCommonTab",
                 {.lists = {"Page2Models"}},
                 {{"tabComSet2", true, {}, Q("{stbSS_tabComSet} 2/2")},
                  {"tabComSet", true, {}, Q("{stbSS_tabComSet} 1/2")}}},
        RuleCase{"R35OneCommonTab", {}, {{"tabComSet2", false}, {"tabComSet", true, {}, Q("{stbSS_tabComSet}")}}},
        RuleCase{"R37NoFirstCommonTab", {.lists = {"NoCommonPageModels", "Page2Models"}}, {{"tabComSet", false}}},
        RuleCase{"R36SecurityRowInModeOne",
                 {.lists = {"WifiSecretKeyModels"}, .mode = 1},
                 {{"lblSecretType", true}, {"btnDownloadSecret", true}}},
        RuleCase{"R36NoSecurityRowInModeTwo", {.lists = {"WifiSecretKeyModels"}}, {{"cmbSecretType", false}}},
        RuleCase{"R38InterfaceRowsInModeOne",
                 {.lists = {"EthDnsModels", "BtMultiConnModels"}, .mode = 1},
                 {{"lblPort", true}, {"txtdns4", true}, {"cmbBluetoothMultiCnnection", true}, {"lblWSwitch", false}}},
        RuleCase{"R38InterfaceRowsInModeTwo",
                 {.lists = {"EthDnsModels", "BtMultiConnModels"}},
                 {{"lblPort", false}, {"lblDNS", false}, {"lblBluetoothMultiCnnection", false}}},
        RuleCase{"R38SwitchRows",
                 {.features = {"FTNNo_wlan_key_require_1"},
                  .more = [](RuleInput& in) { in.wlanSwitch = in.ethSwitch = in.btSwitch = true; }},
                 {{"cmbWSwitch", true}, {"cmbNetSwitch", true}, {"cmbBtSwitch", true}, {"cmbWifiAP_PwdNeeded", true}}},
        RuleCase{"R38NoPortRowForTheCompactModels", {.lists = {"NoCommonPageModels"}, .mode = 1}, {{"txtport", false}}},
        RuleCase{"R40SimplePairing",
                 {.lists = {"BtSimplePairingModels"}},
                 {{"cmbBtSimplePairing", true, true},
                  {"txtSupport_BtSimplePairing", false, {}, Q("{Lang_All_00010024_11}")}}},
        RuleCase{"R40NoSimplePairing",
                 {},
                 {{"cmbBtSimplePairing", false, false, {}, -1},
                  {"txtSupport_BtSimplePairing", {}, {}, Q("{Lang_All_00010023_11}")}}},
        RuleCase{"R40SimplePairingRowsShownInDebugMode",
                 {.more = [](RuleInput& in) { in.debugMarker = true; }},
                 {{"lblBtSimplePairing", true}, {"txtSupport_BtSimplePairing", true}}},
        RuleCase{
            "R41TearOffHidden", {.features = {"FTNNo_TearOff_NotVisible"}}, {{"txtTearOff", false}, {"Label1", false}}},
        RuleCase{"R41OnlyTheHintHidden",
                 {.comboLists = {"TearOffHintHiddenModels"}},
                 {{"txtTearOff", true}, {"Label1", false}}},
        RuleCase{"R42To47FeaturePages",
                 {.lists = {"RfidTestModels", "NfcRibbonModels"},
                  .comboLists = {"IntelligentVarModels", "SnPageModels", "CodePageHiddenModels"},
                  .more = [](RuleInput& in) { in.factoryMode = true; }},
                 {{"tabIntelligentVar", true},
                  {"tabRfidTest", true},
                  {"tabOtherA", true},
                  {"TabSN", true},
                  {"cmbCodepage", false},
                  {"lblRibbonLength", true}}},
        RuleCase{"R42To47WithoutThem",
                 {.lists = {"NfcRibbonModels"}, .comboLists = {"SnPageModels"}},
                 {{"tabIntelligentVar", false},
                  {"tabRfidTest", false},
                  {"TabSN", false},
                  {"edtlbl_Codepage", true},
                  {"txtRibbonLength", false}}},
        RuleCase{"R44OtherPageHiddenByEntry", {.comboLists = {"OtherPageHiddenEntries"}}, {{"tabOtherA", false}}},
        RuleCase{"R44OtherPageHiddenByList", {.lists = {"GetTabOtherAHiddenModels"}}, {{"tabOtherA", false}}},
        RuleCase{"R49FirmwareCheckPermitted",
                 {.more = [](RuleInput& in) { in.firmwareCheckPermitted = true; }},
                 {{"btnChkPrtFwVer", true, true},
                  {"edtPFwLastOutVer", true},
                  {"txtSupport_PFwCurrVer", false, {}, Q("{Lang_All_00010024_11}")}}},
        RuleCase{"R49FirmwareCheckNotInModeOne",
                 {.mode = 1, .more = [](RuleInput& in) { in.firmwareCheckPermitted = true; }},
                 {{"btnChkPrtFwVer", false, true}, {"txtSupport_PFwCurrVer", {}, {}, Q("{Lang_All_00010023_11}")}}},
        RuleCase{"R49FirmwareCheckNotPermitted", {}, {{"btnChkPrtFwVer", false, false}, {"edtPFwLastOutVer", false}}},
        RuleCase{"R51SystemParameters", {}, {{"btnSysPara", false}}},
        // The feature decides the character set (the double-byte item is 0).
        RuleCase{"R52DoubleByteCharacterSet",
                 {.features = {"FTNNo_DownloadFonts_0_PrtTestTxtCi1"}},
                 {{"cmbCharSet", {}, {}, {}, 0}}},
        RuleCase{"R52Utf8CharacterSet", {}, {{"cmbCharSet", {}, {}, {}, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The model's defaults come last: they choose in the lists the rules filled.
TEST(ControlRules, CallTheirRoutinesInTheirOrder) {
  const ControlPlan plan = EvaluateControlRules(InputFor({.features = {"FTNNo_DownloadDFU_Ota"}})).plan;
  // The complete sequence is compared, so a routine that is added, dropped, repeated or moved
  // fails here. A new rule that calls a routine needs its place in this list, and DefaultSettings
  // has to remain at the end.
  EXPECT_EQ(plan.Calls(),
            (std::vector<Builder>{Builder::Page2Rows, Builder::LayoutTestButtons, Builder::ProtocolChange,
                                  Builder::RangeTips, Builder::PrintSpeedList, Builder::FontMemoryItem,
                                  Builder::FirmwareSelectLabel, Builder::SecretTypeClick,
                                  Builder::IntelligentVarLanguage, Builder::ShowOtherAPage,
                                  Builder::UpdateFileTypeControls, Builder::ArrangeToolButtons,
                                  Builder::DefaultSettings}));
}

// A language change applies the model again: the user's unsaved edits are not
// overwritten by the per-model defaults.
TEST(ControlRules, ALanguageChangeLoadsNoDefaults) {
  // The flag is the only fact given, so any difference from the plain model at the end of this
  // test comes from it.
  Facts f{.more = [](RuleInput& in) { in.languageReapply = true; }};
  // The whole result is kept because the decision shows in two places, the loadDefaults seam and
  // the plan's calls, and the two must agree.
  const RuleResult r = EvaluateControlRules(InputFor(f));
  EXPECT_FALSE(r.seams.loadDefaults);
  // Guards the second way in: even with the seam off, a DefaultSettings call left in the plan
  // would ask for the defaults.
  for (Builder b : r.plan.Calls()) EXPECT_NE(b, Builder::DefaultSettings);
  // The counter-check: the same model without the flag does load its defaults, so the first
  // expectation can't pass merely because the seam is off for everyone.
  EXPECT_TRUE(EvaluateControlRules(InputFor({})).seams.loadDefaults);
}

// Both modes have a default that the lists then change. Mode two offers both kinds unless
// ScreenPictureOnlyModels removes the second; mode one offers only the first unless a list adds
// more.
TEST(ControlRules, ScreenPictureKindsByProtocol) {
  // Takes the facts by value so that a call can build them in place from braces.
  const auto kinds = [](Facts f) { return EvaluateControlRules(InputFor(f)).plan.FinalOf("ComboBox1").items; };
  const QString one = Q("{FormScreen_pct1}"), two = Q("{FormScreen_pct2}");
  EXPECT_EQ(kinds({}), QStringList({one, two}));
  EXPECT_EQ(kinds({.lists = {"ScreenPictureOnlyModels"}}), QStringList({one}));
  // The third item is joined from a looked-up word and the fixed text RFID, so only its first part
  // stands in brackets. The order counts as well, since string lists are compared item by item.
  EXPECT_EQ(kinds({.lists = {"ScreenRfidModels"}, .mode = 1}), QStringList({one, two, Q("{msgDL}RFID")}));
  EXPECT_EQ(kinds({.lists = {"ScreenPicture2Models"}, .mode = 1}), QStringList({one, two}));
  EXPECT_EQ(kinds({.mode = 1}), QStringList({one}));
}

TEST(ControlRules, FontMemoriesByFeature) {
  const auto items = [](Facts f) { return EvaluateControlRules(InputFor(f)).plan.FinalOf("cmbFontID").items; };
  // Without the feature both memories are offered, the first of them at index 0.
  EXPECT_EQ(items({}), QStringList({Q("{cmbLakeBoart1}"), Q("{cmbLakeBoart2}")}));
  // The feature removes the first item, which moves {cmbLakeBoart2} from index 1 to index 0. An
  // index in this combo therefore doesn't name the same memory for all models.
  EXPECT_EQ(items({.features = {"FTNNo_DownloadFonts_0_RE1"}}), QStringList({Q("{cmbLakeBoart2}")}));
}

TEST(ControlRules, CodePageAccessFollowsTheEntry) {
  // The list is given through comboLists because the selector entry decides here, not the model's
  // own lists.
  EXPECT_FALSE(EvaluateControlRules(InputFor({.comboLists = {"CodePageNoAccessModels"}})).seams.codePageReadable);
  const RuleSeams seams = EvaluateControlRules(InputFor({})).seams;
  // A model whose entry isn't in that list keeps both reading and writing; if either is lost, this
  // fails.
  EXPECT_TRUE(seams.codePageReadable && seams.codePageWritable);
}

// The files panel: every branch sets every group, so none stays as an earlier model left it.
struct FileCase {
  // Used as the test's name, under the same rules as RuleCase's name.
  const char* name;
  Facts facts;
  // The captions in the order they are shown; selected below is an index into this list.
  QStringList kinds;
  int selected;
  // No defaults here: a case has to state all four. choosable is for the kind combo itself, the
  // other three stand for the button groups of their file kinds.
  bool choosable, images, templates, autoTemplates;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FilesPanel : public ::testing::TestWithParam<FileCase> {};

// Compares the panel's complete state, so unlike the Want checks nothing is skipped when a case
// differs only in one flag.
TEST_P(FilesPanel, OffersTheModelsFileKinds) {
  const FileCase& c = GetParam();
  // The panel's plan is made directly and not through the full rule set, so the other rules can't
  // affect these cases.
  const ControlPlan plan = FileTypePlan(InputFor(c.facts));
  const ControlSetting kinds = plan.FinalOf("cmbFileType");
  EXPECT_EQ(kinds.items, c.kinds);
  EXPECT_EQ(kinds.selection, c.selected);
  // False when the kind is fixed for the model: the combo still lists its items, but the user
  // can't change the selected one.
  EXPECT_EQ(kinds.enabled, c.choosable);
  // One button is checked for each group: this one for images, the next two for templates and
  // automatic templates.
  EXPECT_EQ(plan.FinalOf("btnDelAllImage").enabled, c.images);
  EXPECT_EQ(plan.FinalOf("btnGetAllTmp").enabled, c.templates);
  EXPECT_EQ(plan.FinalOf("btnSwitchAutoform").enabled, c.autoTemplates);
  // The path box must end empty in all branches, so that a file picked for an earlier model isn't
  // carried over to a different set of kinds.
  EXPECT_EQ(plan.FinalOf("txtFilePath").caption, QString());
  // The plan asks for the control update and for no other routine. The update depends on the
  // selected kind, which the plan sets itself.
  EXPECT_EQ(plan.Calls(), std::vector<Builder>{Builder::UpdateFileTypeControls});
}

// The curly brackets show that these captions come from the rules' own text lookup and not from a
// value list.
const QString kImage = Q("{cmbFileType_1}"), kTemplate = Q("{cmbFileType_2}"), kAuto = Q("{cmbFileType_3}");

// NoCommonPageModels alone locks the combo on index 1, the template, although the image kind is
// still listed, and turns the image buttons off. Together with KeyProtocolModelsA the same list
// leaves the combo open at index 0 with images on, and only automatic templates are missing. The
// combination must therefore be recognised before the single list is acted on.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilesPanel,
    ::testing::Values(
        FileCase{"AllThreeKinds", {}, {kImage, kTemplate, kAuto}, 0, true, true, true, true},
        FileCase{"NoAutoTemplatesByFeature", {.features = {"FTNNo_Tmp_AutoTmp_SupportStyle__02_IsN"}},
                 {kImage, kTemplate}, 0, true, true, true, false},
        FileCase{"NoAutoTemplatesForTheThreeModels", {.lists = {"KeyProtocolModelsA", "NoCommonPageModels"}},
                 {kImage, kTemplate}, 0, true, true, true, false},
        FileCase{"CompactModelTemplatesOnly", {.lists = {"NoCommonPageModels"}}, {kImage, kTemplate}, 1, false, false,
                 true, false},
        FileCase{"ImagesOnly", {.lists = {"ImageOnlyFileModels"}}, {kImage}, 0, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The combos the rules fill from the model's value lists: which list, for which
// models, and nothing for the models a rule does not fill them for.
using BuildList = void (*)(const valuelists::ValueListContext&, valuelists::ValueList*);

// A case comes in one of three forms: fixed captions in items, a builder in from, or neither. The
// last form expects an empty combo, which is how the "Otherwise" cases show that a rule leaves
// other models without a list.
struct ListCase {
  const char* name;
  Facts facts;
  // The combo to inspect; the rules run in full and the rest of the plan is ignored.
  const char* combo;
  QStringList items = {};          // expected when no list is named
  BuildList from = nullptr;        // expected: the captions this builder gives the model
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListRule : public ::testing::TestWithParam<ListCase> {};

// Where a builder is named, the expected captions are computed by calling it for the same model,
// so these cases check which list the rule picks and not what the list contains.
TEST_P(ListRule, LoadsTheModelsList) {
  const ListCase& c = GetParam();
  // Kept in a variable because its value-list context is used twice, by the rules and by the
  // expected builder below. Two separately made inputs could come to differ in model or mode.
  const RuleInput in = InputFor(c.facts);
  const ControlSetting s = EvaluateControlRules(in).plan.FinalOf(QLatin1String(c.combo));
  QStringList want = c.items;
  // A named builder takes precedence: its captions replace whatever items holds.
  if (c.from != nullptr) {
    valuelists::ValueList list;
    c.from(in.lists, &list);
    want = valuelists::ListCaptions(list);
    // Stops the case when the builder has nothing for this model. Otherwise an empty expectation
    // would match a combo the rule never filled, and the case would pass without proving anything.
    ASSERT_FALSE(want.isEmpty());
  }
  EXPECT_EQ(s.items, want);
  // Filling a combo doesn't choose in it. The combos in this table must end without a selection;
  // cmbProtocol, which does get one, has its own test.
  EXPECT_EQ(s.selection, -1);
}

// Fixed words and built lists can serve the same combo: cbbParity gets None, Odd, Even in mode
// two, but the list of BuildParityList in mode one or for KeyProtocolModelsA. For cmbFlowControl
// the place of NONE changes as well: the feature puts it last in mode two, while
// FlowControlNoneModels puts it first in mode one and has no effect in mode two. An index taken
// from one form is therefore wrong for another.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListRule,
    ::testing::Values(
        ListCase{"ReprintByText", {}, "cmbReprintAfterError", {Q("[_Open]"), Q("[_Close]")}},
        ListCase{"ParityWordsForText", {}, "cbbParity", {Q("None"), Q("Odd"), Q("Even")}},
        ListCase{"ParityListInModeOne", {.mode = 1}, "cbbParity", {}, &valuelists::BuildParityList},
        ListCase{
            "ParityListForKeyModels", {.lists = {"KeyProtocolModelsA"}}, "cbbParity", {}, &valuelists::BuildParityList},
        ListCase{"Ribbon", {}, "cmbRibbon", {}, &valuelists::BuildRibbonList},
        ListCase{"CutterRetreat", {}, "cmbCutterRetreat", {}, &valuelists::BuildCutterRetreatList},
        ListCase{"LabelSwitch", {}, "cmbLabelSwitch", {}, &valuelists::BuildLabelSwitchList},
        ListCase{
            "FlowWordsForText", {.lists = {"FlowControlNoneModels"}}, "cmbFlowControl", {Q("RTS/CTS"), Q("XON/XOFF")}},
        ListCase{"FlowWordsWithNone",
                 {.features = {"FTNNo_FlowControl_ValuesType1"}},
                 "cmbFlowControl",
                 {Q("RTS/CTS"), Q("XON/XOFF"), Q("NONE")}},
        ListCase{"FlowListInModeOne",
                 {.lists = {"FlowControlNoneModels"}, .mode = 1},
                 "cmbFlowControl",
                 {Q("NONE"), Q("RTS/CTS"), Q("XON/XOFF")}},
        ListCase{"StopBitsForText", {}, "cbbStopBits", {Q("1"), Q("2")}},
        ListCase{"StopBitsInModeOne", {.mode = 1}, "cbbStopBits", {}, &valuelists::BuildStopBitsList},
        ListCase{"PrintModeForCompact",
                 {.lists = {"NoCommonPageModels"}},
                 "cmbPrintMode",
                 {},
                 &valuelists::BuildPrintMethodList},
        ListCase{"NoPrintModeOtherwise", {}, "cmbPrintMode"},
        ListCase{"RibandForCompact", {.lists = {"NoCommonPageModels"}}, "cmbRiband", {}, &valuelists::BuildRibandList},
        ListCase{"NoRibandOtherwise", {}, "cmbRiband"},
        ListCase{"DetectionForCompact",
                 {.lists = {"NoCommonPageModels"}},
                 "cmbDetectionSwitch",
                 {},
                 &valuelists::BuildDetectionSwitchList},
        ListCase{"NoDetectionOtherwise", {}, "cmbDetectionSwitch"},
        ListCase{"PositioningByKey",
                 {.lists = {"PositioningKeyModels"}, .mode = 1},
                 "cmbPositioningMode",
                 {},
                 &valuelists::BuildPositioningModeList},
        ListCase{"NoPositioningKeyListByText", {.lists = {"PositioningKeyModels"}}, "cmbPositioningMode"},
        ListCase{"PositioningAnyMode",
                 {.lists = {"PositioningModels"}},
                 "cmbPositioningMode",
                 {},
                 &valuelists::BuildPositioningModeList},
        ListCase{"RotationByText",
                 {.lists = {"DemoStarModels", "RotationLetterCodeModels"}},
                 "cmbRotation",
                 {},
                 &valuelists::BuildRotationList},
        ListCase{"RotationByKey",
                 {.lists = {"RotationKeyModels", "RotationQuarterTurnModels"}, .mode = 1},
                 "cmbRotation",
                 {},
                 &valuelists::BuildRotationList},
        ListCase{"NoRotationOtherwise", {}, "cmbRotation"},
        ListCase{"ConnectType",
                 {.lists = {"ConnectTypeModels"}, .mode = 1},
                 "cmbConnectType",
                 {},
                 &valuelists::BuildConnectTypeList},
        ListCase{"NoConnectTypeOtherwise", {}, "cmbConnectType"},
        ListCase{"RepeatLastLabel", {}, "cmblRepeatLastLabel", {}, &valuelists::BuildRepeatLastLabelList},
        ListCase{"CustomerCodesByName",
                 {.more =
                      [](RuleInput& in) {
                        // Entries have the form code=name, and the combo shows the name alone:
                        // "A1=Alpha" gives Alpha. The first code is four NUL characters, made with
                        // the counting constructor because a C string literal would end at the
                        // first of them. It proves that the name is still found after such a code.
                        in.customerCodes = {QString(4, QChar(0)) + "=None", "A1=Alpha"};
                      }},
                 "cmbCustomerCode",
                 {Q("None"), Q("Alpha")}},
        ListCase{"NoCustomerCodesWithoutTheirFile", {}, "cmbCustomerCode"},
        ListCase{"SensorGearWithItsRow",
                 {.lists = {"SensorGearModels"}},
                 "cmb_sensor_gear",
                 {},
                 &valuelists::BuildSensorGearList},
        ListCase{"NoSensorGearOtherwise", {}, "cmb_sensor_gear"},
        ListCase{"MultiConnectionInModeOne",
                 {.lists = {"BtMultiConnModels"}, .mode = 1},
                 "cmbBluetoothMultiCnnection",
                 {Q("{FormRTC_btnClose}"), Q("{Lang_Word_Open}")}},
        ListCase{"NoMultiConnectionByText", {.lists = {"BtMultiConnModels"}}, "cmbBluetoothMultiCnnection"},
        ListCase{"SimplePairing",
                 {.features = {"FTNNo_BtSimplePairing_SupportStyle__01_IsY"}},
                 "cmbBtSimplePairing",
                 {},
                 &valuelists::BuildBtSimplePairingList},
        ListCase{"MileageSwitch", {}, "cmbMilleageSwitch", {}, &valuelists::BuildMileageSwitchList},
        ListCase{"MediaPowerUp", {}, "cmbZMediaPowerUp", {}, &valuelists::BuildZMediaPowerUpList},
        ListCase{"HeadClose", {}, "cmbZHeadClose", {}, &valuelists::BuildZHeadCloseList},
        ListCase{"Dhcp", {}, "cmbDHCP", {}, &valuelists::BuildDhcpList}),
    [](const auto& info) { return std::string(info.param.name); });

// The about panel by edition: the company line or the edition's contact text,
// the about and help buttons, the company group and the logo's geometry.
struct AboutCase {
  // Serves both as the key for the edition table and as the test's name, so it must match a row
  // there exactly.
  const char* edition;
  const char* contact;  // nullptr: the company line
  // The defaults describe an edition that shows everything, so a row needs to go on only as far as
  // its last difference.
  bool buttons = true, group = true, logo = true;
  // Here nullopt is itself an expectation, unlike in Want: the plan must leave that value unset.
  // Only the width has a default, 210, and it is expected even for the edition whose logo is
  // hidden.
  std::optional<int> left = std::nullopt, top = std::nullopt, width = 210, height = std::nullopt;
};

void PrintTo(const AboutCase& c, std::ostream* os) { *os << c.edition; }

class AboutPanel : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutPanel, FollowsTheEdition) {
  const AboutCase& c = GetParam();
  // The panel data is read from the real edition table, so a change to a row there has to be
  // matched in the cases below.
  const program::EditionRow* row = program::FindEditionRow(c.edition);
  // An ASSERT, because the row is dereferenced next; a misspelt edition name ends the case here
  // instead of crashing the run.
  ASSERT_NE(row, nullptr);
  // The hook captures the row pointer and runs inside InputFor, so the edition's panel data is in
  // the input before the rules are evaluated.
  const ControlPlan plan =
      EvaluateControlRules(InputFor({.more = [row](RuleInput& in) { in.about = row->behaviour.about; }})).plan;
  const ControlSetting company = plan.FinalOf(QStringLiteral("lblCI"));
  if (c.contact == nullptr) {
    // The company line carries eight leading spaces in front of the looked-up text, and they are
    // part of the comparison.
    EXPECT_EQ(company.caption, QStringLiteral("        {lblCI}"));
    // The company line sets no font size; only the contact text asks for one, as the other branch
    // checks.
    EXPECT_EQ(company.fontSize, std::nullopt);
  } else {
    EXPECT_EQ(company.caption, QString::fromUtf8(c.contact));
    EXPECT_EQ(company.fontSize, 12);
  }
  // The about and help buttons share one expected flag, since in these editions they are shown or
  // hidden together.
  EXPECT_EQ(plan.FinalOf(QStringLiteral("btnAbout")).visible, c.buttons);
  EXPECT_EQ(plan.FinalOf(QStringLiteral("btnHelp")).visible, c.buttons);
  EXPECT_EQ(plan.FinalOf(QStringLiteral("gpbCI")).visible, c.group);
  const ControlSetting logo = plan.FinalOf(QStringLiteral("Image1"));
  EXPECT_EQ(logo.visible, c.logo);
  // The four geometry values are compared separately, because an edition may set just some of
  // them, such as a width and a height without a position.
  EXPECT_EQ(logo.left, c.left);
  EXPECT_EQ(logo.top, c.top);
  EXPECT_EQ(logo.width, c.width);
  EXPECT_EQ(logo.height, c.height);
}

// Reading a row to its end: 20, 40, 360, 70 are left, top, width and height. A row with 0, 0, 403,
// 376 does set a position, the top left corner, whereas two nullopt values leave the logo where
// the layout has it. A row that stops after 361 changes the width and expects the height to be
// left unset.
INSTANTIATE_TEST_SUITE_P(
    Editions, AboutPanel,
    ::testing::Values(
        AboutCase{"Norvo_Norvo", nullptr}, AboutCase{"Norvo_ASVEL", nullptr}, AboutCase{"Norvo_Quorra", nullptr},
        AboutCase{"Norvo_Havlen", "Havlen service line: 000-0000-0000"},
        AboutCase{"Norvo_Brisel", "Brisel service line: 000-0000-0001", false, true, true, 20, 40, 360, 70},
        AboutCase{"Norvo_Jorvane", nullptr, false, true, true, std::nullopt, std::nullopt, 361, 260},
        AboutCase{"Norvo_Qorv", nullptr, false, true, true, 40, 10, 340, 230},
        AboutCase{"Norvo_Folmane", nullptr, false, true, true, 30, 10, 340, 100},
        AboutCase{"Norvo_Yaru", nullptr, false, false},
        AboutCase{"Norvo_Wendal", nullptr, false, true, true, 0, 0, 403, 376},
        AboutCase{"Norvo_Tamvaro", nullptr, false, true, true, std::nullopt, std::nullopt, 361, 172},
        AboutCase{"Norvo_Cludo", nullptr, false, true, true, std::nullopt, std::nullopt, 360, 360},
        AboutCase{"Norvo_Tessik", nullptr, false, true, true, std::nullopt, std::nullopt, 361},
        AboutCase{"Norvo_Nemrak", nullptr, false, true, true, 30, 10, 340, 130},
        AboutCase{"Norvo_NemrakS", nullptr, false, true, true, 30, 10, 340, 130},
        AboutCase{"Norvo_Marvent", nullptr, false, false, false},
        AboutCase{"Norvo_Darvik", nullptr, false, true, true, std::nullopt, std::nullopt, 361, 172},
        AboutCase{"Norvo_DarvikS", nullptr, false, true, true, std::nullopt, std::nullopt, 361, 172},
        AboutCase{"Norvo_WEMBO", nullptr, false, true, true, 30, 20, 340, 120},
        AboutCase{"Norvo_Belvost", nullptr, false, true, true, std::nullopt, std::nullopt, 360, 100},
        AboutCase{"Norvo_Zinto", nullptr, false, true, true, 50, 100, 300, 120},
        AboutCase{"Norvo_Oskven", nullptr, false, true, true, std::nullopt, std::nullopt, 361}),
    [](const auto& info) { return std::string(info.param.edition); });

// The company group moves to 40 for the listed models only. For others the plan must hold no value
// at all, which is different from setting the normal position again.
TEST(ControlRules, CompanyGroupTopForItsModels) {
  EXPECT_EQ(
      EvaluateControlRules(InputFor({.lists = {"AboutGroupTopModels"}})).plan.FinalOf(QStringLiteral("gpbCI")).top, 40);
  EXPECT_EQ(EvaluateControlRules(InputFor({})).plan.FinalOf(QStringLiteral("gpbCI")).top, std::nullopt);
}

// The command language shows its first item and its handler then runs, after
// the items are in.
TEST(ControlRules, ProtocolShowsItsFirstLanguageThenItsHandlerRuns) {
  // Shared by the rules and by the list builder below, so that both work from the same model and
  // mode.
  const RuleInput in = InputFor({});
  const ControlPlan plan = EvaluateControlRules(in).plan;
  valuelists::ValueList ppl;
  valuelists::BuildPplList(in.lists, &ppl);
  const ControlSetting s = plan.FinalOf(QStringLiteral("cmbProtocol"));
  EXPECT_EQ(s.items, valuelists::ListCaptions(ppl));
  // Unlike the combos in the ListRule table, this one is given its first item by the rules,
  // because the handler checked below works on a chosen language.
  EXPECT_EQ(s.selection, 0);
  // The final state of a control no longer shows when it was set, so the order is checked on the
  // recorded steps. The reference stays valid because plan is a named local.
  const auto& steps = plan.Steps();
  // Finds the first step that touches the combo. No separate check for "not found" is needed: the
  // search would then return end(), which isn't before the handler, and the last comparison would
  // fail.
  const auto items = std::find_if(steps.begin(), steps.end(),
                                  [](const ControlStep& st) { return st.control == QLatin1String("cmbProtocol"); });
  // Finds the first ProtocolChange call; an earlier one, before the combo has its items, would be
  // found here and fail the comparison.
  const auto handler = std::find_if(steps.begin(), steps.end(),
                                    [](const ControlStep& st) { return st.call == Builder::ProtocolChange; });
  // Must be an ASSERT: with no handler call the iterator would be end(), and any combo step comes
  // before end(), so the order check would pass wrongly.
  ASSERT_NE(handler, steps.end());
  EXPECT_LT(items, handler);
}

// The reprint list is the model apply's own step, before the first rule.
TEST(ControlRules, ReprintListLoadedBeforeEveryRule) {
  const ControlPlan plan = EvaluateControlRules(InputFor({.mode = 1})).plan;
  // front() on an empty sequence is undefined, so the test has to stop here if there are no steps.
  ASSERT_FALSE(plan.Steps().empty());
  // Only the name of the first step's control is checked; what the list contains in mode two is
  // covered by the ReprintByText case.
  EXPECT_EQ(plan.Steps().front().control, QStringLiteral("cmbReprintAfterError"));
}

}  // namespace
