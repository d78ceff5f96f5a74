// The station's limits: the number a text stands for, the edit's
// normalisation, and MesParamConfig.ini in the user's data folder (defaults,
// seeding from the shipped copy, the round trip of all 28 keys).
#include <gtest/gtest.h>

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "production/StationLimits.h"
#include "support/TestEnv.h"

namespace {

using namespace production;

TEST(LimitValue, DigitsUpToTheTopOfThirtyTwoBits) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"0", 0},         {"007", 7},       {"4294967295", 0xFFFFFFFFu}, {"4294967296", 0}, {"", 0},
      {"-5", 0},        {"+5", 0},        {" 5", 0},                   {"5a", 0},         {"99999999999999999999", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(LimitValue(QLatin1String(text)), value) << text;
}

// The caret stays where it was, or goes to the end of a text that got shorter.
TEST(NormaliseLimitText, ClampsAndKeepsTheCaret) {
  struct Case {
    const char* text;
    int caret;
    const char* shown;
    int shownCaret;
  };
  const Case cases[] = {{"", 0, "0", 1},           {"-5", 2, "0", 1},          {"007", 3, "7", 1},
                        {"12", 1, "12", 1},        {"+15", 2, "15", 2},        {"4294967296", 10, "4294967295", 10},
                        {"abc", 3, "0", 1},        {"99999999999999999999", 5, "0", 1},
                        {"0000", 0, "0", 1},       {"0077", 1, "77", 2}};
  for (const Case& c : cases) {
    const NormalisedLimit n = NormaliseLimitText(QLatin1String(c.text), c.caret);
    EXPECT_EQ(n.text, QLatin1String(c.shown)) << c.text;
    EXPECT_EQ(n.caret, c.shownCaret) << c.text;
  }
}

class LimitsFile : public ::testing::Test {
 protected:
  testenv::TestEnv env;
};

TEST_F(LimitsFile, AMissingFileGivesTheDefaultsAndSavingWritesAll28) {
  const QString path = MesLimitsFilePath();
  EXPECT_TRUE(path.startsWith(platform::paths::UserDataDir()));
  StationLimits limits;
  limits.Load(path);
  EXPECT_EQ(limits.Text(QStringLiteral("Mes_Vol_Min")), QStringLiteral("0"));
  EXPECT_EQ(limits.Text(QStringLiteral("Mes_Temp_Max")), QStringLiteral("10000"));
  EXPECT_EQ(limits.Text(kMesDeviceIdKey), QString());
  ASSERT_TRUE(limits.Save(path));
  const platform::IniFile file(path);
  EXPECT_EQ(file.ReadSection(kMesLimitsSection).size(), 28);
  EXPECT_EQ(file.ReadString(kMesLimitsSection, QStringLiteral("Mes_REG2_Diff_Max")), QStringLiteral("10000"));
}

TEST_F(LimitsFile, RoundTripOfEveryKey) {
  StationLimits limits;
  int n = 0;
  for (const LimitKey& k : MesLimitKeys()) limits.Set(QLatin1String(k.key), QString::number(4294967295u - n++));
  limits.Set(kMesDeviceIdKey, QString::fromUtf8("Zürich 7"));
  ASSERT_TRUE(limits.Save(MesLimitsFilePath()));
  StationLimits back;
  back.Load(MesLimitsFilePath());
  for (const LimitKey& k : MesLimitKeys())
    EXPECT_EQ(back.Text(QLatin1String(k.key)), limits.Text(QLatin1String(k.key))) << k.key;
}

TEST_F(LimitsFile, TheUsersFileIsSeededFromTheShippedOneAndNeverTheOtherWay) {
  env.WriteProgramFile(QStringLiteral("Config/MesFiles/MesParamConfig.ini"), "[MesParams]\nMes_Vol_Min=1200\n");
  StationLimits limits;
  limits.Load(MesLimitsFilePath());
  EXPECT_EQ(limits.Text(QStringLiteral("Mes_Vol_Min")), QStringLiteral("1200"));
  EXPECT_EQ(limits.Text(QStringLiteral("Mes_Vol_Max")), QStringLiteral("10000"));
  limits.Set(QStringLiteral("Mes_Vol_Min"), QStringLiteral("1300"));
  ASSERT_TRUE(limits.Save(MesLimitsFilePath()));
  EXPECT_EQ(testenv::TestEnv::ReadFile(env.ProgramDir() + QStringLiteral("Config/MesFiles/MesParamConfig.ini")),
            QByteArray("[MesParams]\nMes_Vol_Min=1200\n"));
  env.WriteProgramFile(QStringLiteral("Config/MesFiles/MesParamConfig.ini"), "[MesParams]\nMes_Vol_Min=5\n");
  limits.Load(MesLimitsFilePath());
  EXPECT_EQ(limits.Text(QStringLiteral("Mes_Vol_Min")), QStringLiteral("1300")) << "the user's copy wins once made";
}

}  // namespace
