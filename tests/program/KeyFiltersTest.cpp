// The keyboard filters of the input fields.
#include <gtest/gtest.h>

#include "program/KeyFilters.h"

namespace {

// Runs three key filters over one table of UTF-16 characters. IsLetterOrDigitKey and IsImportKey
// must agree on each key and share a column; IsBtNameKey has its own.
struct KeyCase {
  char16_t key;
  bool letterOrDigit, name;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsOnlyItsCharacters) {
  const QChar key(GetParam().key);
  EXPECT_EQ(program::IsLetterOrDigitKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(program::IsImportKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(program::IsBtNameKey(key), GetParam().name);
}

// Backspace (8) passes each filter so that typing can be corrected. Blank, '-', 'é', '中' and
// carriage return (13) pass only the name filter, while the quote, semicolon and square brackets
// are refused by all three.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilterTest,
                         ::testing::Values(KeyCase{8, true, true}, KeyCase{u'0', true, true},
                                           KeyCase{u'9', true, true}, KeyCase{u'a', true, true},
                                           KeyCase{u'F', true, true}, KeyCase{u'g', true, true},
                                           KeyCase{u'Z', true, true}, KeyCase{u' ', false, true},
                                           KeyCase{u'-', false, true}, KeyCase{u'"', false, false},
                                           KeyCase{u';', false, false}, KeyCase{u'[', false, false},
                                           KeyCase{u']', false, false}, KeyCase{u'é', false, true},
                                           KeyCase{u'中', false, true}, KeyCase{13, false, true}));

}  // namespace
