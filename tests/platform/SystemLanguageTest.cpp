/*
 * Checks which language id a locale name leads to, once by passing the name in and once by setting
 * it as the system locale override.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
  const char* locale;
  int langId;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, MapsLocaleNamesToLanguageIds) {
  EXPECT_EQ(platform::LangIdForLocaleName(GetParam().locale), GetParam().langId);
  platform::SetSystemLocaleOverride(GetParam().locale);
  EXPECT_EQ(platform::SystemDefaultLangId(), GetParam().langId);
  // The override outlives the test case, so it is emptied again before other tests ask for the
  // language.
  platform::SetSystemLocaleOverride({});
}

// A hyphen serves as well as an underscore, and what follows a dot or an @ does not count:
// "zh_CN.UTF-8" gives 2052 just as "zh_CN" does.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguageTest,
                         ::testing::Values(LocaleCase{"zh_CN", 2052}, LocaleCase{"zh_CN.UTF-8", 2052},
                                           LocaleCase{"zh-TW", 1028}, LocaleCase{"zh_HK", 3076},
                                           LocaleCase{"es_ES", 3082}, LocaleCase{"es_AR", 11274},
                                           LocaleCase{"es_PR", 20490}, LocaleCase{"pt_PT", 2070},
                                           LocaleCase{"pt", 1046}, LocaleCase{"ja_JP.eucJP@x", 1041},
                                           LocaleCase{"fr_SN", 1036},  // country not listed: the language's id
                                           LocaleCase{"sw_KE", 1033},  // language not listed
                                           LocaleCase{"C", 1033}, LocaleCase{"", 1033}));

}  // namespace
