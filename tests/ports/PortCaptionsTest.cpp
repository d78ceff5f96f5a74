// Every caption the port group and the port dialogs read is in the English and
// the Chinese language file.
#include <gtest/gtest.h>

#include "core/LanguageFiles.h"
#include "support/TestEnv.h"

// The parameter is a caption key, looked up in both language files.
class PortCaptions : public ::testing::TestWithParam<const char*> {};

TEST_P(PortCaptions, ArePresentInEnglishAndChinese) {
  // 1033 is English and 2052 is Chinese; the id picks the file and is passed on to the lookup.
  for (const char* lcid : {"1033", "2052"}) {
    const QString file =
        testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_%1.ini").arg(QLatin1String(lcid));
    // A key that is there with an empty value fails as well.
    EXPECT_FALSE(core::ReadLangValue(file, QLatin1String(lcid), QLatin1String(GetParam())).isEmpty()) << lcid;
  }
}

// The keys are listed by hand, so a caption a dialog newly reads is checked only once its key is
// added here.
INSTANTIATE_TEST_SUITE_P(Keys, PortCaptions,
                         ::testing::Values("grpPort", "btnPortSet", "Lang_AutoUSB", "Lang_Err_PortSetting",
                                           "FormCOM_Caption", "FormCOM_lblComNO", "FormCOM_lblFlowControl",
                                           "FormCOM_btnOK", "FormCOM_btnCancel", "lblBaudRate", "lblDataBits",
                                           "lblParity", "lblStopBits", "FormLPT_Caption", "FormETH_Caption", "lblIP",
                                           "FormETH_lblPort", "lblUSBPortSet", "_OK", "_Cancel",
                                           "_Err_CreatePrinter", "_MSG_Title_Error"));
