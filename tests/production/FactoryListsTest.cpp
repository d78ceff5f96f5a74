// The factory value lists: line files and PrinterList.ini read and written in
// their formats in the user's folder, the combo fill rules, and the editor's
// add and delete rules with file errors reported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/AppPaths.h"
#include "production/FactoryLists.h"
#include "support/TestEnv.h"

namespace {

using namespace production;
using Result = FactoryListEditing::Result;

// GoogleTest makes a new fixture for each test, and with it a new environment. Several tests count
// on that: a list they have not written has to be missing.
class FactoryLists : public ::testing::Test {
 protected:
  testenv::TestEnv env;
};

TEST_F(FactoryLists, LineFilesAreCrLfJoinedWithoutABreakAfterTheLast) {
  ASSERT_TRUE(WriteFactoryList(FactoryList::HeadMakers, {"Alpha", QString::fromUtf8("Bräu")}));
  // The file holds the ANSI code page and not UTF-8: the a with its two dots is the single byte
  // E4. There is no CR LF after the last entry.
  EXPECT_EQ(testenv::TestEnv::ReadFile(platform::paths::UserDataDir() + "HeadFactory.txt"), "Alpha\r\nBr\xE4u");
  EXPECT_EQ(ReadFactoryList(FactoryList::HeadMakers), (QStringList{"Alpha", QString::fromUtf8("Bräu")}));
  EXPECT_TRUE(ReadFactoryList(FactoryList::DeviceNames).isEmpty()) << "a missing file is an empty list";
}

TEST_F(FactoryLists, AFileEditedByHandEndsAtItsLastLine) {
  struct Case {
    const char* content;
    QStringList entries;
  };
  // A line break ends a line and does not begin another: "A", CR LF gives one entry. A second CR
  // LF directly after it ends an empty line, which counts as an entry, and a file of nothing but
  // CR LF holds one empty entry.
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\n\r\n", {"A", ""}},  // an empty line of its own stays
      {"\r\nA\r\n", {"", "A"}},
      {"\r\n", {""}},
  };
  const QString path = platform::paths::UserDataDir() + "AssetNumber.txt";
  for (const Case& c : cases) {
    // Adds the file content to a failure message, since the cases share the same EXPECT line.
    SCOPED_TRACE(c.content);
    testenv::TestEnv::WriteFile(path, c.content);
    EXPECT_EQ(ReadFactoryList(FactoryList::AssetNumbers), c.entries);
  }
  // A new entry goes after the last one, with no empty line between.
  testenv::TestEnv::WriteFile(path, "A-1\r\n");
  EXPECT_TRUE(AppendToFactoryList(FactoryList::AssetNumbers, QStringLiteral("A-2")));
  // The old file ended in CR LF. Reading it drops that ending, so writing it back puts exactly one
  // break between the two entries.
  EXPECT_EQ(testenv::TestEnv::ReadFile(path), "A-1\r\nA-2");
}

TEST_F(FactoryLists, AnAppendedLineKeepsTheFormatAndIsAddedOnce) {
  // A blank first entry is kept by the plain read and write functions: the file then begins with
  // CR LF.
  ASSERT_TRUE(WriteFactoryList(FactoryList::AssetNumbers, {"", "A-1"}));
  EXPECT_TRUE(AppendToFactoryList(FactoryList::AssetNumbers, QStringLiteral("A-7")));
  // Appending compares without regard to case, so "a-7" counts as present; the call still returns
  // true, though nothing is added. The editor's Add is stricter and treats "A-1" and "a-1" as
  // different.
  EXPECT_TRUE(AppendToFactoryList(FactoryList::AssetNumbers, QStringLiteral("a-7")));
  EXPECT_EQ(testenv::TestEnv::ReadFile(platform::paths::UserDataDir() + "AssetNumber.txt"), "\r\nA-1\r\nA-7");
  EXPECT_TRUE(AppendToFactoryList(FactoryList::DeviceNames, QStringLiteral("D-1")));
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames), QStringList{"D-1"}) << "a missing file is made";
}

TEST_F(FactoryLists, EachListHasItsOwnFile) {
  const FactoryList all[] = {FactoryList::Manufacturers, FactoryList::ModelNames, FactoryList::HeadMakers,
                             FactoryList::ScreenNames,   FactoryList::LogoNames,  FactoryList::HeadModels,
                             FactoryList::AssetNumbers,  FactoryList::DeviceNames};
  // Each list is written with its own file name as its entry, and reading starts only when the
  // writes are done. If two lists shared a file, the later write would replace the earlier entry
  // and the loop below would find the wrong name.
  for (const FactoryList list : all) ASSERT_TRUE(WriteFactoryList(list, {FactoryListFileName(list)}));
  for (const FactoryList list : all) EXPECT_EQ(ReadFactoryList(list), QStringList{FactoryListFileName(list)});
}

