// The keyboard filters of the input fields.
#include <gtest/gtest.h>

#include "program/KeyFilters.h"

namespace {

struct KeyCase {
  char16_t key;
  bool letterOrDigit, hex, name;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsOnlyItsCharacters) {
  const QChar key(GetParam().key);
  EXPECT_EQ(program::IsLetterOrDigitKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(program::IsImportKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(program::IsIntelligentVarKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(program::IsHexKey(key), GetParam().hex);
  EXPECT_EQ(program::IsBtNameKey(key), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyFilterTest,
                         ::testing::Values(KeyCase{8, true, true, true}, KeyCase{u'0', true, true, true},
                                           KeyCase{u'9', true, true, true}, KeyCase{u'a', true, true, true},
                                           KeyCase{u'F', true, true, true}, KeyCase{u'g', true, false, true},
                                           KeyCase{u'Z', true, false, true}, KeyCase{u' ', false, false, true},
                                           KeyCase{u'-', false, false, true}, KeyCase{u'"', false, false, false},
                                           KeyCase{u';', false, false, false}, KeyCase{u'[', false, false, false},
                                           KeyCase{u']', false, false, false}, KeyCase{u'é', false, false, true},
                                           KeyCase{u'中', false, false, true}, KeyCase{13, false, false, true}));

}  // namespace
