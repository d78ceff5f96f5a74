// The version check's rules: versions compare as numbers part by part, with
// the text around them ignored, and a model is asked for under its family.
#include <gtest/gtest.h>

#include "catalog/ModelCatalog.h"
#include "catalog/ModelProfile.h"
#include "downloads/FirmwareVersionCheck.h"
#include "support/TestEnv.h"

namespace {

using downloads::FirmwareQueryName;
using downloads::IsNewerFirmware;

TEST(FirmwareCheck, VersionsCompareAsNumbers) {
  struct Case {
    const char* latest;
    const char* current;
    bool newer;
  } cases[] = {
      {"1.00.48", "1.00.5", true},     // as text the latest would be the smaller
      {"V1.2.0", "V1.10.0", false},    // as text the latest would be the greater
      {"V1.2.0", "V1.2.0", false},
      {"9.8.7", "KET V9.8.6", true},   // the printer's text around its version
      {"9.8.7", "KET V9.8.7", false},
      {"2.0", "1.9.9", true},
      {"1.0", "1.0.1", false},
      // Versions as printers report them without a "V": the letters before the
      // number and the words after it are no part of it.
      {"1.20.2", "T1.20.3", false},
      {"1.20.4", "T1.20.3", true},
      {"K2.00.1", "K1.08.2", true},
      {"K1.08.2", "K2.00.1", false},
      {"1.00.05", "1.00.05 (build 7)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNewerFirmware(c.latest, c.current), c.newer) << c.latest << " " << c.current;
}

TEST(FirmwareCheck, TheFirstFamilyHoldingTheModelNamesIt) {
  testenv::TestEnv env;
  catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("FamilyCatalog.ini"),
                                                 "[ModelLists]\n"
                                                 "FirmwareFamilyModels1=,Alpha A1,\n"
                                                 "FirmwareFamilyName1=Alpha\n"
                                                 "FirmwareFamilyModels2=,Beta B1,Alpha A1,\n"
                                                 "FirmwareFamilyName2=Beta\n"));
  const auto query = [](const char* displayName) {
    const QString name = QString::fromLatin1(displayName);
    return FirmwareQueryName(catalog::ModelProfile::FromCatalog({QStringLiteral("other"), name, name}));
  };
  EXPECT_EQ(query("Alpha A1"), "Alpha");
  EXPECT_EQ(query("Beta B1"), "Beta");
  EXPECT_EQ(query("Gamma G1"), "Gamma G1");
  catalog::LoadModelCatalog(QString());
}

}  // namespace
