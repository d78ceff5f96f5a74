// The settings store's files on private folders.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "ProgramLayerFixture.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"

namespace {

// Runs the settings store on real files and compares what it answers with what is on disk. The
// first Settings() call after a start makes the store, which settles its paths and creates or
// completes its files, so a test that needs a prepared file writes it before that call. Restart
// drops the store, and the next Settings() begins afresh. Values kept per model depend on the
// selected model or on a model name passed in, and that name is altered before it becomes part of
// a key or a folder.
class SettingsStoreTest : public ProgramLayerFixture {
 protected:
  // UserDataDir has to end with a slash, as the file name is joined on directly. The path follows
  // the current edition, so it is worked out anew on each call.
  QString SysPmPath() const { return ProgramEdition().UserDataDir + QStringLiteral("PrtConfig_SysPm.ini"); }
  // Restart also drops a store made earlier, so the next Settings() builds one that meets this
  // content.
  void WriteSysPm(const QByteArray& content) {
    Restart(QStringLiteral("Norvo_Norvo"));  // makes the user-data folder
    testenv::TestEnv::WriteFile(SysPmPath(), content);
  }
  // Reads the file itself, past the store, so a test sees what reached the disk.
  QString Read(const QString& key) const { return platform::IniRead(SysPmPath(), QStringLiteral("SysPm"), key); }
};

TEST_F(SettingsStoreTest, FirstStartWritesEveryDefault) {
  // The fixture's own start does not make the file; the first Settings() below does.
  ASSERT_FALSE(QFileInfo::exists(SysPmPath()));
  program::SettingsStore& q = Settings();
  EXPECT_EQ(q.SysPmFile, SysPmPath());
  const platform::IniFile ini(SysPmPath());
  // ReadSection gives the key names in file order, so this also pins the order in which the
  // defaults are written.
  EXPECT_EQ(ini.ReadSection(QStringLiteral("SysPm")),
            (QStringList{"LastSelPrtName", "PFwVServiceUrlAddr", "CheckPrtFwVerWhenRun", "CheckPrtFwVerWhenSelPrt"}));
  EXPECT_EQ(Read(QStringLiteral("LastSelPrtName")), QString());
  EXPECT_TRUE(Read(QStringLiteral("PFwVServiceUrlAddr")).endsWith(QLatin1String("/portal/Norvo/getList")));
  EXPECT_EQ(Read(QStringLiteral("CheckPrtFwVerWhenRun")), QStringLiteral("0"));
  EXPECT_EQ(Read(QStringLiteral("CheckPrtFwVerWhenSelPrt")), QStringLiteral("0"));
  EXPECT_EQ(q.GetSysPmValues().FwServiceUrl, Read(QStringLiteral("PFwVServiceUrlAddr")));
}

struct SysPmCase {
  const char* file;
  const char* lastSel;
  const char* checkRun;
  const char* checkSel;
  QStringList keysAfter;  // key names of [SysPm] afterwards
};

class SysPmMergeTest : public SettingsStoreTest, public ::testing::WithParamInterface<SysPmCase> {};

// Keys found in the file keep their place and spelling; the missing ones are added behind them in
// the default order.
TEST_P(SysPmMergeTest, MissingKeysGetDefaultsAndPresentOnesStay) {
  const SysPmCase& c = GetParam();
  WriteSysPm(c.file);
  const program::SysPmValues values = Settings().GetSysPmValues();
  EXPECT_EQ(values.LastSelPrtName, QString::fromUtf8(c.lastSel));
  EXPECT_EQ(values.CheckPrtFwVerWhenRun, QString::fromUtf8(c.checkRun));
  EXPECT_EQ(values.CheckPrtFwVerWhenSelPrt, QString::fromUtf8(c.checkSel));
  EXPECT_TRUE(values.FwServiceUrl.startsWith(QLatin1String("http://")));
  EXPECT_FALSE(values.FwServiceUrl.contains(QLatin1String("elsewhere")));  // the file's address is never used
  EXPECT_EQ(platform::IniFile(SysPmPath()).ReadSection(QStringLiteral("SysPm")), c.keysAfter);
}

// In the second row the file holds CheckPrtFwVerWhenSelPrt and the address, so LastSelPrtName and
// CheckPrtFwVerWhenRun follow them. In the fourth, the lower-case key under [sysPm] counts as
// present, so three keys are added and no second copy of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysPmMergeTest,
    ::testing::Values(
        SysPmCase{"[SysPm]\nLastSelPrtName=Desk 4 (Wide)\n", "Desk 4 (Wide)", "0", "0",
                  {"LastSelPrtName", "PFwVServiceUrlAddr", "CheckPrtFwVerWhenRun", "CheckPrtFwVerWhenSelPrt"}},
        SysPmCase{"[SysPm]\nCheckPrtFwVerWhenSelPrt=1\nPFwVServiceUrlAddr=http://elsewhere/x\n", "", "0", "1",
                  {"CheckPrtFwVerWhenSelPrt", "PFwVServiceUrlAddr", "LastSelPrtName", "CheckPrtFwVerWhenRun"}},
        SysPmCase{"[Other]\nA=1\n", "", "0", "0",
                  {"LastSelPrtName", "PFwVServiceUrlAddr", "CheckPrtFwVerWhenRun", "CheckPrtFwVerWhenSelPrt"}},
        SysPmCase{"[sysPm]\ncheckprtfwverwhenrun=1\n", "", "1", "0",  // names match regardless of case
                  {"checkprtfwverwhenrun", "LastSelPrtName", "PFwVServiceUrlAddr", "CheckPrtFwVerWhenSelPrt"}},
        SysPmCase{"", "", "0", "0",
                  {"LastSelPrtName", "PFwVServiceUrlAddr", "CheckPrtFwVerWhenRun", "CheckPrtFwVerWhenSelPrt"}}));

