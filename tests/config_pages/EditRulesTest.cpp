// The edits' key filters and the ranges their numbers are pulled back into.
#include "ConfigWorld.h"
#include "config_pages/EditRules.h"

namespace {

using namespace catalog;

using config::KeyFilter;

// These tests check the two rules that guard the pages' edits: which characters an edit accepts
// while typing, and what its text becomes when the number is checked. Both rules are looked up by
// the edit's name and can depend on the model, the key filter through its interfaces and the range
// through its profile and protocol mode. The tests call the rule functions directly with profiles
// from the catalogue, so no simulated printer is started.
class EditRulesTest : public ConfigWorld {
 protected:
  // Every profile looked up below comes from this catalogue, so it has to be loaded before a test
  // body runs.
  void SetUp() override { LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini")); }
};

// The two strings are taken character by character: each one in accepted must pass the filter,
// each one in refused must not.
struct KeyCase {
  const char* edit;
  KeyFilter filter;
  const char* accepted;
  const char* refused;
};

class KeyFilters : public EditRulesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilters, LetThroughOnlyTheirCharacters) {
  const KeyCase& c = GetParam();
  const KeyFilter filter = config::KeyFilterFor(QString::fromLatin1(c.edit));
  EXPECT_EQ(filter, c.filter);
  // The Bluetooth name filter depends on the model's interfaces; this model is one for which it
  // refuses characters, unlike the model of the next test.
  const catalog::ProfilePtr model = catalog::ProfileOfModel(QStringLiteral("Ostra O3"));
  // A failure prints the character's code, since several of those tested, such as backspace, are
  // not visible.
  for (QChar ch : QString::fromLatin1(c.accepted))
    EXPECT_TRUE(config::KeyAccepted(filter, ch, model->Interfaces())) << int(ch.unicode());
  for (QChar ch : QString::fromLatin1(c.refused))
    EXPECT_FALSE(config::KeyAccepted(filter, ch, model->Interfaces())) << int(ch.unicode());
}

// The number filters let backspace, return and delete through, and only NumberMinus adds the minus
// sign. Import takes letters, digits and backspace but refuses return and delete.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFilters,
    ::testing::Values(KeyCase{"txtDensity", KeyFilter::Number, "09\b\r\x7f", "-aA ."},
                      KeyCase{"txtport", KeyFilter::Number, "5\r", "-x"},
                      KeyCase{"txtTearOff", KeyFilter::NumberMinus, "-09\b\r\x7f", "+a."},
                      KeyCase{"txt2VerticalOffset", KeyFilter::NumberMinus, "-1", "e"},
                      KeyCase{"txtMaxiMumLen", KeyFilter::Import, "09azAZ\b", "-\r .\x7f"},
                      KeyCase{"txtSN", KeyFilter::Import, "A1", "_"},
                      KeyCase{"txtBTName", KeyFilter::BtName, "a -_\\'", "\";[]"},
                      KeyCase{"txtComment", KeyFilter::None, "\";-x", ""}));

// The same four characters are refused for Ostra O3 in the table above.
TEST_F(EditRulesTest, BluetoothNamesAreFreeForOtherModels) {
  const catalog::ProfilePtr model = catalog::ProfileOfModel(QStringLiteral("Arvel A2"));
  for (QChar ch : QStringLiteral("\";[]")) EXPECT_TRUE(config::KeyAccepted(KeyFilter::BtName, ch, model->Interfaces()));
}

// One typed text and the text left after the check. A number pulled into its range is no error;
// error is true only where the text cannot be converted.
struct ClampCase {
  const char* name;
  const char* edit;
  const char* model;
  int mode;
  const char* typed;
  const char* after;
  bool error;
};

class ClampRules : public EditRulesTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampRules, PullTheNumberIntoItsRange) {
  const ClampCase& c = GetParam();
  config::ClampContext context;
  context.profile = catalog::ProfileOfModel(QString::fromLatin1(c.model));
  context.protocolMode = c.mode;
  context.densityMin = 0;
  // The density limits come from the context and not from the edit's name, so 20 is pulled back to
  // 15.
  context.densityMax = 15;
  const config::CheckedValue v =
      config::CheckValueText(QString::fromLatin1(c.edit), QString::fromLatin1(c.typed), context);
  EXPECT_EQ(v.text, QString::fromLatin1(c.after));
  EXPECT_EQ(!v.error.isEmpty(), c.error);
}

