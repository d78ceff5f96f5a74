/*
 * Checks INI reading and writing against real files, mostly by comparing the exact bytes left on
 * disk. Reads go through an IniFile or through the cached view behind IniRead, and both must see
 * what any writer last stored. Writes must touch only the lines they name, keep the encoding and
 * file mode, and report failure with the old file intact. Each test builds its own files under a
 * TestEnv root, so the tests share only the constant sample text and a few helpers.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <thread>

#include "support/FileSizeLimit.h"
#include "support/PipeWatch.h"
#include "support/TestEnv.h"

using platform::IniFile;
using testenv::TestEnv;

namespace {

// Holds the awkward inputs on purpose: a blank after Norvo, quoted blanks, a key and a section
// repeated in another case, an empty value, and a value with further equals signs. Several tests
// compare against these exact bytes or list these keys in order, so a change here has to be
// carried into their expectations.
const QByteArray kSample =
    "; comment\r\n"
    "[Option]\r\n"
    "ToolType = Norvo \r\n"
    "OemCo=Norvo_Norvo\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Empty=\r\n"
    "\r\n"
    "[option]\r\n"
    "Later=ignored\r\n"
    "[Other]\r\n"
    "Key=value=with=equals\r\n";

// An expected empty string covers both an empty value and a missing key or section, since
// ReadString without a default returns empty for each. ValueExists is what tells them apart.
struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsWithProfileSemantics) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", kSample);
  const ReadCase c = GetParam();
  EXPECT_EQ(IniFile(path).ReadString(c.section, c.key), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest,
                         ::testing::Values(ReadCase{"Option", "ToolType", "Norvo"},       // trimmed
                                           ReadCase{"OPTION", "tooltype", "Norvo"},       // any case
                                           ReadCase{"Option", "Quoted", "  spaced  "},    // quotes kept blanks
                                           ReadCase{"Option", "Dup", "first"},            // first key wins
                                           ReadCase{"Option", "Later", ""},               // first section wins
                                           ReadCase{"Option", "Empty", ""},
                                           ReadCase{"Option", "Missing", ""},
                                           ReadCase{"Nope", "ToolType", ""},
                                           ReadCase{"Other", "Key", "value=with=equals"},
                                           ReadCase{"Option", "; comment", ""}));

// Names are matched trimmed and in any case, also beyond ASCII and beyond the
// length of the usual names.
class IniNameCaseTest : public ::testing::TestWithParam<ReadCase> {};

// The file is UTF-8 without a byte order mark, and both lookup names are decoded from UTF-8 too,
// so the comparison is between characters and not bytes.
TEST_P(IniNameCaseTest, MatchesNamesInAnyCase) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "n.ini",
                                          "[Größe]\r\n"
                                          "Maß=Ä\r\n"
                                          "A_Key_Longer_Than_Most_0123456789_0123456789_0123456789_0123456789_"
                                          "0123456789_0123456789_0123456789=long\r\n"
                                          "[Plain Section]\r\n"
                                          "Plain Key=plain\r\n"
                                          "Kelvin=cold\r\n");
  const ReadCase c = GetParam();
  EXPECT_EQ(IniFile(path).ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
            QString::fromUtf8(c.expected));
}

// U+212A is the Kelvin sign, which case folding turns into a plain k, so it has to find the ASCII
// key Kelvin. A shortcut that treats non-ASCII names as unequal to ASCII ones would miss it.
// "Plain Ké" has 8 characters but 9 UTF-8 bytes, as many as "Plain Key", so equal byte length must
// not pass for a match. The long key has 99 characters and is asked for in lower case.
INSTANTIATE_TEST_SUITE_P(Cases, IniNameCaseTest,
                         ::testing::Values(ReadCase{" plain SECTION ", " PLAIN key ", "plain"},  // blanks around
                                           ReadCase{"GRÖSSE", "MAß", ""},                     // folded, not spelt out
                                           ReadCase{"gRÖßE", "mAß", "Ä"},                     // any case beyond ASCII
                                           ReadCase{"Plain Section", "\u212Aelvin", "cold"},  // folds into ASCII
                                           ReadCase{"Plain Section", "Plain Ké", ""},         // near but not it
                                           ReadCase{"Plain Section", "Plain Ke", ""},         // a shorter name
                                           ReadCase{"größe",
                                                    "a_key_longer_than_most_0123456789_0123456789_0123456789_"
                                                    "0123456789_0123456789_0123456789_0123456789",
                                                    "long"}));

TEST(IniFile, MissingFileReadsEmpty) {
  TestEnv env;
  IniFile ini(env.Root() + "missing.ini");
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadString("A", "B"), QString());
  EXPECT_EQ(ini.ReadString("A", "B", "def"), "def");
  EXPECT_TRUE(ini.ReadSections().isEmpty());
}

// The section and key are found in any case, but the line is written with the caller's spelling:
// OemCo becomes OEMCO. The header [Option] keeps its own spelling, and so do the comment, the
// duplicates and the blank lines.
TEST(IniFile, WriteChangesOneLineInPlaceAndKeepsTheRest) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", kSample);
  IniFile ini(path);
  ASSERT_TRUE(ini.WriteString("option", "OEMCO", "Norvo_Qelt"));
  QByteArray expected = kSample;
  expected.replace("OemCo=Norvo_Norvo", "OEMCO=Norvo_Qelt");
  EXPECT_EQ(TestEnv::ReadFile(path), expected);
}

// A disk that takes no more: the write fails, is told, and the file stays as it was.
TEST(IniFile, AWriteTheDiskRefusesKeepsTheOldFile) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", kSample);
  IniFile ini(path);
  bool written = true;
  {
    // Only the write and the check that the limit took hold run under it. The result is carried
    // out of the block, so the old file is read back and compared once the limit is gone.
    const testenv::ScopedFileSizeLimit full(16);
    ASSERT_TRUE(full.Set());
    // Starts out true above, so the later check passes only if this call really returned false.
    written = ini.WriteString("option", "OemCo", "Norvo_Qelt");
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(ini.LastError().isEmpty());
  EXPECT_EQ(TestEnv::ReadFile(path), kSample);
}

// A pipe where the file should be is not read (the read would wait for a
// writer that never comes) and not replaced: it reads as no file, and every
// kind of write is refused and leaves it as it is.
TEST(IniFile, APipeInTheFilesPlaceIsNeitherReadNorReplaced) {
  TestEnv env;
  const QString path = env.Root() + "pipe.ini";
  // Collects the results while the pipe is being watched; most are judged after the watch has
  // ended.
  struct Outcome {
    QString read, cachedRead;
    bool written, writtenAnew, erased;
    QString why;
  } outcome;
  {
    const testenv::PipeWatch pipe({path});
    ASSERT_TRUE(pipe.Made());
    // The default "none" differs from an empty string, so the check proves that the default was
    // used and not that an empty value was read.
    outcome.read = IniFile(path).ReadString("A", "x", "none");
    outcome.cachedRead = platform::IniRead(path, "A", "x", "none");
    IniFile ini(path);
    outcome.written = ini.WriteString("A", "x", "1");
    outcome.why = ini.LastError();
    outcome.writtenAnew = ini.WriteAnew({{"A", "x", "1"}});
    outcome.erased = ini.EraseSection("A");
    // Has to be asked while the watch is still alive. Both ways of reading and the three kinds of
    // write have run by now, so one count covers them together.
    EXPECT_EQ(pipe.Readers(), 0) << "the pipe was opened for reading";
  }
  EXPECT_EQ(outcome.read, "none");
  EXPECT_EQ(outcome.cachedRead, "none");
  EXPECT_FALSE(outcome.written);
  EXPECT_TRUE(outcome.why.contains(path)) << outcome.why.toStdString();
  EXPECT_FALSE(outcome.writtenAnew);
  EXPECT_FALSE(outcome.erased) << "a section of a file not read cannot be said to be gone";
  // A write that puts a new file in place of the old one would leave a regular file here, so
  // existing without being a regular file shows that the pipe is still there.
  EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "the pipe was replaced";
}

// The new key z goes right after x=1, before the blank line that separates [A] from [B], so the
// gap between sections stays where it was. The new section C gets a blank line of its own in
// front.
TEST(IniFile, WriteAddsKeyAfterLastLineOfSectionAndNewSectionAtEnd) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.WriteString("A", "z", "3"));
  ASSERT_TRUE(ini.WriteString("C", "k", "v"));
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nk=v\r\n");
}

// The section is written as S and K but read as s and k, so the new file is also found through a
// lookup in another case.
TEST(IniFile, WriteCreatesMissingFileAndFolder) {
  TestEnv env;
  const QString path = env.Root() + "sub/dir/new.ini";
  ASSERT_TRUE(platform::IniWrite(path, "S", "K", "V"));
  EXPECT_EQ(platform::IniRead(path, "s", "k"), "V");
}

// The object is made before the other write lands. Were WriteString to work from content taken at
// construction, the line other=2 would vanish when the file is replaced; it must start from what
// is on disk at the time of the write.
TEST(IniFile, WriteSeesChangesMadeByAnotherWriter) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", "[A]\r\nx=1\r\n");
  IniFile ini(path);
  ASSERT_TRUE(platform::IniWrite(path, "A", "other", "2"));
  ASSERT_TRUE(ini.WriteString("A", "x", "9"));
  EXPECT_EQ(platform::IniRead(path, "A", "other"), "2");
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "9");
}

// Writers at once (the program's instances) each keep every key they wrote:
// no change falls between another's read of the file and its replacement.
TEST(IniFile, WritersAtOnceLoseNoKey) {
  TestEnv env;
  const QString path = env.Root() + "shared.ini";
  constexpr int kKeysEach = 60;
  // Each pass uses a fresh IniFile, so the writers share nothing but the path. The prefixes keep
  // their keys apart: a0 to a59, b0 to b59 and c0 to c59 make 180 keys, and a lower count means
  // that one writer overwrote another's change. The file does not exist at first, so its creation
  // is contested too.
  const auto writer = [&path](QChar prefix) {
    for (int i = 0; i < kKeysEach; ++i) IniFile(path).WriteString("S", prefix + QString::number(i), "v");
  };
  std::thread first(writer, u'a'), second(writer, u'b');
  writer(u'c');
  first.join();
  second.join();
  EXPECT_EQ(IniFile(path).ReadSection("S").size(), 3 * kKeysEach);
}

TEST(IniFile, ReadsUtf8WithBomAndUtf16LeAndKeepsEncodingOnWrite) {
  TestEnv env;
  const QString text = QStringLiteral("[2052]\r\nbtnGet=读取\r\n");
  const QString utf8Bom = TestEnv::WriteFile(env.Root() + "b.ini", "\xEF\xBB\xBF" + text.toUtf8());
  EXPECT_EQ(IniFile(utf8Bom).ReadString("2052", "btnGet"), QStringLiteral("读取"));

  // The mark FF FE announces little-endian UTF-16. The bytes after it are copied straight from
  // memory, two per code unit, so this setup matches the mark only on a little-endian machine.
  QByteArray utf16 = "\xFF\xFE";
  utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const QString utf16Path = TestEnv::WriteFile(env.Root() + "c.ini", utf16);
  IniFile ini(utf16Path);
  EXPECT_EQ(ini.ReadString("2052", "BTNGET"), QStringLiteral("读取"));
  ASSERT_TRUE(ini.WriteString("2052", "btnSet", QStringLiteral("设置")));
  const QByteArray raw = TestEnv::ReadFile(utf16Path);
  // Were the file saved as UTF-8 instead, the mark would be gone and this would fail, even though
  // the text might still read back correctly.
  ASSERT_TRUE(raw.startsWith("\xFF\xFE"));
  EXPECT_EQ(IniFile(utf16Path).ReadString("2052", "btnSet"), QStringLiteral("设置"));
}

// A lone E9 followed by a carriage return is not valid UTF-8, and there is no byte order mark, so
// the file has to be read in the ANSI code page, where E9 is é.
TEST(IniFile, ReadsLegacyAnsiFiles) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "d.ini", "[A]\r\nname=Caf\xE9\r\n");
  EXPECT_EQ(IniFile(path).ReadString("A", "name"), QStringLiteral("Café"));
}

// Listings keep file order, original spelling and duplicates: both Option headers and both Dup
// keys show up. Lookups and key lists by section still use the first matching section only, so
// Later, which stands under the second one, is neither listed nor found. A key with an empty value
// does count as existing.
TEST(IniFile, ListsSectionsKeysAndValues) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", kSample);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), QStringList({"Option", "option", "Other"}));
  EXPECT_EQ(ini.ReadSection("Option"), QStringList({"ToolType", "OemCo", "Quoted", "Dup", "dup", "Empty"}));
  EXPECT_EQ(ini.ReadSectionValues("Other"), QStringList({"Key=value=with=equals"}));
  EXPECT_TRUE(ini.ValueExists("option", "empty"));
  EXPECT_FALSE(ini.ValueExists("Option", "Later"));
}

// Erasing a section takes its header along with its lines, and both calls match names in any case.
// Only [A] with y=2 remains.
TEST(IniFile, DeleteKeyAndEraseSection) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.DeleteKey("a", "X"));
  ASSERT_TRUE(ini.EraseSection("b"));
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\ny=2\r\n");
}

TEST(CachedIni, ReusesTheViewUntilTheFileChanges) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "c.ini", "[A]\r\nx=1\r\n");
  const auto first = platform::CachedIni(path);
  // Compares the returned views themselves, not their content, so reading the file again into an
  // equal view would fail.
  EXPECT_EQ(platform::CachedIni(path), first) << "unchanged file: same view";
  // Written by this process, same size, same millisecond: the view is dropped.
  IniFile(path).WriteString("A", "x", "2");
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "2");
  // Changed behind our back (another program): the size differs.
  TestEnv::WriteFile(path, "[A]\r\nx=33\r\n");
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "33");
  // Replaced by a rename with a file of the same size and modification time.
  const QString other = TestEnv::WriteFile(env.Root() + "d.ini", "[A]\r\nx=44\r\n");
  // Both files get one fixed time, and 33 and 44 have the same length, so neither size nor time
  // can tell them apart after the rename.
  const QDateTime time(QDate(2001, 2, 3), QTime(4, 5, 6));
  for (const QString& file : {path, other}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  // This read is needed: it brings the cached view up to date with the time just set. Without it
  // the changed time alone would force a reload after the rename, and the replacement would go
  // untested.
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "33");
  // QFile::rename does not overwrite an existing file, so the target has to be removed first.
  ASSERT_TRUE(QFile::remove(path) && QFile::rename(other, path));
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "44");
  // With the file gone the cached 44 must not be served any more; the read falls back to the empty
  // default.
  QFile::remove(path);
  EXPECT_EQ(platform::IniRead(path, "A", "x"), "");
}

// A write that changes nothing does not rewrite the file (a rewrite costs a disk
// flush); a write that changes a line does.
TEST(IniWrite, RewritesTheFileOnlyForAChange) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "w.ini", "[A]\r\nx = 1\r\ny=2\r\n");
  const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
  // The file is set to a date in 2001, so a rewrite shows up as any other modification time. This
  // avoids waiting for the clock to move on between two writes.
  auto rewritten = [&path, &old] { return QFileInfo(path).lastModified() != old; };
  auto age = [&path, &old] {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
  };
  IniFile ini(path);
  age();
  EXPECT_TRUE(ini.WriteString("A", "y", "2"));
  EXPECT_FALSE(rewritten()) << "the same line";
  // The file holds "x = 1" with blanks around the equals sign, while the write produces "x=1".
  // What counts is the text of the line, not the value it reads as.
  EXPECT_TRUE(ini.WriteString("A", "x", "1"));
  EXPECT_TRUE(rewritten()) << "same value, other spelling: the line is rewritten";
  // The write before this gave the file a current time, so it has to be set back before the next
  // check can mean anything.
  age();
  EXPECT_TRUE(ini.WriteString("A", "y", "3"));
  EXPECT_TRUE(rewritten());
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\nx=1\r\ny=3\r\n");
}

// QFile::permissions also reports what the current user may do, in separate flags. They are masked
// out so that the result can be compared with a plain owner, group and others mode.
QFileDevice::Permissions Mode(const QString& path) {
  return QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// An owner-only file is 0600 after every write: made new, rewritten, made
// anew, or written with what it already holds while others could read it.
// Any other file keeps the mode it had.
TEST(IniWrite, AnOwnerOnlyFileIsTheOwnersAloneAfterEveryWrite) {
  TestEnv env;
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions shared = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  // The second entry writes what the existing file already holds, so no line changes. The mode
  // must be tightened all the same, which a write that returns early for unchanged content could
  // skip.
  const std::function<bool(IniFile&)> writes[] = {
      [](IniFile& ini) { return ini.WriteString("A", "pwd", "secret"); },
      [](IniFile& ini) { return ini.WriteString("A", "x", "1"); },  // already so
      [](IniFile& ini) { return ini.WriteAnew({{"A", "pwd", "secret"}}); },
  };
  for (const auto& write : writes) {
    // Each kind of write runs once with no file present and once on a file that group and others
    // can read, which makes six cases. The file left by an earlier round is removed first, so that
    // its mode cannot carry over.
    for (const bool existing : {false, true}) {
      const QString path = env.Root() + (existing ? "old.ini" : "new.ini");
      QFile::remove(path);
      if (existing) {
        TestEnv::WriteFile(path, "[A]\r\nx=1\r\n");
        ASSERT_TRUE(QFile::setPermissions(path, shared));
      }
      IniFile ini(path);
      // Has to be set before the write, because the mode is checked straight after it.
      ini.SetOwnerOnly(true);
      ASSERT_TRUE(write(ini)) << ini.LastError().toStdString();
      EXPECT_EQ(Mode(path), ownerOnly) << path.toStdString();
    }
  }
  // The counterpart without SetOwnerOnly: a changed value forces a rewrite, and the file must come
  // out of it with the same read rights for group and others.
  const QString other = TestEnv::WriteFile(env.Root() + "other.ini", "[A]\r\nx=1\r\n");
  ASSERT_TRUE(QFile::setPermissions(other, shared));
  ASSERT_TRUE(IniFile(other).WriteString("A", "x", "2"));
  EXPECT_EQ(Mode(other), shared);
}

TEST(IniWrite, SeveralEntriesInOneRewrite) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "m.ini", "[A]\r\nx=1\r\n");
  IniFile ini(path);
  // Entries apply in order and a later one wins, so B/k ends as a single line with "last". The key
  // z still joins section A although an entry for B comes before it in the list.
  ASSERT_TRUE(ini.WriteStrings({{"A", "x", "2"}, {"B", "k", "first"}, {"A", "z", "3"}, {"B", "k", "last"}}));
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\nx=2\r\nz=3\r\n\r\n[B]\r\nk=last\r\n");
  EXPECT_EQ(platform::IniRead(path, "B", "k"), "last");
}

// Entries that could not be read back as written are refused, and the file is
// left exactly as it was.
struct RefusedCase {
  // Printed with a failed check, since the generated test names carry only a number.
  const char* what;
  QString section, key, value;
};

class IniRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

// Tries the same entry through an IniFile and through IniWrite. Both must return false and give a
// reason, the first through LastError and the second through its error argument.
TEST_P(IniRefusalTest, RefusesAndLeavesTheFileAlone) {
  TestEnv env;
  const QByteArray before = "[A]\r\nx=1\r\n";
  const QString path = TestEnv::WriteFile(env.Root() + "r.ini", before);
  const RefusedCase c = GetParam();
  IniFile ini(path);
  EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.what;
  EXPECT_FALSE(ini.LastError().isEmpty()) << c.what;
  EXPECT_EQ(TestEnv::ReadFile(path), before) << c.what;
  QString error;
  EXPECT_FALSE(platform::IniWrite(path, c.section, c.key, c.value, &error)) << c.what;
  EXPECT_FALSE(error.isEmpty()) << c.what;
}

// Written out as it stands, the first value would end its line after "a" and open a section Evil
// holding x=1. The key "a=b" would give the line a=b=v, which reads back as key a with value b=v.
// Texts with a NUL are joined from parts because a plain C string would end there. Test names may
// hold only letters, digits and underscores, so the cases are numbered, Case0 to Case12, and not
// named after their description.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRefusalTest,
    ::testing::Values(RefusedCase{"value starts a section", "A", "k", "a\r\n[Evil]\r\nx=1"},
                      RefusedCase{"value with LF", "A", "k", "a\nb"},
                      RefusedCase{"value with NUL", "A", "k", QStringLiteral("a") + QChar(u'\0') + "b"},
                      RefusedCase{"key starts a comment", "A", ";c", "v"},
                      RefusedCase{"key starts a section", "A", "[c", "v"},
                      RefusedCase{"empty key", "A", "", "v"},
                      RefusedCase{"blank key", "A", "  ", "v"},
                      RefusedCase{"key with =", "A", "a=b", "v"},
                      RefusedCase{"key with CR", "A", "a\rb", "v"},
                      RefusedCase{"key with NUL", "A", QStringLiteral("a") + QChar(u'\0'), "v"},
                      RefusedCase{"section with ]", "T]x", "k", "v"},
                      RefusedCase{"empty section", "", "k", "v"},
                      RefusedCase{"section with LF", "A\nB", "k", "v"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return "Case" + std::to_string(info.index); });

// The first entry is valid on its own, yet x must stay 1: the batch is written whole or not at
// all.
TEST(IniWrite, OneRefusedEntryKeepsTheWholeBatchOut) {
  TestEnv env;
  const QString path = TestEnv::WriteFile(env.Root() + "b.ini", "[A]\r\nx=1\r\n");
  EXPECT_FALSE(IniFile(path).WriteStrings({{"A", "x", "2"}, {"A", "bad", "a\nb"}}));
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\nx=1\r\n");
}

// A value reads back as written, even where a read strips blanks or quotes.
TEST(IniWrite, ValuesReadBackAsWritten) {
  TestEnv env;
  const QString path = env.Root() + "v.ini";
  const QStringList values = {"plain", "", "  spaced  ", " lead", "trail ", "\"quoted\"", "'single'",
                              "a\"b", "\"", "=", "x = y", ";not a comment", "[not a section]"};
  // The same key is overwritten on each pass. Finding k as the only key afterwards shows that no
  // value spilled into a second line and that no older line was left behind, and the empty value
  // must still leave its key in the file.
  for (const QString& value : values) {
    ASSERT_TRUE(platform::IniWrite(path, "S", "k", value)) << value.toStdString();
    EXPECT_EQ(platform::IniRead(path, "S", "k"), value) << value.toStdString();
    EXPECT_EQ(IniFile(path).ReadSection("S"), QStringList({"k"})) << value.toStdString();
  }
}

// The five bytes Windows-1252 leaves undefined survive a write of another line.
TEST(IniWrite, AnsiLinesItDoesNotWriteKeepEveryByte) {
  TestEnv env;
  // The byte 81 cannot start a UTF-8 character, so the file counts as ANSI. Decoding and encoding
  // it again could lose the undefined bytes, so lines that are not being written must come through
  // byte for byte.
  const QByteArray untouched = "odd=\x81\x8D\x8F\x90\x9D\xE9\r\n";
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", "[A]\r\n" + untouched + "x=1\r\n");
  ASSERT_TRUE(IniFile(path).WriteString("A", "x", "2"));
  EXPECT_EQ(TestEnv::ReadFile(path), "[A]\r\n" + untouched + "x=2\r\n");
}

// The byte E9 makes this an ANSI file. Chinese characters have no place in its code page, so the
// write is refused; it neither stores substitutes nor changes the encoding of the file. "Crème"
// does fit, and the same object accepts it after the refusal.
TEST(IniWrite, AnAnsiFileRefusesWhatItsCodePageCannotHold) {
  TestEnv env;
  const QByteArray before = "[A]\r\nname=Caf\xE9\r\n";
  const QString path = TestEnv::WriteFile(env.Root() + "a.ini", before);
  IniFile ini(path);
  EXPECT_FALSE(ini.WriteString("A", "x", QStringLiteral("读取")));
  EXPECT_FALSE(ini.LastError().isEmpty());
  EXPECT_EQ(TestEnv::ReadFile(path), before);
  EXPECT_TRUE(ini.WriteString("A", "x", QStringLiteral("Crème")));
  EXPECT_EQ(IniFile(path).ReadString("A", "x"), QStringLiteral("Crème"));
}

TEST(IniWrite, AnOddLastByteOfAUtf16FileIsKept) {
  TestEnv env;
  const QString text = QStringLiteral("[A]\r\nx=1\r\n");
  QByteArray raw = "\xFF\xFE";
  raw += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  // One stray byte after complete two-byte units leaves half a character at the end of the file.
  raw += '\x41';
  const QString path = TestEnv::WriteFile(env.Root() + "u.ini", raw);
  ASSERT_TRUE(IniFile(path).WriteString("A", "y", "2"));
  const QByteArray after = TestEnv::ReadFile(path);
  // The hex is y=2 with its line end in UTF-16, followed by the stray 41. The new line has to go
  // in front of that byte: behind it, its code units would be paired one byte off and become
  // unreadable.
  EXPECT_TRUE(after.endsWith(QByteArray::fromHex("79003d0032000d000a0041"))) << after.toHex().toStdString();
  EXPECT_EQ(IniFile(path).ReadString("A", "x"), "1");
}

}  // namespace
