// The stored-file wire formats: each language's list reply read into names
// (hostile names left out), the commands of each language for list, delete
// and print byte for byte, the font list and test jobs, and the template names.
#include <gtest/gtest.h>

#include "catalog/ModelCatalog.h"
#include "catalog/ModelProfile.h"
#include "downloads/AutoTemplate.h"
#include "downloads/FontList.h"
#include "downloads/StoredFileCommands.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

using namespace downloads;

// The second byte opens each DPL command expected below and the third ends the delete commands, so
// \x02xEGLOGO.PCX\r is byte two, the text and byte three.
const program::DplControlBytes kStandard{0x01, 0x02, 0x0D};

// --- list replies ---

struct ListCase {
  // Also becomes the suffix of the gtest name, so it must be unique in its suite and hold only
  // letters, digits and underscores.
  const char* name;
  StoredLanguage language;
  // Set in ZPL cases only. The heading and footer then go by position: the four-line reply yields
  // no name although its third line, *E:X.GRF 1, looks like an entry, while the six pieces of
  // ZplGrfSkipsHeadingAndFooter yield the middle two.
  bool grfOnly;
  QString reply;
  // In reply order and with the letter case of the reply; the extension is matched without regard
  // to case, so ICON.grf and seal.pcx stay in as they are.
  QStringList names;
  // Tells a reply that was understood from one that was not, apart from how many names it gave:
  // the EPL reply of a single line end is parsed with no names, while the empty ZPL reply is not
  // parsed.
  bool parsed;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ListCase; a failure then prints the case name instead of the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ImageListReplies : public ::testing::TestWithParam<ListCase> {};

TEST_P(ImageListReplies, GiveTheNamesFitForCommands) {
  const ListCase& c = GetParam();
  const StoredList list = ParseImageList(c.language, c.reply, c.grfOnly, kStandard);
  // Checked apart from the flag below, because the text protocol gives names while its flag stays
  // false.
  EXPECT_EQ(list.names, c.names);
  EXPECT_EQ(list.parsed, c.parsed);
}

// In the DPL replies the first line is taken as the heading whatever it holds, so LOGO BMP is lost
// when it comes first, and a reply without AVAIL gives nothing. The ZPL entry BARE.GRF is left out
// because no size follows it. A hostile name drops only its own entry, and B|C is refused in DPL
// although | is not a control byte of kStandard. The text reply passes its length, 18, so that the
// NUL after its 17 characters reaches the parser, which must not leave it in C.PNG.
INSTANTIATE_TEST_SUITE_P(
    Languages, ImageListReplies,
    ::testing::Values(
        ListCase{"ZplAllFiles",
                 StoredLanguage::Zpl,
                 false,
                 "\r\n- DIR E:*.*\r\n*E:LOGO.GRF 1024\r\n*E:SEAL.PNG 2048\r\n*E:ARIAL.TTF 99\r\n*E:BARE.GRF\r\n- 5 "
                 "bytes free\r\n",
                 {"LOGO.GRF", "SEAL.PNG"},
                 true},
        ListCase{"ZplGrfSkipsHeadingAndFooter",
                 StoredLanguage::Zpl,
                 true,
                 "\r\n- DIR E:*.GRF\r\n*E:LOGO.GRF 1024\r\n*E:ICON.grf 77\r\n- 5 bytes free\r\n",
                 {"LOGO.GRF", "ICON.grf"},
                 true},
        ListCase{
            "ZplGrfOfFourLinesAddsNothingYetParses", StoredLanguage::Zpl, true, "a\r\nb\r\n*E:X.GRF 1\r\nd", {}, true},
        ListCase{"ZplHostileNames",
                 StoredLanguage::Zpl,
                 false,
                 "*E:A^XZ.GRF 1\r\n*E:B~JR.PNG 1\r\n*E:*.GRF 1\r\n*E:OK.BMP 1\r\n",
                 {"OK.BMP"},
                 true},
        ListCase{"ZplSilent", StoredLanguage::Zpl, false, "", {}, false},
        ListCase{"DplTypes",
                 StoredLanguage::Dpl,
                 false,
                 "FILES ON MODULE E\rLOGO BMP\rSEAL PNG\rICON XYZ\rPIC JPEG\r 0512000 AVAIL",
                 {"LOGO.BMP", "SEAL.PNG", "PIC.JPEG"},
                 true},
        ListCase{
            "DplHeadingNeverExamined", StoredLanguage::Dpl, false, "LOGO BMP\rSEAL PNG\rAVAIL", {"SEAL.PNG"}, true},
        ListCase{"DplLinesEndInLf",
                 StoredLanguage::Dpl,
                 false,
                 "FILES ON MODULE E\nLOGO BMP\nSEAL PNG\n 0512000 AVAIL\n",
                 {"LOGO.BMP", "SEAL.PNG"},
                 true},
        ListCase{"DplLinesEndInCrLf",
                 StoredLanguage::Dpl,
                 false,
                 "FILES ON MODULE E\r\nLOGO BMP\r\nSEAL PNG\r\n 0512000 AVAIL\r\n",
                 {"LOGO.BMP", "SEAL.PNG"},
                 true},
        ListCase{"DplWithoutAvail", StoredLanguage::Dpl, false, "HEAD\rLOGO BMP\r", {}, false},
        ListCase{
            "DplHostileName", StoredLanguage::Dpl, false, "HEAD\rA\x02x BMP\rB|C PNG\rOK GIF\rAVAIL", {"OK.GIF"}, true},
        ListCase{"Tspl",
                 StoredLanguage::Tspl,
                 false,
                 "LOGO.BMP\rREADME.TXT\rSEAL.png\r\r\x1A",
                 {"LOGO.BMP", "SEAL.png"},
                 true},
        ListCase{"TsplHostile", StoredLanguage::Tspl, false, "A\".BMP\rB.BMP\"\r\nKILL E,\"*\r\r\x1A", {}, true},
        ListCase{"EplOnlyPcx",
                 StoredLanguage::Epl,
                 false,
                 "LOGO.PCX\r\nFONT.TTF\r\n  \r\nseal.pcx\r\n",
                 {"LOGO.PCX", "seal.pcx"},
                 true},
        ListCase{"EplSingleEmptyPiece", StoredLanguage::Epl, false, "\r\n", {}, true},
        ListCase{"EplHostile", StoredLanguage::Epl, false, "*.PCX\r\nA\"B.PCX\r\n", {}, true},
        ListCase{"TextProtocolNeverCountsAsParsed",
                 StoredLanguage::Text,
                 false,
                 QString::fromLatin1("a.bmp,b.txt,C.PNG\0", 18),
                 {"a.bmp", "C.PNG"},
                 false},
        ListCase{"TextProtocolHostile", StoredLanguage::Text, false, "x\".bmp,y\r\n.png,ok.gif", {"ok.gif"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The trailing comma of "a.pdf,b.pdf," yields an empty third entry, yet a wholly empty reply
// yields no entry at all instead of one empty name.
TEST(CommaLists, KeepEveryPieceTheEmptyLastOneIncludedButNoHostileName) {
  EXPECT_EQ(ParseCommaList("a.pdf,b.pdf,"), (QStringList{"a.pdf", "b.pdf", ""}));
  EXPECT_EQ(ParseCommaList("a\".pdf,ok.csv"), QStringList{"ok.csv"});
  EXPECT_TRUE(ParseCommaList("").isEmpty());
}

// Zeros go in on the left, and a number that already has four digits stays as it is. The DPL image
// print expected below carries such a field, CL0800.
TEST(ZeroPadNumber, FillsToFourDigits) {
  EXPECT_EQ(ZeroPadNumber("0"), "0000");
  EXPECT_EQ(ZeroPadNumber("30"), "0030");
  EXPECT_EQ(ZeroPadNumber("800"), "0800");
  EXPECT_EQ(ZeroPadNumber("1000"), "1000");
}

// --- commands ---

QString Texts(const QList<StoredCommand>& commands) {
  // Flattens a command list into one string, so that a single comparison covers the order, the
  // number, the way of sending and the text of the commands.
  QString all;
  for (const StoredCommand& c : commands) {
    // The text protocol keeps verb, kind and value in separate fields, so they are joined here;
    // +reply marks a command whose answer is to be read.
    if (c.way == StoredCommand::Way::TextDo)
      all += QStringLiteral("do ") + QString::fromLatin1(c.verb) + u' ' + QString::fromLatin1(c.kind) + u' ' + c.value +
             (c.readReply ? QStringLiteral(" +reply") : QString());
    else
      all += (c.way == StoredCommand::Way::RawLine ? QStringLiteral("line:") : QStringLiteral("write:")) + c.text;
    // Closes each command, the last one included, so an empty command list gives an empty string
    // and two commands can't pass for one.
    all += u'|';
  }
  return all;
}

struct CommandCase {
  const char* name;
  StoredLanguage language;
  // The expected list request is taken with the GRF-only flag set; the other three are in the
  // notation of Texts.
  QString list, deleteAll, deleteOne, print;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// The fixture is empty and exists only to carry the parameter. The plain TEST cases under the same
// suite name further down belong to another suite, since the parameterized one is prefixed with
// Languages.
class ImageCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ImageCommands, AreTheLanguagesOwn) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(ImageListRequest(c.language, true, kStandard), c.list);
  // Two names show how the languages differ: ZPL puts both ^ID commands into one ^XA block, DPL,
  // TSPL and the text protocol send one command per name, and EPL sends a single GK"*".
  EXPECT_EQ(Texts(ImageDeleteAll(c.language, {"LOGO.PCX", "SEAL.PCX"}, kStandard)), c.deleteAll);
  // EPL names the image without its extension, so LOGO.PCX becomes GK"LOGO"; the others keep the
  // full name.
  EXPECT_EQ(Texts(ImageDelete(c.language, "LOGO.PCX", kStandard)), c.deleteOne);
  EXPECT_EQ(Texts(ImagePrint(c.language, "LOGO.PCX", kStandard)), c.print);
  // Each name is refused in all five languages, not just in the one where its character means
  // something: * is a wildcard in ZPL and EPL, and a quote would end a TSPL or EPL string.
  for (const QString& hostile : {QStringLiteral("A^XZ"), QStringLiteral("*"), QStringLiteral("A\"B"), QString()}) {
    EXPECT_TRUE(ImageDelete(c.language, hostile, kStandard).isEmpty()) << hostile.toStdString();
    EXPECT_TRUE(ImagePrint(c.language, hostile, kStandard).isEmpty()) << hostile.toStdString();
    // Matters most for EPL, whose delete-all is a wildcard: a list with no fit name must send
    // nothing instead of GK"*".
    EXPECT_TRUE(ImageDeleteAll(c.language, {hostile}, kStandard).isEmpty()) << hostile.toStdString();
  }
}

// The print commands go out as one write holding the whole job, with its line ends spelled out,
// while deletes go as lines. The text protocol's print reads no reply, unlike its deletes.
INSTANTIATE_TEST_SUITE_P(
    Languages, ImageCommands,
    ::testing::Values(
        CommandCase{"Zpl", StoredLanguage::Zpl, "^XA\r\n^HWE:*.GRF\r\n^XZ",
                    "line:^XA\r\n^IDE:LOGO.PCX\r\n^IDE:SEAL.PCX\r\n^XZ|", "line:^XA\r\n^IDE:LOGO.PCX\r\n^XZ|",
                    "write:^XA^PW1000^LL480^PON^FO100,100^XGE:LOGO.PCX^FS^XZ\r\n\r\n\r\n\r\n|"},
        CommandCase{"Dpl", StoredLanguage::Dpl, "\x02WG", "line:\x02xEGLOGO.PCX\r|line:\x02xEGSEAL.PCX\r|",
                    "line:\x02xEGLOGO.PCX\r|",
                    "write:\x02m\r\n\x02KcLW1000;CL0800\r\n\x02L\r\n1Y0000000000030LOGO.PCX\r\nE\r\r\n|"},
        CommandCase{"Tspl", StoredLanguage::Tspl, "~!F", "line:KILL E,\"LOGO.PCX\"|line:KILL E,\"SEAL.PCX\"|",
                    "line:KILL E,\"LOGO.PCX\"|",
                    "write:SIZE 100mm,80mm\r\nDIRECTION 1,0\r\nCLS\r\nPUTBMP 0,0,\"LOGO.PCX\"\r\nPRINT 1,1\r\n|"},
        CommandCase{"Epl", StoredLanguage::Epl, "UG", "line:GK\"*\"|", "line:GK\"LOGO\"|",
                    "write:GG0,0,\"LOGO\"\r\nP1\r\n|"},
        CommandCase{"TextProtocol", StoredLanguage::Text, "\"bitmaps\"",
                    "do \"delete\" \"bitmaps\" LOGO.PCX +reply|do \"delete\" \"bitmaps\" SEAL.PCX +reply|",
                    "do \"delete\" \"bitmaps\" LOGO.PCX +reply|", "do \"print\" \"bitmaps\" LOGO.PCX|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCommands, DplFollowsTheControlCodeSetAndDeleteAllSkipsHostileNames) {
  // Printable bytes that differ from kStandard, so a control byte fixed in the code would show up
  // in the expected texts.
  const program::DplControlBytes alternate2{'^', '~', '|'};
  EXPECT_EQ(ImageListRequest(StoredLanguage::Dpl, false, alternate2), "~WG");
  // The first bar is the third control byte, which ends the command, and the second is the
  // separator of Texts. B^C.BMP is skipped without stopping the delete of A.BMP.
  EXPECT_EQ(Texts(ImageDeleteAll(StoredLanguage::Dpl, {"A.BMP", "B^C.BMP"}, alternate2)), "line:~xEGA.BMP||");
  // Without the GRF-only flag ZPL asks for *.*, so the parser has to sort out the images itself,
  // as in the ZplAllFiles case.
  EXPECT_EQ(ImageListRequest(StoredLanguage::Zpl, false, kStandard), "^XA\r\n^HWE:*.*\r\n^XZ");
}

TEST(ImageCommands, OnlyTheTextProtocolConfirmsItsDeletes) {
  // These four languages are the ones whose deletes above carry no +reply mark; the two must
  // agree, or a delete would be reported on an answer that was not read.
  for (StoredLanguage l : {StoredLanguage::Zpl, StoredLanguage::Dpl, StoredLanguage::Tspl, StoredLanguage::Epl})
    EXPECT_FALSE(DeleteIsConfirmed(l));
  EXPECT_TRUE(DeleteIsConfirmed(StoredLanguage::Text));
}

// --- fonts ---

TEST(FontLists, TextProtocolMemoriesFollowTheMode) {
  const QString reply = "R_ARIAL.TTF,E_SONG.TTF,LOGO.BMP,R_A\"B.TTF";
  // In mode 2 the R_ or E_ in front gives the memory and is cut from the name. LOGO.BMP goes for
  // its type and R_A"B.TTF for its quote.
  EXPECT_EQ(ParseTextFontList(reply, 2, false),
            (QList<FontRow>{{FontMemory::R, "ARIAL.TTF"}, {FontMemory::E, "SONG.TTF"}}));
  // In mode 1 the prefix is part of the name and each row is put in memory E, even R_ARIAL.TTF.
  EXPECT_EQ(ParseTextFontList(reply, 1, false),
            (QList<FontRow>{{FontMemory::E, "R_ARIAL.TTF"}, {FontMemory::E, "E_SONG.TTF"}}));
  // The last argument adds the SIMSUN.TTF row after the rows read from the printer.
  EXPECT_EQ(ParseTextFontList("E_SONG.TTF", 2, true),
            (QList<FontRow>{{FontMemory::E, "SONG.TTF"}, {FontMemory::E, "SIMSUN.TTF"}}));
  EXPECT_TRUE(ParseTextFontList("", 2, true).isEmpty())
      << "a silent printer lists nothing, not even the developer's row";
}

TEST(FontLists, DplKeepsARowForALineWithoutAFont) {
  // LONELY has no second word and becomes a row with an empty name, whereas the name with a
  // control byte in it gives no row at all. The heading gives none either.
  EXPECT_EQ(ParseDplFontList("HEAD\rARIAL TTF\rLONELY\rBIG FNT\rBAD\x02 TTF\rAVAIL", '\r'),
            (QList<FontRow>{{FontMemory::E, "ARIAL.TTF"}, {FontMemory::E, ""}, {FontMemory::E, "BIG.FNT"}}));
  // As with images, a reply that never reaches AVAIL counts for nothing, even though it holds a
  // complete font line.
  EXPECT_TRUE(ParseDplFontList("HEAD\rARIAL TTF\r", '\r').isEmpty());
}

// The printer may end its lines in CR, LF or CR LF: the rows are the same,
// the free-space line before "AVAIL" among them as a row without a font, and a
// line end right before "AVAIL" adds no row.
TEST(FontLists, DplLinesMayEndInCrLfOrBoth) {
  const QList<FontRow> rows{
      {FontMemory::E, "ARIAL.TTF"}, {FontMemory::E, ""}, {FontMemory::E, "BIG.FNT"}, {FontMemory::E, ""}};
  for (const char* end : {"\r", "\n", "\r\n"}) {
    // Line ends are invisible in a failure message, so the trace shows them in hex: 0d, 0a or
    // 0d0a.
    SCOPED_TRACE(QByteArray(end).toHex().toStdString());
    const QString e = QLatin1String(end);
    // The last argument stays a carriage return for all three line ends, so the parser must cope
    // with a reply that does not use the terminator it was given.
    EXPECT_EQ(ParseDplFontList("FONTS" + e + "ARIAL TTF" + e + "LONELY" + e + "BIG FNT" + e + "0512000 AVAIL" + e,
                               '\r'),
              rows);
    EXPECT_EQ(ParseDplFontList("FONTS" + e + "ARIAL TTF" + e + "AVAIL", '\r'),
              (QList<FontRow>{{FontMemory::E, "ARIAL.TTF"}}));
  }
}

TEST(FontDeletes, CarryTheMemoryPrefixInTheTextProtocolOnly) {
  const FontRow r{FontMemory::R, "ARIAL.TTF"};
  EXPECT_EQ(Texts(FontDelete(false, r, 2, kStandard)), "do \"delete\" \"fonts\" R_ARIAL.TTF +reply|");
  EXPECT_EQ(Texts(FontDelete(false, r, 1, kStandard)), "do \"delete\" \"fonts\" ARIAL.TTF +reply|");
  // The first argument selects the DPL form; mode 2 is still passed, and the R_ prefix must not
  // appear.
  EXPECT_EQ(Texts(FontDelete(true, r, 2, kStandard)), "line:\x02xEARIAL.TTF\r|");
  EXPECT_TRUE(FontDelete(true, {FontMemory::E, ""}, 2, kStandard).isEmpty()) << "a row without a name sends nothing";
  EXPECT_EQ(DplFontListRequest(kStandard), "\x02WF");
}

FontTestInput TestInput(FontTestJob job, const QString& text) {
  // Memory R with mode 2 makes the ZPL job name the font R_ARIAL.TTF, while the DPL and TSPL jobs
  // leave the prefix out. The encoding flags keep their defaults until a test sets them.
  FontTestInput in;
  in.job = job;
  in.row = {FontMemory::R, "ARIAL.TTF"};
  in.protocolMode = 2;
  in.text = text;
  in.control = kStandard;
  return in;
}

TEST(FontTestJobs, ZplPlacesOneFieldPerLineAndEncodesAsItAnnounces) {
  FontTestInput in = TestInput(FontTestJob::Zpl, QStringLiteral("Ab\r\n\u00e9"));
  // Each line of the text gets its own font command and origin, 60 dots below the one before: 100,
  // then 160.
  EXPECT_EQ(FontTestJobText(in),
            "^XA\r\n^CI28\r\n^A@N,50,50,R_ARIAL.TTF\r\n^FO100,100\r\n^FDAb^FS\r\n^A@N,50,50,R_ARIAL.TTF\r\n"
            "^FO100,160\r\n^FD\u00e9^FS\r\n^XZ\r\n");
  EXPECT_TRUE(BuildFontTestJob(in).contains("\xC3\xA9")) << "^CI28 announces UTF-8";
  // Switches the announcement from ^CI28 to ^CI14, and the bytes of the text must change with it,
  // or the printer would read them in the wrong encoding.
  in.doubleByte = true;
  in.utf8Chosen = true;  // a choice that disagrees with the value: the announcement decides
  const QByteArray twoByte = BuildFontTestJob(in);
  EXPECT_TRUE(twoByte.contains("^CI14"));
  EXPECT_TRUE(twoByte.contains("^FD\xA8\xA6^FS")) << "^CI14 announces the two-byte Chinese page";
  in.text = QStringLiteral("中文");
  EXPECT_TRUE(BuildFontTestJob(in).contains("^FD\xD6\xD0\xCE\xC4^FS"));
}

TEST(FontTestJobs, TheOtherLanguagesJobs) {
  // One input is reused for all the jobs below, so a field set for one job stays in force for the
  // next until it is overwritten.
  FontTestInput in = TestInput(FontTestJob::Dpl, QStringLiteral("Hi"));
  in.utf8Chosen = true;
  // The DPL record names the font without its extension, ARIAL, where the TSPL jobs quote
  // ARIAL.TTF.
  EXPECT_EQ(FontTestJobText(in),
            "\x02m\r\n\x02KcLW1000;CL800\r\n\x02L\r\n1911UARIAL06000030P010P010Hi\r\nE\r\r\n");
  in.job = FontTestJob::TsplText;
  in.utf8Chosen = false;
  EXPECT_EQ(FontTestJobText(in),
            "CODEPAGE 936\r\nSIZE 100 mm,80 mm\r\nCLS\r\nTEXT 10,10,\"ARIAL.TTF\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n");
  in.text = QStringLiteral("中文");
  EXPECT_TRUE(BuildFontTestJob(in).contains("\"\xD6\xD0\xCE\xC4\"")) << "CODEPAGE 936 is the two-byte Chinese page";
  in.text = QStringLiteral("Hi");
  in.job = FontTestJob::TsplLines;
  in.text = "a\r\nb";
  // One TEXT command per line, 50 dots apart: 120, then 170.
  EXPECT_EQ(FontTestJobText(in),
            "SIZE 100mm,60mm\r\nGAP 0mm,0mm\r\nCLS\r\nTEXT 20,120,\"ARIAL.TTF\",0,40,60,\"a\"\r\n"
            "TEXT 20,170,\"ARIAL.TTF\",0,40,60,\"b\"\r\nPRINT 1,1\r\n");
  in.job = FontTestJob::ZplAsTspl;
  // Unlike TsplLines, this job keeps the text in a single TEXT command, with the line break inside
  // the quotes.
  EXPECT_EQ(FontTestJobText(in),
            "SIZE 100mm,80mm\r\nCLS\r\nTEXT 10,10,\"ARIAL.TTF\",0,1,1,\"a\r\nb\"\r\nPRINT 1,1\r\n");
}

// A test text is print data: a ZPL prefix in it would start a command of its
// own (~JR resets the printer) and a double quote would end TSPL's string, so
// those go in the language's escaped form; any other text goes as typed.
TEST(FontTestJobs, TextThatWouldStartACommandGoesInTheLanguagesEscapedForm) {
  struct Case {
    FontTestJob job;
    QString text;
    // A fragment that must occur in the job, not the whole job; it reaches past the text on both
    // sides where the neighbouring commands matter.
    QByteArray sent;
  };
  // In ZPL ^, ~ and _ become _5E, _7E and _5F behind ^FH. The underscore must be escaped too,
  // being the escape sign once ^FH is set, but off_now has no ^ or ~, gets no ^FH and keeps its
  // underscore. The choice is made line by line, so plain goes without ^FH. In TSPL only the quote
  // changes, to \["], and ^~_ stays as typed.
  const Case cases[] = {
      {FontTestJob::Zpl, QStringLiteral("50% off_now"), "^FO100,100\r\n^FD50% off_now^FS\r\n"},
      {FontTestJob::Zpl, QStringLiteral("a^FS~JR_b\r\nplain"),
       "^FO100,100\r\n^FH^FDa_5EFS_7EJR_5Fb^FS\r\n^A@N,50,50,R_ARIAL.TTF\r\n^FO100,160\r\n^FDplain^FS\r\n"},
      {FontTestJob::TsplText, QStringLiteral("say \"hi\""), ",0,48,48,\"say \\[\"]hi\\[\"]\"\r\nPRINT"},
      {FontTestJob::TsplLines, QStringLiteral("a\"b\r\nc"),
       ",0,40,60,\"a\\[\"]b\"\r\nTEXT 20,170,\"ARIAL.TTF\",0,40,60,\"c\"\r\n"},
      {FontTestJob::ZplAsTspl, QStringLiteral("5\" tall"), ",0,1,1,\"5\\[\"] tall\"\r\n"},
      {FontTestJob::TsplText, QStringLiteral("^~_ as they are"), ",0,48,48,\"^~_ as they are\"\r\n"},
  };
  for (const Case& c : cases) {
    const QByteArray job = BuildFontTestJob(TestInput(c.job, c.text));
    EXPECT_TRUE(job.contains(c.sent)) << job.toStdString();
  }
}

TEST(FontTestJobs, NothingForABlankTextOrAnUnfitName) {
  // Two spaces count as blank, so the text is judged by its content and not by its length.
  EXPECT_TRUE(BuildFontTestJob(TestInput(FontTestJob::Zpl, QStringLiteral("  "))).isEmpty());
  FontTestInput in = TestInput(FontTestJob::Zpl, QStringLiteral("x"));
  // The font name is written into the command itself, where ^XZ would end the label early; the
  // whole job is dropped, as a name has no escaped form here.
  in.row.name = QStringLiteral("A^XZ");
  EXPECT_TRUE(BuildFontTestJob(in).isEmpty());
}

// --- template names ---

class TemplateNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both stands in the dot list and in the underscore list, to show which one wins. Keep and
    // Plain reach the same rule through two different keys, and Other is in no list, so it shows
    // the default.
    catalog::LoadModelCatalog(
        env.WriteProgramFile(QStringLiteral("Catalog.ini"),
                             "[Lists]\nTemplateNameKeepModels=,Keep,\nTemplateDotZplModels=,Dot,Both,\n"
                             "TemplateUnderscoreZplModels=,Under,Both,\n[Features]\nGetFtnList_Tmp_Find_"
                             "FileNameWithPPLStyle__01_IsN=,Plain,\n"));
  }
  // The catalog is loaded by a free function and does not belong to the fixture, so it is loaded
  // anew here, while env still exists.
  void TearDown() override { catalog::LoadModelCatalog(QString()); }
  static catalog::FileFacts Files(const char* model) {
    return catalog::ProfileOfModel(QString::fromLatin1(model))->Files();
  }
  testenv::TestEnv env;
};

TEST_F(TemplateNames, FollowModelAndProtocol) {
  const TemplateNameRule dot = TemplateNameRuleFor(Files("Dot"), 2);
  // The .ZPL before the last extension is cut in either letter case and the extension keeps its
  // own, so XYZ.zpl.PRN shows as XYZ.PRN. LOGO.BMP is no template and is left out.
  EXPECT_EQ(ParseTemplateList("ABC.ZPL.prn,XYZ.zpl.PRN,LOGO.BMP", dot), (QStringList{"ABC.prn", "XYZ.PRN"}));
  // The way back: a name picked from the list must get its marker again to match the file in the
  // printer.
  EXPECT_EQ(StoredTemplateName("ABC.prn", dot), "ABC.ZPL.prn");
  const TemplateNameRule under = TemplateNameRuleFor(Files("Under"), 2);
  EXPECT_EQ(ParseTemplateList("ABC_ZPL.prn", under), QStringList{"ABC.prn"});
  EXPECT_EQ(StoredTemplateName("ABC.prn", under), "ABC_ZPL.prn");
  const TemplateNameRule both = TemplateNameRuleFor(Files("Both"), 2);
  // With both markers allowed, either is cut on reading, but the name built for the printer takes
  // the dot form.
  EXPECT_EQ(ParseTemplateList("A_ZPL.prn,B.ZPL.prn", both), (QStringList{"A.prn", "B.prn"}));
  EXPECT_EQ(StoredTemplateName("A.prn", both), "A.ZPL.prn");
  // Protocol 1 applies the dot rule even to a model in no list; the last check shows that protocol
  // 2 leaves such a model's names alone.
  EXPECT_EQ(StoredTemplateName("ABC.prn", TemplateNameRuleFor(Files("Other"), 1)), "ABC.ZPL.prn");
  // Tested with protocol 1 because that is where the dot rule would otherwise apply: the list
  // shows the marker and the stored name gets no second one.
  for (const char* keep : {"Keep", "Plain"}) {
    const TemplateNameRule rule = TemplateNameRuleFor(Files(keep), 1);
    EXPECT_EQ(StoredTemplateName("A.ZPL.prn", rule), "A.ZPL.prn");
    EXPECT_EQ(ParseTemplateList("A.ZPL.prn", rule), QStringList{"A.ZPL.prn"});
  }
  EXPECT_EQ(StoredTemplateName("ABC.prn", TemplateNameRuleFor(Files("Other"), 2)), "ABC.prn");
}

TEST_F(TemplateNames, HostileNamesAreNotListed) {
  // The length 39 covers 37 characters and two NULs, which must not stick to OK.prn. B is dropped
  // for lacking the .prn extension, the others for a quote, a caret or an asterisk.
  EXPECT_EQ(ParseTemplateList(QString::fromLatin1("A\".prn,B,C.prn,D^XZ.prn,E*.prn,OK.prn\0", 39), {}),
            (QStringList{"C.prn", "OK.prn"}));
}

TEST(AutoformMode, ReadsAndValues) {
  EXPECT_TRUE(AutoformOnFromKey(1));
  EXPECT_FALSE(AutoformOnFromKey(2));
  EXPECT_TRUE(AutoformOnFromText("on"));
  EXPECT_FALSE(AutoformOnFromText("ON")) << "the test is exact";
  // The second argument picks the form of the value, a digit when true and a word when false; the
  // first is the state to set.
  EXPECT_EQ(AutoformSwitchValue(true, true), "1");
  EXPECT_EQ(AutoformSwitchValue(false, true), "0");
  EXPECT_EQ(AutoformSwitchValue(true, false), "on");
  EXPECT_EQ(AutoformSwitchValue(false, false), "off");
}

}  // namespace
