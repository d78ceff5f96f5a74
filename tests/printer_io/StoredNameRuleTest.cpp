// The one rule for names in command lines, over the characters every command
// language gives a meaning, the character set and the ANSI code page's bytes.
#include <gtest/gtest.h>

#include "platform/TextCodec.h"
#include "printer_io/StoredNameRule.h"

namespace {

using printer::NameFault;

// Checks the rule that decides whether a name may stand in a command line, and the message key
// given for a refused one. A case pairs a name with the fault expected under a chosen ANSI code
// page, because the verdict depends on the bytes the name becomes as well as on its characters.
// The fixture switches that shared code page before a case and puts it back afterwards.
struct NameCase {
  const char* name;
  QString text;
  NameFault fault;
  QByteArray codePage = "WINDOWS-1252";
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CommandNames : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    saved_ = platform::AnsiCodePageName();
    // The old code page must be saved before this call, or TearDown would restore the test's own
    // value and later tests would run under it.
    platform::SetAnsiCodePageName(GetParam().codePage);
  }
  void TearDown() override { platform::SetAnsiCodePageName(saved_); }

 private:
  QByteArray saved_;
};

TEST_P(CommandNames, PassOrFailTheOneRule) {
  const NameCase& c = GetParam();
  EXPECT_EQ(printer::CommandNameFault(c.text), c.fault);
  // The yes-or-no form must agree with the detailed one: a name passes exactly when its fault is
  // None.
  EXPECT_EQ(printer::IsCommandSafeName(c.text), c.fault == NameFault::None);
}

// The same accented name passes under WINDOWS-1252 and fails under WINDOWS-1251, which has no such
// letter. The euro sign fails although WINDOWS-1252 can encode it, since it lies above U+00FF.
INSTANTIATE_TEST_SUITE_P(
    Names, CommandNames,
    ::testing::Values(NameCase{"Plain", "LOGO.BMP", NameFault::None},
                      NameCase{"Blank", "LOGO 1.BMP", NameFault::None},
                      NameCase{"Latin1", QStringLiteral("CAF\u00c9.TTF"), NameFault::None},
                      NameCase{"Empty", "", NameFault::Empty},
                      NameCase{"ZplResetInside", "A~JR.GRF", NameFault::Reserved},
                      NameCase{"ZplFormatEnd", "B^XZ^XA.GRF", NameFault::Reserved},
                      NameCase{"Pipe", "A|B.PCX", NameFault::Reserved},
                      NameCase{"Star", "*.GRF", NameFault::Reserved},
                      NameCase{"Question", "A?.GRF", NameFault::Reserved},
                      NameCase{"Quote", "A\"B", NameFault::Reserved},
                      NameCase{"Comma", "A,B", NameFault::Reserved},
                      NameCase{"Semicolon", "A;type:fonts", NameFault::Reserved},
                      NameCase{"Tab", "A\tB", NameFault::Charset},
                      NameCase{"Delete", QStringLiteral("A\u007fB"), NameFault::Charset},
                      NameCase{"C1Control", QStringLiteral("A\u0085B"), NameFault::Charset},
                      NameCase{"AboveLatin1", QStringLiteral("\u4e2d.TTF"), NameFault::Charset},
                      NameCase{"EuroAboveLatin1", QStringLiteral("\u20ac.TTF"), NameFault::Charset},
                      // The ANSI code page would send '?' for a character it lacks.
                      NameCase{"NotInTheCodePage", QStringLiteral("CAF\u00c9.TTF"), NameFault::Charset, "WINDOWS-1251"},
                      // CP932 sends U+00D7 as 81 7E: a '~' inside a two-byte character.
                      NameCase{"ReservedByteInATwoByteCharacter", QStringLiteral("A\u00d7B.BMP"), NameFault::Reserved,
                               "CP932"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the list decides the message: with the reserved "~" first the key is
// msgFileNameUnsafe, with the Chinese name first it is msgASCIIFileName. An empty name shares the
// key of the reserved characters, and a null pointer means no name was refused.
TEST(CommandNameRefusal, SaysWhyForTheFirstNameThatFails) {
  EXPECT_EQ(printer::RefusedNameKey({"A.BMP", "B.BMP"}), nullptr);
  EXPECT_STREQ(printer::RefusedNameKey({"A.BMP", "A~JR.GRF", QStringLiteral("\u4e2d")}), "msgFileNameUnsafe");
  EXPECT_STREQ(printer::RefusedNameKey({QStringLiteral("\u4e2d"), "A~JR.GRF"}), "msgASCIIFileName");
  EXPECT_STREQ(printer::RefusedNameKey({""}), "msgFileNameUnsafe");
}

}  // namespace