TEST_F(FactoryLists, ShippedListsSeedTheUsersCopy) {
  // Put in the program folder only, so the user has no copy yet and the read has to fall back on
  // the shipped entries in their order.
  env.WriteProgramFile(QStringLiteral("Manufacturer.txt"), "Norvo\r\nArvel");
  EXPECT_EQ(ReadFactoryList(FactoryList::Manufacturers), (QStringList{"Norvo", "Arvel"}));
  FactoryListEditing editing(FactoryList::Manufacturers, {});
  // The change goes to the user's folder; the line below shows that the shipped file stays as it
  // was, so another user still starts from it.
  EXPECT_EQ(editing.Add(QStringLiteral("Kesta")), Result::Written);
  EXPECT_EQ(testenv::TestEnv::ReadFile(env.ProgramDir() + "Manufacturer.txt"), "Norvo\r\nArvel");
}

TEST_F(FactoryLists, PrinterNamesPerManufacturer) {
  // The second argument selects the manufacturer's section, and the same object is used to the end
  // of the test, so its state after a refusal counts too.
  FactoryListEditing norvo(FactoryList::PrinterNames, QStringLiteral("Norvo"));
  EXPECT_EQ(norvo.Add(QStringLiteral("N1")), Result::Written);
  // Blanks around a name are cut before it is stored, so " N2 " is read back as "N2".
  EXPECT_EQ(norvo.Add(QStringLiteral(" N2 ")), Result::Written);
  EXPECT_EQ(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Norvo")), (QStringList{"N1", "N2"}));
  // The names are one comma-separated line: a name with a comma would come back as two.
  EXPECT_EQ(norvo.Add(QStringLiteral("X-1, 300 dpi")), Result::WriteFailed);
  EXPECT_EQ(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Norvo")), (QStringList{"N1", "N2"}));
  EXPECT_TRUE(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Arvel")).isEmpty());
  // Works on the object that refused the comma name above, which shows that the refused name has
  // not stayed in its list.
  EXPECT_EQ(norvo.Remove(QStringLiteral("N1")), Result::Written);
  EXPECT_EQ(norvo.Remove(QStringLiteral("N2")), Result::Written);
  // Looks at the raw file, because a missing section and an empty value would both be read as an
  // empty list.
  const QByteArray ini = testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::PrinterNames));
  EXPECT_TRUE(ini.contains("[Norvo]")) << ini.data();
  EXPECT_TRUE(ini.contains("PL=")) << "the section stays with an empty value";
  EXPECT_TRUE(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Norvo")).isEmpty());
}

// The three rules differ only in how they treat blanks, and this list has one in front and one in
// the middle.
TEST(FillRules, FullSkipAndModelNames) {
  const QStringList blankFirst{" ", "A", "", "B"};
  EXPECT_EQ(FullRuleItems(blankFirst), blankFirst);
  // Drops a blank entry only at the front; the empty one in the middle stays.
  EXPECT_EQ(SkipRuleItems(blankFirst), (QStringList{"A", "", "B"}));
  EXPECT_EQ(SkipRuleItems({"A", "B"}), (QStringList{"A", "B"}));
  // No value at all is different from an empty list: an empty list would clear the combo.
  EXPECT_EQ(SkipRuleItems({}), std::nullopt) << "an empty file leaves the combo as it is";
  // The other way round: a blank in front stays as the empty choice, while the later one is
  // dropped.
  EXPECT_EQ(ModelNameItems(blankFirst), (QStringList{" ", "A", "B"}));
}

TEST_F(FactoryLists, EditorAddsTrimmedRefusesBlanksAndExactDuplicates) {
  ASSERT_TRUE(WriteFactoryList(FactoryList::AssetNumbers, {"", "A-1", "a-1"}));
  FactoryListEditing editing(FactoryList::AssetNumbers, {});
  EXPECT_EQ(editing.Shown(), (QStringList{"A-1", "a-1"})) << "a blank first entry is not shown";
  const QByteArray before = testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::AssetNumbers));
  // A blank input is neither written nor treated as an error, so the editor needs no box for it.
  EXPECT_EQ(editing.Add(QStringLiteral("   ")), Result::Unchanged);
  // The text is trimmed first and then compared exactly: " A-1 " becomes "A-1" and is found. "a-1"
  // can stand beside "A-1" because case counts here.
  EXPECT_EQ(editing.Add(QStringLiteral(" A-1 ")), Result::Duplicate);
  // Neither refusal may touch the file; even the blank first entry is still in it at this point.
  EXPECT_EQ(testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::AssetNumbers)), before);
  EXPECT_EQ(editing.Add(QStringLiteral("A-2")), Result::Written);
  // The first real write also removes the blank first entry, which the editor had not shown.
  EXPECT_EQ(ReadFactoryList(FactoryList::AssetNumbers), (QStringList{"A-1", "a-1", "A-2"}));
  EXPECT_EQ(editing.RemoveAll(), Result::Written);
  EXPECT_EQ(testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::AssetNumbers)), QByteArray());
  // The list is already empty, so there is nothing to write and the result is not Written.
  EXPECT_EQ(editing.RemoveAll(), Result::Unchanged);
}