// A settings file that cannot be read (a folder in its place) or completed
// (a full disk) leaves the run with the defaults it lacks: the firmware check
// still knows where the service answers, both checks are off, and what the
// file holds stays as it was.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadOrCompletedLeavesTheDefaultsForTheRun) {
  // These are 34 bytes, line ends included. The same size serves as the limit below, so the file
  // fits as it is and cannot grow.
  const QByteArray remembered = "[SysPm]\r\nLastSelPrtName=Arvel A2\r\n";
  struct Case {
    const char* name;
    // Returns void because a failing ASSERT_TRUE leaves the function it stands in with a plain
    // return.
    std::function<void()> prepare;
    const char* lastSel;
  };
  const Case cases[] = {
      {"a folder in its place", [this] { ASSERT_TRUE(QDir().mkpath(SysPmPath())); }, ""},
      {"a disk that takes no more", [&] { WriteSysPm(remembered); }, "Arvel A2"},
  };
  for (const Case& c : cases) {
    Restart(QStringLiteral("Norvo_Norvo"));
    c.prepare();
    program::SysPmValues values;
    {
      // The block keeps the limit to the making of the store; it is over before the checks and the
      // clean-up touch the disk.
      const testenv::ScopedFileSizeLimit full(remembered.size());
      ASSERT_TRUE(full.Set());
      values = Settings().GetSysPmValues();
    }
    EXPECT_TRUE(values.FwServiceUrl.endsWith(QLatin1String("/portal/Norvo/getList"))) << c.name;
    EXPECT_EQ(values.CheckPrtFwVerWhenRun, QStringLiteral("0")) << c.name;
    EXPECT_EQ(values.CheckPrtFwVerWhenSelPrt, QStringLiteral("0")) << c.name;
    EXPECT_EQ(values.LastSelPrtName, QString::fromLatin1(c.lastSel)) << c.name;
    // The folder has to go, or the next case could not write its file at the same path.
    if (QFileInfo(SysPmPath()).isDir()) ASSERT_TRUE(QDir(SysPmPath()).removeRecursively());
    else EXPECT_EQ(testenv::TestEnv::ReadFile(SysPmPath()), remembered) << c.name;
  }
}

