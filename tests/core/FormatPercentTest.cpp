// Message templates with "%s" and "%d" placeholders filled in order.
#include <gtest/gtest.h>

#include "core/TextEdits.h"

namespace {

// Format and expected text are both read as UTF-8, so a case may hold characters outside ASCII,
// such as 值.
struct FormatCase {
  const char* format;
  QStringList args;
  const char* expected;
};

class FormatPercentTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPercentTest, FillsThePlaceholdersInOrder) {
  EXPECT_EQ(core::FormatPercent(QString::fromUtf8(GetParam().format), GetParam().args),
            QString::fromUtf8(GetParam().expected));
}

// A placeholder without an argument stays as text, and spare arguments are dropped. "%%" gives one
// percent sign and uses up no argument, so in "100%% sure: %s" the "yes" still lands at %s. An
// argument that is itself "%s" goes in as it stands and is not filled again.
INSTANTIATE_TEST_SUITE_P(Cases, FormatPercentTest,
                         ::testing::Values(FormatCase{"from %s to %s.", {"0", "30"}, "from 0 to 30."},
                                           FormatCase{"%d characters", {"4"}, "4 characters"},
                                           FormatCase{"%s and %s", {"one"}, "one and %s"},
                                           FormatCase{"100%% sure: %s", {"yes"}, "100% sure: yes"},
                                           FormatCase{"%x stays, %s goes", {"a"}, "%x stays, a goes"},
                                           FormatCase{"trailing %", {"a"}, "trailing %"},
                                           FormatCase{"值：%s", {"%s"}, "值：%s"},
                                           FormatCase{"no placeholders", {"a", "b"}, "no placeholders"}));

}  // namespace
