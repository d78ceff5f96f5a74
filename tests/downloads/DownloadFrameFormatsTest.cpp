// The download frames' wire formats and name rules: the start lines byte for
// byte, the font frame's test label per font path style and code page, the
// frames' font and auto-template list replies (hostile names left out), the
// stored auto-template names and the checks a chosen file name passes.
#include <gtest/gtest.h>

#include "downloads/ChosenFileNames.h"
#include "downloads/FontFrameJob.h"
#include "downloads/FrameDownload.h"
#include "printer_io/CommandNames.h"
#include "support/QtPrinters.h"

namespace {

using namespace downloads;

// Spelled out as bytes here, so a changed prefix in the production code makes the start line
// comparisons below fail.
const QByteArray kPrefix = QByteArrayLiteral("\x1B\x1C\x26\x20\x56\x31\x20");

TEST(FrameStartLines, AreTheDownloadLineAndTheLimitKeyTriple) {
  EXPECT_EQ(DownloadStartLine(printer::CmdName_fonts, QStringLiteral("E_SONG.TTF")),
            kPrefix + "do \"download\" \"fonts\" \"E_SONG.TTF\"\r\n");
  EXPECT_EQ(DownloadStartLine(printer::CmdName_autoform, QStringLiteral("label.zpl.prn")),
            kPrefix + "do \"download\" \"autoform\" \"label.zpl.prn\"\r\n");
  // The limit key line separates its arguments with commas, where the download line uses blanks.
  // The number stands unquoted in decimal and a comma still follows it.
  EXPECT_EQ(LimitKeyStartLine(LimitKey::Ribbon, 300), kPrefix + "do \"rfid_limit_key_download\",\"ribbon\",300,\r\n");
  // A value of 0 still gives a full line, so zero is not treated as missing.
  EXPECT_EQ(LimitKeyStartLine(LimitKey::Paper, 0), kPrefix + "do \"rfid_limit_key_download\",\"paper\",0,\r\n");
  // A name that would close the quotes early gives no line at all.
  EXPECT_TRUE(DownloadStartLine(printer::CmdName_fonts, QStringLiteral("A\" \"B.TTF")).isEmpty());
  // Callers can tell a refused name by the empty result; an empty name and a wildcard are refused
  // in the same way as a quote.
  EXPECT_TRUE(DownloadStartLine(printer::CmdName_fonts, QString()).isEmpty());
  EXPECT_TRUE(DownloadStartLine(printer::CmdName_autoform, QStringLiteral("*.prn")).isEmpty());
}

// One memory and path style pair. fontLine is just the part that follows "^A@N,50,50," in the job,
// as the rest is the same for each case.
struct TestJobCase {
  const char* name;
  FontMemory memory;
  FontPathStyle style;
  const char* fontLine;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const TestJobCase& c, std::ostream* os) { *os << c.name; }

class FontFrameTestJobs : public ::testing::TestWithParam<TestJobCase> {};

// The whole job is compared, so the order of the commands and each CR LF are fixed too. With
// memory R and DrivePrefixName the stored "SONG.TTF" becomes "R:" + "R_" + "SONG.TTF"; the other
// two styles leave out one of those two parts.
TEST_P(FontFrameTestJobs, NameTheFontByTheModelsPathStyle) {
  const TestJobCase& c = GetParam();
  const QByteArray job =
      BuildFontFrameTestJob({{c.memory, QStringLiteral("SONG.TTF")}, QStringLiteral("Hi"), false, c.style});
  EXPECT_EQ(job, QByteArray("^XA\r\n^CI28\r\n^A@N,50,50,") + c.fontLine + "\r\n^FO100,100\r\n^FDHi^FS\r\n^XZ\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FontFrameTestJobs,
    ::testing::Values(TestJobCase{"R_DrivePrefix", FontMemory::R, FontPathStyle::DrivePrefixName, "R:R_SONG.TTF"},
                      TestJobCase{"R_Drive", FontMemory::R, FontPathStyle::DriveName, "R:SONG.TTF"},
                      TestJobCase{"R_Prefix", FontMemory::R, FontPathStyle::PrefixName, "R_SONG.TTF"},
                      TestJobCase{"E_DrivePrefix", FontMemory::E, FontPathStyle::DrivePrefixName, "E:E_SONG.TTF"},
                      TestJobCase{"E_Drive", FontMemory::E, FontPathStyle::DriveName, "E:SONG.TTF"},
                      TestJobCase{"E_Prefix", FontMemory::E, FontPathStyle::PrefixName, "E_SONG.TTF"}),
    [](const auto& info) { return std::string(info.param.name); });

// One input is changed step by step, so the order of the checks matters: each sees the changes
// made before it.
TEST(FontFrameTestJob, IsEncodedAsTheCodePageItAnnouncesAndKeepsLineBreaks) {
  FontFrameTestInput input{{FontMemory::E, QStringLiteral("A.TTF")}, QStringLiteral("Caf\u00e9\r\nline 2"), false,
                           FontPathStyle::PrefixName};
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^CI28\r\n"));
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^FDCaf\xC3\xA9\r\nline 2^FS")) << "UTF-8 under ^CI28";
  // Stays set to the end of the test. The same é that was C3 A9 in UTF-8 must now be A8 A6, and
  // the Chinese text below is expected in two-byte codes as well.
  input.doubleByte = true;
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^CI14\r\n"));
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^FDCaf\xA8\xA6\r\nline 2^FS"))
      << "the two-byte Chinese page under ^CI14";
  input.text = QStringLiteral("中文");
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^FD\xD6\xD0\xCE\xC4^FS"));
  // A caret in the font name empties the whole job, whereas one in the text is escaped and still
  // printed, as the next test shows.
  input.row.name = QStringLiteral("X^XZ.TTF");
  EXPECT_TRUE(BuildFontFrameTestJob(input).isEmpty()) << "a hostile font name goes into no job";
}

// Under ^FH an underscore starts a two-digit hex code, so "^" becomes _5E and "~" becomes _7E. The
// text's own underscore must become _5F, or "_1" would be read as the start of a code. Line breaks
// stay raw.
TEST(FontFrameTestJob, ATextHoldingAZplPrefixGoesInFieldHexForm) {
  FontFrameTestInput input{{FontMemory::E, QStringLiteral("A.TTF")}, QStringLiteral("a^XZ~JR_1\r\nb"), false,
                           FontPathStyle::PrefixName};
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^FO100,100\r\n^FH^FDa_5EXZ_7EJR_5F1\r\nb^FS\r\n^XZ\r\n"));
  // An underscore alone does not bring in the hex form: without ^FH it is an ordinary character.
  input.text = QStringLiteral("no_prefix");
  EXPECT_TRUE(BuildFontFrameTestJob(input).contains("^FO100,100\r\n^FDno_prefix^FS\r\n"));
}

TEST(FrameFontList, KeepsEmptyPiecesAndLeavesHostileNamesOut) {
  const QList<FontRow> rows = ParseFrameFontList(QStringLiteral("R_ARIAL.TTF,E_SONG.TTF,"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (FontRow{FontMemory::R, QStringLiteral("ARIAL.TTF")}));
  EXPECT_EQ(rows[1], (FontRow{FontMemory::E, QStringLiteral("SONG.TTF")}));
  // The piece after the last comma is kept as a row with an empty name, and having no "R_" in
  // front it counts as memory E.
  EXPECT_EQ(rows[2], (FontRow{FontMemory::E, QString()}));
  // Five pieces, of which a quote, a caret, an asterisk and a control character each cost one; the
  // good name between them survives.
  const QList<FontRow> hostile =
      ParseFrameFontList(QStringLiteral("E_A\"B.TTF,E_^XZ.TTF,E_*.TTF,E_OK.TTF,R_\x01.TTF"));
  ASSERT_EQ(hostile.size(), 1);
  EXPECT_EQ(hostile[0].name, "OK.TTF");
  // A wholly empty reply gives no row, unlike an empty piece after a comma.
  EXPECT_TRUE(ParseFrameFontList(QString()).isEmpty());
}

// The flag selects the reading: false takes the reply as one name and removes its language part,
// true splits it at the commas.
TEST(AutoformReply, OneEntryDropsTheLanguageAndACommaListItsEmptyPieces) {
  EXPECT_EQ(ParseAutoformReply(QStringLiteral("label.zpl.prn"), false), QStringList{"label.prn"});
  EXPECT_EQ(ParseAutoformReply(QStringLiteral("A.PRN,,B.PRN,"), true), (QStringList{"A.PRN", "B.PRN"}));
  // A bad entry is dropped by itself, without spoiling the names before it.
  EXPECT_EQ(ParseAutoformReply(QStringLiteral("A.PRN,B\"X.PRN,C~DG.PRN"), true), QStringList{"A.PRN"});
  EXPECT_EQ(ParseAutoformReply(QStringLiteral("a^XZ.zpl.prn"), false), QStringList{}) << "hostile single entry";
  // With no language part to remove, even a bare extension comes back unchanged.
  EXPECT_EQ(ParseAutoformReply(QStringLiteral(".prn"), false), QStringList{".prn"});
  EXPECT_TRUE(ParseAutoformReply(QString(), false).isEmpty());
}

TEST(AutoTemplateStoredNames, CarryTheLanguageUnlessTheModelKeepsTheName) {
  // The language goes in front of the extension, where the reply parser looks for it when it turns
  // the name back.
  EXPECT_EQ(AutoTemplateStoredName(QStringLiteral("label.prn"), false), "label.zpl.prn");
  EXPECT_EQ(AutoTemplateStoredName(QStringLiteral("label.prn"), true), "label.prn");
  // Stored and listed names meet again.
  EXPECT_EQ(ParseAutoformReply(AutoTemplateStoredName(QStringLiteral("label.prn"), false), false),
            QStringList{"label.prn"});
}

struct NameCase {
  const char* name;
  QString fileName;
  ChosenNameRules rules;
  const char* refusal;  // the text key, or nullptr when taken
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ChosenNames : public ::testing::TestWithParam<NameCase> {};

// The lambda stands in for the language lookup and returns the key itself, so the table can list
// keys. Only the length message gets a text with a placeholder, which proves that the limit is
// filled in.
TEST_P(ChosenNames, AreTakenOrRefusedWithTheirMessage) {
  const NameCase& c = GetParam();
  const std::optional<QString> refusal = ChosenNameRefusal(
      c.fileName, c.rules, [](const QString& key) { return key == "Lang_Word_FileNameLenMax" ? "max %s" : key; });
  if (c.refusal == nullptr) {
    // The streamed part is evaluated only when the check fails, so the empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(refusal.has_value()) << refusal->toStdString();
  } else {
    // Must be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, QLatin1String(c.refusal));
  }
}

const ChosenNameRules kAuto{kMaxAutoTemplateNameLength, false};
// Same length limit as kAuto; the flag alone makes a second dot a reason for refusal.
const ChosenNameRules kTemplate{kMaxAutoTemplateNameLength, true};

// The limit includes the extension and is itself allowed: 27 letters plus ".prn" make 31 and pass,
// 28 make 32 and fail. Despite the message key's name, é passes; the refusal starts above Latin-1,
// and a blank gets the same message.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChosenNames,
    ::testing::Values(NameCase{"Plain", "label.prn", {}, nullptr},
                      NameCase{"Latin1", QStringLiteral("caf\u00e9.ttf"), {}, nullptr},
                      NameCase{"Blank", "my label.prn", {}, "msgASCIIFileName"},
                      NameCase{"AboveLatin1", QStringLiteral("\u5b8b\u4f53.ttf"), {}, "msgASCIIFileName"},
                      NameCase{"Length31", QString(27, u'a') + ".prn", kAuto, nullptr},
                      NameCase{"Length32", QString(28, u'a') + ".prn", kAuto, "max 31"},
                      NameCase{"SecondDot", "a.b.prn", kTemplate, "msgExcessSymbols"},
                      NameCase{"OneDot", "a.prn", kTemplate, nullptr},
                      NameCase{"SecondDotWhereAllowed", "a.b.prn", kAuto, nullptr},
                      NameCase{"Quote", "a\"b.prn", {}, "msgFileNameUnsafe"},
                      NameCase{"Comma", "a,b.prn", {}, "msgFileNameUnsafe"},
                      NameCase{"Caret", "a^XZ.prn", {}, "msgFileNameUnsafe"},
                      NameCase{"Control", QStringLiteral("a\x01.prn"), {}, "msgFileNameUnsafe"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