// The notice of a write the file refused names the file and why, once: the
// next notice has no refusal of before to name.
TEST_F(SettingsStoreTest, TheNoticeOfARefusedWriteNamesTheFileAndWhyOnce) {
  // Making the store also makes PrtInfo.ini, which is why the removal on the next line can
  // succeed.
  program::SettingsStore& q = Settings();
  ASSERT_TRUE(QFile::remove(q.PrtInfoFile) && QDir().mkdir(q.PrtInfoFile));  // a folder in its place
  EXPECT_FALSE(q.WritePrtInfo(q.DevOverrideSection, q.DefPrtKey, QStringLiteral("Ketra K1")));
  // Keys other than msgSNS come back unchanged, so a wrong key would show up in the compared text.
  const core::TextLookup texts = [](const QString& key) {
    return key == u"msgSNS" ? QStringLiteral("Not kept.") : key;
  };
  EXPECT_EQ(core::NoticeText(program::SettingsNotSavedNotice(&q), texts),
            QStringLiteral("Not kept.\r\n") + q.PrtInfoFile +
                QStringLiteral(": there, but not a regular file that can be read"));
  // Building the first notice used up the remembered refusal, so just the plain sentence is left.
  // A null store gives the same.
  EXPECT_EQ(core::NoticeText(program::SettingsNotSavedNotice(&q), texts), QStringLiteral("Not kept."));
  EXPECT_EQ(core::NoticeText(program::SettingsNotSavedNotice(nullptr), texts), QStringLiteral("Not kept."));
  ASSERT_TRUE(QDir(q.PrtInfoFile).removeRecursively());
}

struct LastPortCase {
  const char* model;
  const char* typeKey;
  const char* portKey;
};

class LastPortTest : public SettingsStoreTest, public ::testing::WithParamInterface<LastPortCase> {};

TEST_P(LastPortTest, EachModelKeepsItsOwnPort) {
  program::SettingsStore& q = Settings();
  const QString model = QString::fromUtf8(GetParam().model);
  EXPECT_EQ(program::SettingsStore::LastPortTypeIdKey(model), QString::fromUtf8(GetParam().typeKey));
  EXPECT_EQ(program::SettingsStore::LastPrtPortKey(model), QString::fromUtf8(GetParam().portKey));
  EXPECT_TRUE(program::SettingsStore::LastPrtKey(model).endsWith(QLatin1String("_LastPrt")));
  // Another model's port beside it is not disturbed by this one's.
  ASSERT_TRUE(q.WriteSysPm(q.LastPortSection, program::SettingsStore::LastPrtPortKey(QStringLiteral("Other")),
                           QStringLiteral("USB")));
  ASSERT_TRUE(q.WriteSysPm(q.LastPortSection, program::SettingsStore::LastPrtPortKey(model),
                           QStringLiteral("NET,10.0.0.5,9100")));
  ASSERT_TRUE(q.WriteSysPm(q.LastPortSection, program::SettingsStore::LastPortTypeIdKey(model), QStringLiteral("4")));
  EXPECT_EQ(q.ReadSysPm(q.LastPortSection, program::SettingsStore::LastPrtPortKey(model)),
            QStringLiteral("NET,10.0.0.5,9100"));
  EXPECT_EQ(q.ReadSysPm(q.LastPortSection, program::SettingsStore::LastPortTypeIdKey(model)), QStringLiteral("4"));
  EXPECT_EQ(q.ReadSysPm(q.LastPortSection, program::SettingsStore::LastPrtPortKey(QStringLiteral("Other"))),
            QStringLiteral("USB"));
  EXPECT_EQ(q.ReadSysPm(q.SysPmSection, q.LastSelPrtNameKey), QString());  // the settings section is untouched
}