// An empty port becomes 0 and stays there, while a typed 0 is pulled up to 1. The model and the
// mode pick the tear-off range: 450 on Pexa P6 becomes 400 in mode 1 but 120 in mode 2. A number
// inside its range keeps its typed form, so 007 is not shortened. Edits that take decimals compare
// them exactly, so 49.9 becomes 50 and 150.5 becomes 150, whereas 80.5 as a port is an error and
// stays as typed. Edits without a range only turn empty text into 0, and txtSN is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampRules,
    ::testing::Values(ClampCase{"EmptyPortBecomesZero", "txtport", "Arvel A2", 2, "", "0", false},
                      ClampCase{"PortAboveRange", "txtport", "Arvel A2", 2, "70000", "65535", false},
                      ClampCase{"PortBelowRange", "txtport", "Arvel A2", 2, "0", "1", false},
                      ClampCase{"DensityFollowsTheModelObject", "txtDensity", "Arvel A2", 2, "20", "15", false},
                      ClampCase{"TearOff500", "txtTearOff", "Brenno B4-203", 1, "700", "500", false},
                      ClampCase{"TearOff500Low", "txtTearOff", "Brenno B4-203", 1, "-90", "-80", false},
                      ClampCase{"TearOffDefault", "txtTearOff", "Arvel A4", 2, "700", "120", false},
                      ClampCase{"TearOff60", "txtTearOff", "Arvel A2", 2, "-61", "-60", false},
                      ClampCase{"TearOff400InMode1", "txtTearOff", "Pexa P6", 1, "450", "400", false},
                      ClampCase{"TearOff400ModelInMode2", "txtTearOff", "Pexa P6", 2, "450", "120", false},
                      ClampCase{"TearOffNoClamp", "txtTearOff", "Ostra O2", 2, "9999", "9999", false},
                      ClampCase{"InsideIsLeftAsTyped", "txtTearOff", "Arvel A4", 2, "007", "007", false},
                      ClampCase{"Offset832", "txt2HorizontalOffset", "Morvik MV-4", 2, "-1000", "-832", false},
                      ClampCase{"Offset832Vertical", "txt2VerticalOffset", "Morvik MV-4", 2, "-1000", "-90", false},
                      ClampCase{"OffsetDefault", "txt2HorizontalOffset", "Arvel A4", 2, "-1000", "-30", false},
                      ClampCase{"Offset15BOfTheTwin", "txt2HorizontalOffset", "Ketra K1", 2, "95", "15", false},
                      ClampCase{"Offset15A", "txt2VerticalOffset", "Gorran M3", 2, "16", "15", false},
                      ClampCase{"Offset50", "txt2HorizontalOffset", "Ulmen U1", 2, "51", "50", false},
                      ClampCase{"Offset15B", "txt2HorizontalOffset", "Ketra K2", 2, "-16", "-15", false},
                      ClampCase{"Offset80", "txt2VerticalOffset", "Pexa P4", 2, "81", "80", false},
                      ClampCase{"HeatTimeDecimalAbove", "txt2HeatTime", "Arvel A2", 2, "150.5", "150", false},
                      ClampCase{"HeatTimeDecimalBelow", "txt2HeatTime", "Arvel A2", 2, "49.9", "50", false},
                      ClampCase{"PrintHeightDecimal", "txt2PrintHeight", "Arvel A2", 2, "165.1", "165", false},
                      ClampCase{"LabelTop", "txtZLabelTop", "Arvel A2", 2, "-121", "-120", false},
                      ClampCase{"LeftPosition", "txtZLeftPosition", "Arvel A2", 2, "10000", "9999", false},
                      ClampCase{"SecondDensity", "txtl2Density", "Arvel A2", 2, "0", "1", false},
                      ClampCase{"DetectNumber", "txtDetectNumber", "Arvel A2", 2, "11", "10", false},
                      ClampCase{"BuzzerVolume", "txt2BuzzerVolume", "Arvel A2", 2, "4", "3", false},
                      ClampCase{"QrOffset", "txtQRCodeYOffset", "Arvel A2", 2, "40000", "32767", false},
                      ClampCase{"BlackMarkDepth", "txtBlackMarkDetectDepth", "Arvel A2", 2, "-40000", "-32768", false},
                      ClampCase{"LabelDepth", "txtLabelDetectDepth", "Arvel A2", 2, "-40000", "-32768", false},
                      ClampCase{"NoRuleEditOnlyLosesEmptiness", "txt2PaperHeight", "Arvel A2", 2, "", "0", false},
                      ClampCase{"NoRuleEditKeepsANumber", "txt2PaperHeight", "Arvel A2", 2, "99999", "99999", false},
                      ClampCase{"MinusAloneIsAConversionError", "txtTearOff", "Arvel A2", 2, "-", "-", true},
                      ClampCase{"WholeNumberEditRefusesDecimals", "txtport", "Arvel A2", 2, "80.5", "80.5", true},
                      ClampCase{"OtherEditsAreNotTouched", "txtSN", "Arvel A2", 2, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