TEST_F(FactoryLists, AFileThatCannotBeWrittenIsReported) {
  const QString path = FactoryListPath(FactoryList::ScreenNames);
  // A folder in the file's place makes opening it for writing fail without any change of access
  // rights.
  ASSERT_TRUE(QDir().mkpath(path)) << "a folder where the file should be";
  FactoryListEditing editing(FactoryList::ScreenNames, {});
  EXPECT_EQ(editing.Add(QStringLiteral("S1")), Result::WriteFailed);
  EXPECT_FALSE(editing.LastError().isEmpty());
  EXPECT_TRUE(editing.Shown().isEmpty()) << "what was not written is not shown";
}

// The line files keep the ANSI code page: an entry it cannot hold is refused
// and told, not saved as question marks, and the list goes on as it was.
TEST_F(FactoryLists, AnEntryTheCodePageCannotHoldIsRefused) {
  // Two scripts and two files, so the refusal does not hang on one list or one alphabet.
  const struct {
    FactoryList list;
    const char* text;
  } cases[] = {{FactoryList::Manufacturers, "深圳工厂"}, {FactoryList::HeadMakers, "Завод"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(WriteFactoryList(c.list, {"A-1"}));
    const QByteArray before = testenv::TestEnv::ReadFile(FactoryListPath(c.list));
    FactoryListEditing editing(c.list, {});
    EXPECT_EQ(editing.Add(QString::fromUtf8(c.text)), Result::WriteFailed);
    // The message names the entry, so the user can see which text was refused.
    EXPECT_TRUE(editing.LastError().contains(QString::fromUtf8(c.text)));
    EXPECT_EQ(testenv::TestEnv::ReadFile(FactoryListPath(c.list)), before);
    // The same object has to go on working: if the refused text had stayed in its list, this write
    // would run into it again.
    EXPECT_EQ(editing.Add(QStringLiteral("A-2")), Result::Written) << "the refused entry does not stay behind";
    EXPECT_EQ(ReadFactoryList(c.list), (QStringList{"A-1", "A-2"}));
  }
}

// A line file holds one entry a line: an entry with a line break in it would
// come back as two, so it is refused and told, and the file stays as it was.
TEST_F(FactoryLists, AnEntryHoldingALineBreakIsRefused) {
  ASSERT_TRUE(WriteFactoryList(FactoryList::AssetNumbers, {"A-1"}));
  const QByteArray before = testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::AssetNumbers));
  // CR LF, LF alone and CR alone all count as a line break.
  for (const QString& entry : {QStringLiteral("A-2\r\nA-3"), QStringLiteral("A-2\nA-3"), QStringLiteral("A-2\rA-3")}) {
    QString error;
    // One bad entry refuses the whole list, although "A-1" could be written; otherwise the file
    // would lose an entry without a word.
    EXPECT_FALSE(WriteFactoryList(FactoryList::AssetNumbers, {"A-1", entry}, {}, &error));
    // The message shows the entry on one line, with the break replaced by a single space, even
    // where it was the two characters CR LF.
    EXPECT_TRUE(error.contains(QStringLiteral("A-2 A-3"))) << error.toStdString();
    EXPECT_EQ(testenv::TestEnv::ReadFile(FactoryListPath(FactoryList::AssetNumbers)), before);
  }
  EXPECT_EQ(ReadFactoryList(FactoryList::AssetNumbers), QStringList{"A-1"});
}

}  // namespace