// Characters that would upset an INI line turn into underscores: = would end the key, a line break
// would split the entry, and [ or ; at the start would read as a section or a comment. The closing
// bracket of [SysPm] stays, giving _SysPm].
INSTANTIATE_TEST_SUITE_P(
    Cases, LastPortTest,
    ::testing::Values(LastPortCase{"Desk 4", "Desk 4_LastPortTypeId", "Desk 4_LastPrtPort"},
                      LastPortCase{"Desk 4 (Wide) B", "Desk 4 (Wide) B_LastPortTypeId", "Desk 4 (Wide) B_LastPrtPort"},
                      LastPortCase{"A=B", "A_B_LastPortTypeId", "A_B_LastPrtPort"},
                      LastPortCase{"[SysPm]", "_SysPm]_LastPortTypeId", "_SysPm]_LastPrtPort"},
                      LastPortCase{";x", "_x_LastPortTypeId", "_x_LastPrtPort"},
                      LastPortCase{"Two\nLines", "Two_Lines_LastPortTypeId", "Two_Lines_LastPrtPort"}));

TEST_F(SettingsStoreTest, ReadAndWriteCreateAMissingFile) {
  program::SettingsStore& q = Settings();
  // The store has already made both files, so this shows that a later read or write brings them
  // back, not just the store's creation.
  QFile::remove(q.SysPmFile);
  QFile::remove(q.PrtInfoFile);
  EXPECT_EQ(q.ReadSysPm(QStringLiteral("SysPm"), QStringLiteral("LastSelPrtName")), QString());
  EXPECT_TRUE(QFileInfo::exists(q.SysPmFile));
  EXPECT_TRUE(q.WritePrtInfo(q.OpenPortSection, q.OpenPortResKey, QStringLiteral("UnKnown")));
  EXPECT_EQ(q.ReadPrtInfo(q.OpenPortSection, q.OpenPortResKey), QStringLiteral("UnKnown"));
}

// Files the program writes are per user; nothing is written into the program folder.
TEST_F(SettingsStoreTest, WrittenFilesLiveInPerUserFolders) {
  program::SettingsStore& q = Settings();
  EXPECT_EQ(q.PrtInfoFile, platform::paths::UserConfigDir() + QStringLiteral("PrtInfo.ini"));
  EXPECT_EQ(q.UserCfgFile, platform::paths::UserConfigDir() + QStringLiteral("PrtConfig_User.ini"));
  EXPECT_TRUE(QFileInfo::exists(q.PrtInfoFile));
  EXPECT_TRUE(QFileInfo::exists(q.UserCfgFile));
  EXPECT_EQ(q.DefaultSettingsFile, platform::paths::UserConfigDir() + QStringLiteral("DefaultSettings.ini"));
  // Option.ini is there because the fixture wrote it; another name in this list would be a file
  // put into the program folder during the run.
  EXPECT_EQ(QDir(env_.ProgramDir()).entryList(QDir::Files), QStringList{QStringLiteral("Option.ini")});
}

TEST_F(SettingsStoreTest, ExistingFilesAreNotTouched) {
  Restart(QStringLiteral("Norvo_Norvo"));
  // Has to be written before Settings(), which would otherwise make the file itself.
  const QString info = testenv::TestEnv::WriteFile(platform::paths::UserConfigDir() + QStringLiteral("PrtInfo.ini"),
                                                   "[T1]\nDefPrt=Desk 4\n");
  program::SettingsStore& q = Settings();
  // Compared byte for byte: no defaults are added to this file, unlike PrtConfig_SysPm.ini, which
  // gets its missing keys.
  EXPECT_EQ(testenv::TestEnv::ReadFile(info), QByteArray("[T1]\nDefPrt=Desk 4\n"));
  EXPECT_EQ(q.ReadPrtInfo(q.DevOverrideSection, q.DefPrtKey), QStringLiteral("Desk 4"));
}

TEST_F(SettingsStoreTest, PlainEditionKeepsSettingsPerUserNotInTheCurrentFolder) {
  const QString before = QDir::currentPath();
  // With an empty UserDataDir a bare file name would land in the current folder, so that folder is
  // moved to a place the test can inspect.
  QDir::setCurrent(env_.Root());
  Restart(QString());  // no edition answers: the plain object without a user-data folder
  program::SettingsStore& q = Settings();
  // Put back as soon as the store is made, since the current folder belongs to the whole process.
  QDir::setCurrent(before);
  EXPECT_EQ(ProgramEdition().UserDataDir, QString());
  EXPECT_EQ(q.SysPmFile, platform::paths::UserConfigDir() + QStringLiteral("PrtConfig_SysPm.ini"));
  EXPECT_TRUE(QFileInfo::exists(q.SysPmFile));
  EXPECT_FALSE(QFileInfo::exists(env_.Root() + QStringLiteral("PrtConfig_SysPm.ini")));
}

