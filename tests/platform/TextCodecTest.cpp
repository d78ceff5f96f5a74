/*
 * Checks the conversion between text and the bytes of several code pages, in both directions.
 * Fixed samples pin the exact bytes, and further tests cover what a page cannot express, undefined
 * bytes and embedded zero bytes. The ANSI page is a setting shared by the whole process, so the
 * tests that change it save the name first and set it back at the end.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using platform::CodePage;

namespace {

struct CodecCase {
  CodePage cp;
  const char16_t* text;
  QByteArray bytes;
};

class TextCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(TextCodecTest, EncodesAndDecodes) {
  const CodecCase& c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  EXPECT_EQ(platform::Encode(text, c.cp), c.bytes);
  EXPECT_EQ(platform::Decode(c.bytes, c.cp), text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TextCodecTest,
    ::testing::Values(CodecCase{CodePage::Ansi, u"Café €", QByteArray("Caf\xE9 \x80")},
                      CodecCase{CodePage::Cp1251, u"Привет", QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")},
                      CodecCase{CodePage::Cp866, u"Привет", QByteArray("\x8F\xE0\xA8\xA2\xA5\xE2")},
                      CodecCase{CodePage::Cp855, u"Да", QByteArray("\xA7\xA0")},
                      CodecCase{CodePage::Cp932, u"テスト", QByteArray("\x83\x65\x83\x58\x83\x67")},
                      CodecCase{CodePage::Utf8, u"读取", QByteArray("\xE8\xAF\xBB\xE5\x8F\x96")}));

TEST(TextCodec, UnencodableCharactersBecomeQuestionMarks) {
  // The emoji takes two UTF-16 units but must give a single question mark, so the result has five
  // bytes.
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("a读b😀c")), QByteArray("a?b?c"));
}

TEST(TextCodec, UndefinedAnsiBytesKeepTheirValue) {
  // Windows-1252 assigns no character to these two bytes; they become the code points of the same
  // number, U+0081 and U+008D.
  const QString text = platform::FromAnsi(QByteArray("\x81\x8D", 2));
  ASSERT_EQ(text.size(), 2);
  EXPECT_EQ(text[0].unicode(), 0x81);
  EXPECT_EQ(text[1].unicode(), 0x8D);
}

// Decoding and encoding are exact inverses for every byte of the single-byte
// pages, the bytes a page leaves undefined included.
TEST(TextCodec, EveryByteRoundTripsThroughText) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  // Windows-1252 and Windows-1251 have undefined bytes. If two bytes decoded to the same
  // character, one of them could not come back as itself.
  for (const CodePage cp : {CodePage::Ansi, CodePage::Cp866, CodePage::Cp855, CodePage::Cp1251})
    EXPECT_EQ(platform::Encode(platform::Decode(all, cp), cp), all) << static_cast<int>(cp);
}

TEST(TextCodec, EmbeddedNulSurvives) {
  // The length is needed: without it the byte array would end at the zero byte and hold only "a".
  const QByteArray bytes("a\0b", 3);
  EXPECT_EQ(platform::ToAnsi(platform::FromAnsi(bytes)), bytes);
}

TEST(TextCodec, AnsiCodePageIsASetting) {
  const QByteArray saved = platform::AnsiCodePageName();
  platform::SetAnsiCodePageName("WINDOWS-1251");
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("Д")), QByteArray("\xC4"));
  platform::SetAnsiCodePageName("NO-SUCH-PAGE");  // ignored
  EXPECT_EQ(platform::AnsiCodePageName(), QByteArray("WINDOWS-1251"));
  // Puts the former page back, or later tests would encode with Windows-1251.
  platform::SetAnsiCodePageName(saved);
}

// ASCII goes as it is only where the page gives ASCII its own bytes; the
// others (EBCDIC, and SHIFT_JIS, whose 0x5C reads as the yen sign) still go
// through their converter, in both directions.
struct AsciiCase {
  const char* page;
  QByteArray encoded;       // of "A\\~"
  const char16_t* decoded;  // of the bytes "A\\~"
};

class AsciiOnEveryPage : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(AsciiOnEveryPage, IsExactWhateverThePage) {
  const QByteArray saved = platform::AnsiCodePageName();
  platform::SetAnsiCodePageName(GetParam().page);
  // An unknown page name is ignored, so without this check a page the converter lacks would be
  // tested under the former page.
  ASSERT_EQ(platform::AnsiCodePageName(), QByteArray(GetParam().page));
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("A\\~")), GetParam().encoded);
  EXPECT_EQ(platform::FromAnsi("A\\~"), QString::fromUtf16(GetParam().decoded));
  platform::SetAnsiCodePageName(saved);
}

// Both directions start from the same three characters but need not mirror each other. In IBM037
// the letter A encodes to 0xC1, while the byte 0x41, an ASCII A, decodes to a no-break space. In
// SHIFT_JIS the bytes of the backslash and tilde come out as yen sign and overline, although
// encoding those characters still gives the ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Pages, AsciiOnEveryPage,
                         ::testing::Values(AsciiCase{"WINDOWS-1252", "A\\~", u"A\\~"},
                                           AsciiCase{"CP932", "A\\~", u"A\\~"},
                                           AsciiCase{"ISO-8859-5", "A\\~", u"A\\~"},
                                           AsciiCase{"SHIFT_JIS", "A\\~", u"A\u00A5\u203E"},
                                           AsciiCase{"IBM037", "\xC1\xE0\xA1", u"\u00A0*="}));

}  // namespace
