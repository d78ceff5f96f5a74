#include "platform/IniLines.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "support/TestEnv.h"

using platform::IniFile;
using platform::IniLines;
using testenv::TestEnv;

namespace {

QByteArray Utf16File(const QString& text) {
  return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

IniLines LoadLines(const QString& path, qsizetype pieceBytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  IniLines lines;
  lines.Load(file, pieceBytes);
  return lines;
}

struct PiecesCase {
  const char* name;
  QByteArray file;
  IniLines::Encoding encoding;
  QStringList lines;
  const char* kinds;   // per line: 'S' section, 'K' key, '-' neither
  QByteArray written;  // what the lines give back as a file
};

void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

// Pieces of one byte upwards cut characters, line ends and long lines apart;
// the lines come out as from the whole file read at once.
class IniPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(IniPiecesTest, LinesDoNotDependOnThePieceSize) {
  TestEnv env;
  const PiecesCase& c = GetParam();
  const QString path = TestEnv::WriteFile(env.Root() + "p.ini", c.file);
  for (const qsizetype pieceBytes :
       {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), IniLines::kReadPieceBytes}) {
    SCOPED_TRACE(pieceBytes);
    const IniLines lines = LoadLines(path, pieceBytes);
    EXPECT_EQ(lines.FileEncoding(), c.encoding);
    QStringList texts;
    QString kinds;
    for (int i = 0; i < lines.Count(); ++i) {
      texts << lines.Text(i);
      kinds += lines.KindOf(i) == IniLines::Kind::Section ? u'S' : lines.KindOf(i) == IniLines::Kind::Key ? u'K' : u'-';
      const IniLines::Parsed parsed = IniLines::Parse(c.lines.value(i));
      EXPECT_EQ(lines.Name(i), parsed.name.toString()) << i;
      EXPECT_EQ(lines.Value(i), parsed.value.toString()) << i;
    }
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(kinds, QString::fromLatin1(c.kinds));
    EXPECT_EQ(lines.Encoded(), c.written);
  }
}

const QByteArray kUtf8 = "; note\r\n[A]\r\nname=\xE8\xAF\xBB\xE5\x8F\x96\r\n\xEF\xBB\xBFkey=v\r\nlong=" +
                         QByteArray(40, 'x') + "\r\n\r\n";
// Names and values among characters of two, three and four bytes and blanks
// beyond ASCII (U+3000), and a line too long to note its places.
const QByteArray kWideCharacters =
    "[\xC3\xA9t\xC3\xA9]\r\n\xF0\x9F\x98\x80 k\xE8\xAF\xBB \xE3\x80\x80=\xE3\x80\x80 v\xC3\xA9 \r\n"
    "long= " +
    QByteArray(70000, 'y') + " \r\n";
const QString kUtf16 = QStringLiteral("[A]\r\nx=\u0A41\u4E00") + QChar(0xD800) + QStringLiteral("\r\n");
// UTF-8 up to the last line, whose byte 0xE9 makes the whole file ANSI.
const QByteArray kLateAnsi = "[A]\r\nfirst=\xE8\xAF\xBB\r\nname=Caf\xE9\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, IniPiecesTest,
    ::testing::Values(PiecesCase{"utf8",
                                 kUtf8,
                                 IniLines::Encoding::Utf8,
                                 {"; note", "[A]", QStringLiteral("name=读取"), QStringLiteral("\uFEFFkey=v"),
                                  "long=" + QString(40, u'x'), ""},
                                 "-SKKK-",
                                 kUtf8},
                      PiecesCase{"characters_of_many_bytes",
                                 kWideCharacters,
                                 IniLines::Encoding::Utf8,
                                 {QString::fromUtf8(kWideCharacters.split('\r').at(0)),
                                  QString::fromUtf8(kWideCharacters.split('\r').at(1).mid(1)),
                                  QString::fromUtf8("long= " + QByteArray(70000, 'y') + " ")},
                                 "SKK",
                                 kWideCharacters},
                      PiecesCase{"line_feeds_and_no_last_break",
                                 "a=1\nb=2\r\n[B]",
                                 IniLines::Encoding::Utf8,
                                 {"a=1", "b=2", "[B]"},
                                 "KKS",
                                 "a=1\r\nb=2\r\n[B]\r\n"},
                      PiecesCase{"utf8_bom_with_a_broken_character",
                                 "\xEF\xBB\xBF[A]\r\nx=\xE2\x82\r\n",
                                 IniLines::Encoding::Utf8Bom,
                                 {"[A]", QStringLiteral("x=\uFFFD\uFFFD")},
                                 "SK",
                                 "\xEF\xBB\xBF[A]\r\nx=\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
                      // Valid text is kept as read, but a second BOM opening the file is not.
                      PiecesCase{"utf8_bom_twice",
                                 "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nx=\xC3\xA9\r\n",
                                 IniLines::Encoding::Utf8Bom,
                                 {"[A]", QStringLiteral("x=\u00E9")},
                                 "SK",
                                 "\xEF\xBB\xBF[A]\r\nx=\xC3\xA9\r\n"},
                      // U+0A41 U+4E00 are the bytes 41 0A 00 4E: a line feed and a NUL at an odd place.
                      PiecesCase{"utf16_with_a_lone_surrogate_and_an_odd_last_byte",
                                 Utf16File(kUtf16) + 'A',
                                 IniLines::Encoding::Utf16LeBom,
                                 {"[A]", QStringLiteral("x=\u0A41\u4E00") + QChar(0xD800)},
                                 "SK",
                                 Utf16File(kUtf16) + 'A'},
                      PiecesCase{"ansi_found_late",
                                 kLateAnsi,
                                 IniLines::Encoding::Ansi,
                                 {"[A]", platform::FromAnsi("first=\xE8\xAF\xBB"), QStringLiteral("name=Café")},
                                 "SKK",
                                 kLateAnsi},
                      PiecesCase{"empty", "", IniLines::Encoding::Utf8, {}, "", ""}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

// A file of several read pieces: a section far in reads, and a write changes
// its one line and leaves every other byte as it was.
TEST(IniFile, AFileOfManyPiecesReadsAndWritesInPlace) {
  TestEnv env;
  QByteArray before;
  int sections = 0;
  while (before.size() < 3 * IniLines::kReadPieceBytes) {
    before += "[S" + QByteArray::number(++sections) + "]\r\n";
    for (int key = 0; key < 100; ++key) before += "key" + QByteArray::number(key) + "=value\r\n";
  }
  const QString path = TestEnv::WriteFile(env.Root() + "big.ini", before);
  const QString last = QStringLiteral("S%1").arg(sections);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString(last, "key99"), "value");
  EXPECT_EQ(ini.ReadSections().size(), sections);
  ASSERT_TRUE(ini.WriteString(last, "key99", "changed"));
  QByteArray expected = before;
  expected.replace(expected.size() - 13, 13, "key99=changed\r\n");
  EXPECT_EQ(TestEnv::ReadFile(path), expected);
}

}  // namespace