struct OptionKeyCase {
  QString model;
  QString key;
};

class OptionKeyTest : public SettingsStoreTest, public ::testing::WithParamInterface<OptionKeyCase> {};

// The key begins with the selected model, so SetPrtName has to come before GetUserCfgKey.
TEST_P(OptionKeyTest, ModelIsPaddedToSixtyCharacters) {
  program::SettingsStore& q = Settings();
  Selected().SetPrtName(GetParam().model);
  EXPECT_EQ(
      q.GetUserCfgKey(QStringLiteral("DplModuleStyleA_Para1_CfgValue"), program::SettingsStore::GetUserCfgFormName()),
      GetParam().key);
}

// D-4 has 3 characters and gets 57 underscores. A name of 60 gets none, and one of 70 is not cut.
// In A=B the = becomes an underscore, which keeps the length at 3, so 57 follow again.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionKeyTest,
    ::testing::Values(
        OptionKeyCase{"D-4", "(D-4" + QString(57, u'_') + "){FTN999} - (frmSysPara) - DplModuleStyleA_Para1_CfgValue"},
        OptionKeyCase{QString(70, u'M'),
                      "(" + QString(70, u'M') + "){FTN999} - (frmSysPara) - DplModuleStyleA_Para1_CfgValue"},
        OptionKeyCase{QString(60, u'M'),
                      "(" + QString(60, u'M') + "){FTN999} - (frmSysPara) - DplModuleStyleA_Para1_CfgValue"},
        OptionKeyCase{"", "(" + QString(60, u'_') + "){FTN999} - (frmSysPara) - DplModuleStyleA_Para1_CfgValue"},
        OptionKeyCase{"A=B",
                      "(A_B" + QString(57, u'_') + "){FTN999} - (frmSysPara) - DplModuleStyleA_Para1_CfgValue"}));

TEST_F(SettingsStoreTest, OptionValuesAreKeptPerModel) {
  program::SettingsStore& q = Settings();
  const QString tag = QStringLiteral("ProtocolType_Auto_Support");
  const QString name = QStringLiteral("ProtocolType_Auto_Support_Para1");
  Selected().SetPrtName(QStringLiteral("Desk 4 (Wide)"));
  EXPECT_EQ(q.GetUserCfg(name, tag), QString());
  EXPECT_TRUE(q.SetUserCfg(name, tag, QStringLiteral("1")));
  // Taken while Desk 4 (Wide) is selected, because the path holds the model's folder.
  const QString file = q.GetUserCfgFile(tag);
  EXPECT_EQ(file,
            q.SettingsDir() + QStringLiteral("UcByPrt/Desk 4 (Wide)/Uc__frmSysPara__ProtocolType_Auto_Support.ini"));
  Selected().SetPrtName(QStringLiteral("Desk 6"));
  EXPECT_EQ(q.GetUserCfg(name, tag), QString());
  Selected().SetPrtName(QStringLiteral("Desk 4 (Wide)"));
  EXPECT_EQ(q.GetUserCfg(name, tag), QStringLiteral("1"));
  // The key inside the file names the model too: its 13 characters are filled up with 47
  // underscores, of which three are checked.
  EXPECT_TRUE(platform::IniFile(file)
                  .ReadSection(QStringLiteral("UserConfig"))
                  .front()
                  .startsWith(QLatin1String("(Desk 4 (Wide)___")));
}

struct FolderCase {
  QString model;
  QString folder;  // under UcByPrt/
};

