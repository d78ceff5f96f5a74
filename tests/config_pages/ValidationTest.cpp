// The checks before the write-all: each failure with its text, in order, and
// the passwords trimmed on the way.
#include <QRegularExpression>

#include "ConfigWorld.h"
#include "config_pages/LangTexts.h"
#include "config_pages/Validation.h"

namespace {

// A test selects a model, fills input and calls Check, which returns the error text, or an empty
// one when all checks pass. Run gives the full result for tests that need the passwords too.
// GoogleTest builds a new fixture for each test, but within a test input keeps its values from one
// check to the next.
class ValidationTest : public ConfigWorld {
 protected:
  void SetUp() override { Start(QStringLiteral("Arvel A2")); }
  // Checked for the model selected last.
  config::ValidationResult Run() {
    // Taken anew on each run, so a test may select another model between two checks and keep the
    // rest of the input.
    input.profile = Profile();
    return config::CheckCommonPageValues(input);
  }
  QString Check() { return Run().error; }
  static QString Lang(const char* key) { return config::LangText(QString::fromLatin1(key)); }

  config::ValidationInput input;
};

struct Failure {
  const char* name;
  const char* model;
  std::function<void(config::ValidationInput&)> set;
  // A function and not a text, because the table is built when the tests are registered, before
  // SetUp has run. The language text is looked up only when the test body calls it.
  std::function<QString()> expected;
};

class ValidationFailures : public ValidationTest, public ::testing::WithParamInterface<Failure> {};

// A text with a placeholder left unfilled ("%s", "%d", "{0}").
bool HasPlaceholder(const QString& text) {
  // Finds "%s" and "%d" as well as "{0}" and the bracketed form "{[0]}". Being static, the pattern
  // is compiled once for all rows.
  static const QRegularExpression placeholder(QStringLiteral("%[sd]|\\{\\[?\\d+\\]?\\}"));
  return text.contains(placeholder);
}

TEST_P(ValidationFailures, StopWithTheirText) {
  SelectModel(QString::fromLatin1(GetParam().model));
  // A valid density comes first so that rows about later checks are not stopped by the density
  // check. The row's own function runs afterwards and may replace it.
  input.density = QStringLiteral("10");
  GetParam().set(input);
  const QString text = Check();
  EXPECT_EQ(text, GetParam().expected());
  // Two empty texts would compare equal, so a language key without a text could pass the line
  // above; this line rules that out.
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(HasPlaceholder(text)) << text.toStdString();
}

// Wraps a key in a function that looks it up later. Only the pointer is captured, which holds
// because the keys passed are string literals and live as long as the program.
const auto kText = [](const char* key) { return [key] { return config::LangText(QString::fromLatin1(key)); }; };

// Each row sets just enough to reach one check and fail it. The bad maximum length is a digit 1
// followed by the letter O. Limits are tested close by: a Wi-Fi password of 7 characters against a
// minimum of 8, and one of 21 against a maximum of 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationFailures,
    ::testing::Values(
        Failure{"MaxLengthNotANumber", "Cassum C7", [](auto& in) { in.maxLength = QStringLiteral("1O"); },
                kText("Lang_MaxiMumLen_IsNotNum")},
        Failure{"DensityNotANumber", "Arvel A2", [](auto& in) { in.density = QStringLiteral("x"); },
                [] { return QStringLiteral("The print density must be a whole number from 0 to 30."); }},
        Failure{"DensityEmpty", "Arvel A2",
                [](auto& in) {
                  // Lowered from the 30 seen in the row above, to show that the text names the
                  // current maximum. An empty density is refused with the same text as one that is
                  // not a number.
                  in.densityMax = 15;
                  in.density = QString();
                },
                [] { return QStringLiteral("The print density must be a whole number from 0 to 15."); }},
        Failure{"DensityOutOfRange", "Arvel A2",
                [](auto& in) {
                  in.densityMax = 15;
                  // The expected text is the range error and not the one about whole numbers, so
                  // the spaces around 16 are accepted and only 16 > 15 fails.
                  in.density = QStringLiteral(" 16 ");
                },
                [] {
                  return config::LangFormat(QStringLiteral("Lang_Density_Range"), {"0", "15"});
                }},
        Failure{"GapNeedsTransmissive", "Ulmen U1-L",
                [](auto& in) {
                  // The paper sensor index equals gapIndex, so gap paper is chosen. That calls for
                  // sensor 1, the transmissive one, but 2 is selected.
                  in.gapIndex = 2;
                  in.paperSensorIndex = 2;
                  in.transmissiveIndex = 1;
                  in.sensorSelectIndex = 2;
                },
                kText("Lang_PaperGap_SensorSTransmissive")},
        Failure{"OtherPaperNeedsReflective", "Ulmen U1-L",
                [](auto& in) {
                  // The opposite case: paper 0 is not the gap index 2, so the reflective sensor 2
                  // is required, and 1 is selected.
                  in.gapIndex = 2;
                  in.paperSensorIndex = 0;
                  in.reflectiveIndex = 2;
                  in.sensorSelectIndex = 1;
                },
                kText("Lang_PaperBlackOrContinuous_SensorSReflective")},
        Failure{"PaperWidthEmpty", "Ulmen U1-L",
                [](auto& in) {
                  // A negative index is no choice, so the sensor pair is passed over and the empty
                  // width is the failure reported.
                  in.paperSensorIndex = -5;
                  in.paperWidth = QString();
                },
                [] {
                  return config::LangFormat(QStringLiteral("Lang_Word_PleaseInput2"),
                                            {config::LangText(QStringLiteral("Lang_Word_PaperWidth"))});
                }},
        Failure{"PaperWidthNotANumber", "Wistra W3-R", [](auto& in) { in.paperWidth = QStringLiteral("4a"); },
                [] {
                  return config::LangFormat(QStringLiteral("Lang_Word_MustNum2"),
                                            {config::LangText(QStringLiteral("Lang_Word_PaperWidth"))});
                }},
        Failure{"PaperWidthTooWide", "Wistra W3-R", [](auto& in) { in.paperWidth = QStringLiteral("4081"); },
                [] {
                  // 4081 is one above the upper limit of 4080 named in the text.
                  return config::LangFormat(QStringLiteral("Lang_Word_NumRange2"),
                                            {config::LangText(QStringLiteral("Lang_Word_PaperWidth")), "0", "4080"});
                }},
        Failure{"BluetoothPasswordLength", "Gorran M3", [](auto& in) { in.btPassword = QStringLiteral(" 12345 "); },
                [] { return config::LangFormat(QStringLiteral("Lang_Word_BtPwd_IsNotValid"), {"4"}); }},
        Failure{"EthernetAndWifiBothOn", "Ostra O6",
                [](auto& in) {
                  // A switch counts as on when its caption equals the matching on-caption, so both
                  // captions are set to the same word as the switches.
                  in.netOnCaption = in.wlanOnCaption = QStringLiteral("On");
                  in.netSwitch = config::SwitchState{true, QStringLiteral("On")};
                  in.wlanSwitch = config::SwitchState{true, QStringLiteral("On")};
                },
                kText("Lang_Word_NetOrWifiSwitchOn")},
        Failure{"WifiPasswordTooShort", "Arvel A2", [](auto& in) { in.wifiPassword = QStringLiteral("1234567"); },
                [] { return config::LangFormat(QStringLiteral("Lang_Word_WifiPwdLenMin"), {"8"}); }},
        Failure{"WifiPasswordTooLong", "Arvel A2", [](auto& in) { in.wifiPassword = QString(21, u'x'); },
                [] { return config::LangFormat(QStringLiteral("Lang_Word_WifiPwdLenMax"), {"20"}); }},
        Failure{"WifiKeyRequirement", "Arvel A2",
                [](auto& in) { in.wifiKeyRequireCheck = [] { return QStringLiteral("key needed"); }; },
                [] { return QStringLiteral("key needed"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValidationTest, PassingValuesAndAbsentPagesGoThrough) {
  // 30 is the maximum for this model and must still pass.
  input.density = QStringLiteral("30");
  // The minimum of 8 characters does not apply to an empty password.
  input.wifiPassword = QStringLiteral("");
  EXPECT_EQ(Check(), QString());
  SelectModel(QStringLiteral("Ostra O6"));
  // The caption says "On", but the first member is false, so Ethernet does not count as on and
  // Wi-Fi alone is allowed.
  input.netSwitch = config::SwitchState{false, QStringLiteral("On")};
  input.wlanSwitch = config::SwitchState{true, QStringLiteral("On")};
  input.netOnCaption = input.wlanOnCaption = QStringLiteral("On");
  EXPECT_EQ(Check(), QString());
}

// A sensor combo without a choice writes nothing, so the pair is not checked.
TEST_F(ValidationTest, ASensorComboWithoutAChoiceIsNotChecked) {
  SelectModel(QStringLiteral("Ulmen U1-L"));
  input.density = QStringLiteral("10");
  input.gapIndex = 2;
  input.transmissiveIndex = 1;
  input.reflectiveIndex = 2;
  // Each pair would fail if -1 were treated as an ordinary index: paper -1 is not gap and sensor 0
  // is not reflective; paper 2 is gap and -1 is not transmissive; paper 0 is not gap and -1 is not
  // reflective.
  for (const auto& [paper, sensor] : {std::pair{-1, 0}, std::pair{2, -1}, std::pair{0, -1}}) {
    input.paperSensorIndex = paper;
    input.sensorSelectIndex = sensor;
    EXPECT_EQ(Check(), QString()) << paper << ' ' << sensor;
  }
}

TEST_F(ValidationTest, ModelsWithoutTheCommonPageSkipTheDensity) {
  SelectModel(QStringLiteral("Gorran M2"));
  // The same kind of text is refused for Arvel A2, so passing here depends on the model alone.
  input.density = QStringLiteral("abc");
  EXPECT_EQ(Check(), QString());
}

TEST_F(ValidationTest, PasswordsComeBackTrimmed) {
  SelectModel(QStringLiteral("Gorran M3"));
  input.density = QStringLiteral("3");
  // Six characters as typed but four once trimmed, so it passes the length check of 4 only if the
  // trimming comes first.
  input.btPassword = QStringLiteral(" 1234 ");
  input.wifiPassword = QStringLiteral("  secret-word  ");
  const config::ValidationResult r = Run();
  EXPECT_EQ(r.error, QString());
  EXPECT_EQ(r.btPassword, QStringLiteral("1234"));
  EXPECT_EQ(r.wifiPassword, QStringLiteral("secret-word"));
}

TEST_F(ValidationTest, AnIndexTheModelLacksPasses) {
  SelectModel(QStringLiteral("Ulmen U1-L"));
  input.density = QStringLiteral("3");
  input.gapIndex = 0;
  input.paperSensorIndex = 0;
  // Gap paper is chosen, since both indexes are 0, but the model has no transmissive sensor, shown
  // by -1. No selection could ever match it, so sensor 2 is let through.
  input.transmissiveIndex = -1;
  input.sensorSelectIndex = 2;
  EXPECT_EQ(Check(), QString());
}

}  // namespace
