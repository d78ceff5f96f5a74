/*
 * Checks the helpers of TGlobalFunc: comparing and extracting versions, URL coding, replacing
 * text, packing integers into bytes and showing message boxes. The version tests run one body over
 * a table of cases, and the others spell out their calls. One object, F, serves the member calls
 * of the whole file, while the packing functions are static. The box test puts scripted dialogs in
 * place first, so its boxes are recorded and answered without a user.
 */
#include "core/mdlGlobalFunc.h"

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

namespace {

TGlobalFunc F;

struct VersionCase {
  const char* a;
  const char* b;
  int result;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, ComparesNumericallyPaddingAtTheEnd) {
  EXPECT_EQ(F.CompareVersions(GetParam().a, GetParam().b), GetParam().result);
  // Swapping the arguments must flip the sign; equal versions give 0 both ways.
  EXPECT_EQ(F.CompareVersions(GetParam().b, GetParam().a), -GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionsTest,
                         ::testing::Values(VersionCase{"1.2.10", "1.2.9", 1}, VersionCase{"2.0", "1.0.5", 1},
                                           VersionCase{"1.0", "1.0.0", 0}, VersionCase{"", "", 0},
                                           VersionCase{"1.a", "1.0", 0}, VersionCase{"1..2", "1.2", 0},
                                           VersionCase{"10", "9.9.9", 1}));

struct ExtractCase {
  const char* text;
  const char* version;
};

class ExtractVersionTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractVersionTest, FindsTheNumberAfterV) {
  EXPECT_EQ(F.ExtractVersion(GetParam().text), QString::fromLatin1(GetParam().version));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractVersionTest,
                         ::testing::Values(ExtractCase{"FW V1.2.3 build", "1.2.3"}, ExtractCase{"FW:V2..5x", "2.5"},
                                           ExtractCase{"V.7", "7"}, ExtractCase{"V", ""},
                                           ExtractCase{"no version", ""}, ExtractCase{"Vx v3.1.", "3.1"},
                                           ExtractCase{"model V10", "10"}));

TEST(UrlCoding, EncodesLikeAFormAndRoundTrips) {
  QString err, out;
  ASSERT_TRUE(F.UrlEncodeUtf8("a b*@._-$!'()/é", err, out));
  EXPECT_EQ(out, "a+b*@._-$!'()%2F%C3%A9");
  QString back;
  ASSERT_TRUE(F.UrlDecodeUtf8(out, err, back));
  EXPECT_EQ(back, "a b*@._-$!'()/é");
  // A failed decode reports an error text and hands the input back unchanged.
  EXPECT_FALSE(F.UrlDecodeUtf8("bad%G1", err, back));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_EQ(back, "bad%G1");
}

TEST(Replace, FirstOnlyAndFlags) {
  EXPECT_EQ(F.ReplaceFirst("{0} and {0}", "{0}", "x"), "x and {0}");
  EXPECT_EQ(F.ReplaceText("aAa", "a", "b", true, true), "bbb");
  EXPECT_EQ(F.ReplaceText("aAa", "a", "b", true, false), "bAb");
  EXPECT_EQ(F.ReplaceText("aAa", "A", "b", false, false), "aba");
}

TEST(BytePacking, LittleEndian) {
  std::uint8_t buf[6] = {};
  TGlobalFunc::PutUInt32LE(0x11223344u, buf, 1);
  // The last argument is the offset. The first call fills bytes 1 to 4 with 44 33 22 11, and this
  // one writes BB AA at 4 and 5, replacing the 11. The expected bytes therefore depend on the
  // order of the two calls.
  TGlobalFunc::PutUInt16LE(0xAABB, buf, 4);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 6), QByteArray("\x00\x44\x33\x22\xBB\xAA", 6));
}

TEST(Boxes, InfoAndWarnTitles) {
  platform::ScriptedDialogs dialogs;
  // Declared after the dialogs it refers to, so it is destroyed before them.
  platform::ScopedDialogs scope(dialogs);
  F.ShowInfo("hello");
  // Queued after the info box has been shown, so the answer is there for the confirmation.
  dialogs.QueueMessageAnswer(platform::MsgResult::Ok);
  EXPECT_TRUE(F.ConfirmWarn("sure?"));
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[0].title, "Info");
  EXPECT_EQ(dialogs.Messages()[1].title, "Warn");
  EXPECT_EQ(dialogs.Messages()[1].defaultButton, platform::MsgResult::Cancel);
}

}  // namespace