class OptionFolderTest : public SettingsStoreTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(OptionFolderTest, ModelNameNeverLeavesItsFolder) {
  program::SettingsStore& q = Settings();
  Selected().SetPrtName(GetParam().model);
  const QString byPrinter = q.SettingsDir() + QStringLiteral("UcByPrt/");
  EXPECT_EQ(q.GetUserCfgDir(), byPrinter + GetParam().folder);
  EXPECT_TRUE(QFileInfo(byPrinter + GetParam().folder).isDir());
  const QString file = q.GetUserCfgFile(QStringLiteral("DplModuleStyleA"));
  // canonicalFilePath resolves .. and links, and is empty for a file that does not exist, so this
  // also needs GetUserCfgFile to have left a file on disk.
  EXPECT_TRUE(QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(byPrinter).canonicalFilePath()));
}

// Slashes, backslashes and tabs become underscores, so ../../evil turns into the single name
// .._.._evil with its dots kept. The name .. alone would mean the parent folder and turns into two
// underscores. An empty model uses UcByPrt itself.
INSTANTIATE_TEST_SUITE_P(Cases, OptionFolderTest,
                         ::testing::Values(FolderCase{"Desk 4", "Desk 4/"}, FolderCase{"", ""},
                                           FolderCase{"../../evil", ".._.._evil/"}, FolderCase{"..", "__/"},
                                           FolderCase{"a/b\\c", "a_b_c/"}, FolderCase{"Tab\tName", "Tab_Name/"}));

struct OtaDelayCase {
  const char* value;  // nullptr: no key
  bool debug;
  int delay;
};

class OtaDelayTest : public SettingsStoreTest, public ::testing::WithParamInterface<OtaDelayCase> {};

TEST_P(OtaDelayTest, DeveloperOverrideCountsInDebugModeOnly) {
  program::SettingsStore& q = Settings();
  if (GetParam().value != nullptr)
    q.WritePrtInfo(q.DevOverrideSection, q.OtaDelayKey, QString::fromLatin1(GetParam().value));
  EXPECT_EQ(q.OtaDelayMs(GetParam().debug), GetParam().delay);
}

// 6000 is the answer when debug is off, the key is missing or the text is not a whole number. 0
// counts as a given value, not as a missing one.
INSTANTIATE_TEST_SUITE_P(Cases, OtaDelayTest,
                         ::testing::Values(OtaDelayCase{"2500", true, 2500}, OtaDelayCase{"2500", false, 6000},
                                           OtaDelayCase{"abc", true, 6000}, OtaDelayCase{"", true, 6000},
                                           OtaDelayCase{"12.5", true, 6000}, OtaDelayCase{nullptr, true, 6000},
                                           OtaDelayCase{"0", true, 0}));

struct NumberCase {
  QByteArray file;  // empty: no Number.ini
  QStringList lines;
};

class NumberListTest : public ProgramLayerFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberListTest, PairsCodesWithNames) {
  if (!GetParam().file.isEmpty()) env_.WriteProgramFile(QStringLiteral("Number.ini"), GetParam().file);
  EXPECT_EQ(Settings().ReadNumberCodeLines(), GetParam().lines);
}

// Codes and names pair by position: three codes against two names give nothing, not two pairs, and
// an empty value on either side gives nothing too. A trailing comma in both adds an empty code and
// an empty name, which make the line "=". The four #0 in the fifth row become four null
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberListTest,
    ::testing::Values(NumberCase{"[Number]\nNumberCode=A1,B2\nNumberName=Alpha,Beta\n", {"A1=Alpha", "B2=Beta"}},
                      NumberCase{"[Number]\nNumberCode=A1,B2,C3\nNumberName=Alpha,Beta\n", {}},
                      NumberCase{"[Number]\nNumberCode=\nNumberName=Alpha\n", {}},
                      NumberCase{"[Number]\nNumberCode=A1\nNumberName=\n", {}},
                      NumberCase{"[Number]\nNumberCode=#0#0#0#0,X\nNumberName=None,Ex\n",
                                 {QString(4, QChar(0)) + "=None", "X=Ex"}},
                      NumberCase{"[Number]\nNumberCode=A1,\nNumberName=Alpha,\n", {"A1=Alpha", "="}},
                      NumberCase{"", {}}));

}  // namespace
