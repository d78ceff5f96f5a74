/*
 * Checks how the program settles on a language and how texts are then read from that language's
 * file. The first part constructs core::SharedTexts, which decides once from the ini's
 * LanguageCollect section, the start switch and the system locale, so all of these must be set
 * beforehand. The middle part sets core::Language().langId directly and reads through
 * LangReadString, LangCurrentText and LoadCommonMessageTexts, which pick the file by that id. The
 * last part saves a choice to the user's copy of the main ini and constructs SharedTexts again to
 * play the next start.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <thread>

#include "LanguageFixture.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageFiles.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {

using langtest::CollectSection;
using langtest::LanguageFixture;

// One start of the program: list, defaultId, first and setting go into the LanguageCollect
// section, and an empty string stands for a value that is not given. An empty expected means that
// no language was found.
struct DecisionCase {
  const char* name;
  QStringList args;
  const char* locale;
  const char* list;
  const char* defaultId;
  const char* first;
  const char* setting;
  bool debug;
  const char* expected;
};

// LanguageFixture is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class LanguageDecisionTest : public LanguageFixture, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(LanguageDecisionTest, ChoosesTheLanguage) {
  const DecisionCase& c = GetParam();
  WriteMain(CollectSection(c.list, c.defaultId, c.first, c.setting));
  platform::SetSystemLocaleOverride(QString::fromLatin1(c.locale));
  core::Switches().arguments = c.args;
  if (c.debug) StartEnvironment(true);
  // The constructor makes the decision, so locale, switches and debug state set after this line
  // would not count.
  core::SharedTexts lang;
  EXPECT_EQ(lang.detectedLcid, QString::fromLatin1(c.expected));
  EXPECT_EQ(lang.currentLcid, lang.detectedLcid);
  EXPECT_TRUE(lang.languageDetected);
}

// The cases fix an order of precedence: the saved setting wins, and the first-start id beats
// switch and system language. Neither needs to be listed: 1041 and 1028 win with the list
// "2052,1033". A switch or system language must be listed, otherwise the default applies; an
// unlisted -JP gives the default 1033 even though the system's 2052 is listed. Debug overrides the
// switch but not a saved setting: it gives 1049 when that is listed, else 2052, even where the
// default is 1033.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageDecisionTest,
    ::testing::Values(
        DecisionCase{"SwitchListed", {"-EN"}, "zh_CN", "2052,1033", "2052", "", "", false, "1033"},
        DecisionCase{"SwitchAsSecondArgumentIgnored", {"-Factory", "-EN"}, "zh_CN", "2052,1033", "1033", "", "",
                     false, "2052"},
        DecisionCase{"LowerCaseSwitchIgnored", {"-en"}, "zh_CN", "2052,1033", "1033", "", "", false, "2052"},
        DecisionCase{"SwitchNotListedGivesDefault", {"-JP"}, "zh_CN", "2052,1033", "1033", "", "", false, "1033"},
        DecisionCase{"SystemLanguage", {}, "zh_CN", "2052,1033", "1033", "", "", false, "2052"},
        DecisionCase{"SpanishModernSort", {}, "es_ES", "2052,1033,1034", "1033", "", "", false, "1034"},
        DecisionCase{"SpanishMexico", {}, "es_MX", "1034", "1033", "", "", false, "1034"},
        DecisionCase{"SpanishUnitedStatesNotMapped", {}, "es_US", "1034,1033", "1033", "", "", false, "1033"},
        DecisionCase{"ChineseHongKong", {}, "zh_HK", "2052,1028", "2052", "", "", false, "1028"},
        DecisionCase{"ChineseMacao", {}, "zh_MO", "2052,1028", "2052", "", "", false, "1028"},
        DecisionCase{"ChineseSingaporeNotMapped", {}, "zh_SG", "2052,1033", "1033", "", "", false, "1033"},
        DecisionCase{"PortuguesePortugal", {}, "pt_PT", "1046,1033", "1033", "", "", false, "1046"},
        DecisionCase{"UnlistedSystemLanguage", {}, "de_DE", "2052,1033", "1033", "", "", false, "1033"},
        DecisionCase{"ListIsASubstringTest", {}, "en_US", "10330", "2052", "", "", false, "1033"},
        DecisionCase{"FirstBeatsSwitch", {"-EN"}, "zh_CN", "2052,1033", "1033", "1028", "", false, "1028"},
        DecisionCase{"SettingBeatsFirst", {}, "zh_CN", "2052,1033", "1033", "1028", "1041", false, "1041"},
        DecisionCase{"SettingBeatsSwitch", {"-CN"}, "en_US", "2052,1033", "1033", "", "1033", false, "1033"},
        DecisionCase{"DebugProposesRussianNotListed", {}, "en_US", "2052,1033", "1033", "", "", true, "2052"},
        DecisionCase{"DebugProposesRussianListed", {"-EN"}, "en_US", "2052,1033,1049", "1033", "", "", true,
                     "1049"},
        DecisionCase{"DebugKeepsSavedChoice", {}, "en_US", "2052,1033", "1033", "", "1033", true, "1033"},
        DecisionCase{"NothingDecidesGivesEmpty", {}, "en_US", "", "", "", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class LanguageChoiceTest : public LanguageFixture {};

TEST_F(LanguageChoiceTest, SwitchSetsTheLanguageAtOnceAndIsReadOnce) {
  WriteMain(CollectSection("2052,1033", "1033"));
  core::Switches().arguments = {"-RU"};
  core::SharedTexts lang;
  EXPECT_TRUE(lang.switchRead);
  // The switch is kept as given, although 1049 is not in the list; the list matters only for the
  // decision.
  EXPECT_EQ(lang.switchLcid, "1049");
  core::Switches().arguments = {"-EN"};
  EXPECT_EQ(lang.GetStartupLanguageSwitch(), "1049") << "later calls return the first answer";
}

TEST_F(LanguageChoiceTest, DecisionRunsOnceAndKeepsItsAnswer) {
  WriteMain(CollectSection("2052,1033", "1033"));
  core::SharedTexts lang;
  ASSERT_EQ(lang.DetectLanguage(), "1033");
  // Both the saved choice in the file and the current language now say 2052, but the decision made
  // in the constructor stays 1033. A changed setting takes effect with the next SharedTexts
  // object.
  WriteMain(CollectSection("2052,1033", "1033", "2052"));
  lang.SetCurrentLcid("2052");
  EXPECT_EQ(lang.DetectLanguage(), "1033");
  lang.InitMainLangFileName();
  EXPECT_EQ(lang.mainLangFile, "UtilityLanguage.ini");
}

// The arguments of one call to the path rule; expected is relative to the folder "/p/".
struct PathCase {
  const char* file;
  const char* section;
  const char* current;
  const char* expected;
};

class LangPathRuleTest : public ::testing::TestWithParam<PathCase> {};

// The rule gets the folder, the main file's name and the current language as arguments, so these
// cases need no files and no fixture.
TEST_P(LangPathRuleTest, MapsFileAndSectionToAPath) {
  const PathCase& c = GetParam();
  EXPECT_EQ(core::LangFilePathRule("/p/", c.file, c.section, "UtilityLanguage.ini", c.current),
            QStringLiteral("/p/") + c.expected);
}

// A language's own file is chosen only if three things hold: the file is the main file, the
// section is the current language, and that language is a known one. So section 1036 with current
// 1036 gives UtilityLanguage_1036.ini, while section 2052 with current 1033 stays in the main
// file. If one of them fails, the file name comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangPathRuleTest,
    ::testing::Values(PathCase{"UtilityLanguage.ini", "1036", "1036", "UtilityLanguage_1036.ini"},
                      PathCase{"UtilityLanguage.ini", "2052", "2052", "UtilityLanguage_2052.ini"},
                      PathCase{"UtilityLanguage.ini", "Global", "1036", "UtilityLanguage.ini"},
                      PathCase{"UtilityLanguage.ini", "LanguageCollect", "1033", "UtilityLanguage.ini"},
                      PathCase{"UtilityLanguage.ini", "2052", "1033", "UtilityLanguage.ini"},  // not current
                      PathCase{"UtilityLanguage.ini", "1031", "1031", "UtilityLanguage.ini"},  // not known
                      PathCase{"UtilityLanguage.ini", "1033 ", "1033", "UtilityLanguage.ini"}, // exact
                      PathCase{"utilitylanguage.ini", "1033", "1033", "utilitylanguage.ini"},  // case counts
                      PathCase{"Other.ini", "1033", "1033", "Other.ini"}));

TEST_F(LanguageChoiceTest, LangReadStringFollowsThePathRule) {
  // The main file has a [1036] section too, with a telltale value, so a read that misses the
  // language's own file shows up.
  WriteMain("[Global]\n_Version=V9\n[1031]\nbtnSet=Setzen\n[1036]\nbtnSet=wrong file\n");
  WriteProgramFile("UtilityLanguage_1036.ini", "[1036]\nbtnSet=  Appliquer  \n");
  core::Language().langId = "1036";
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "1036", "btnSet"), "Appliquer") << "own file, trimmed";
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "Global", "_Version"), "V9");
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "1036", "missing"), "");
  core::Language().langId = "1031";
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "1031", "btnSet"), "Setzen")
      << "unknown LCID: main file";
  // 1033 is a known language, so the read goes to its own file, which this test does not write.
  core::Language().langId = "1033";
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "1033", "btnSet"), "") << "missing file reads empty";
}

TEST_F(LanguageChoiceTest, LangReadStringNeverReadsTheCurrentFolder) {
  WriteMain("[Global]\n_Version=program\n");
  QTemporaryDir elsewhere;
  testenv::TestEnv::WriteFile(elsewhere.path() + "/UtilityLanguage.ini", "[Global]\n_Version=current\n");
  const QString saved = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());
  // Read while the current folder holds a file of the same name with another value; a relative
  // path would return "current". The result is kept, so the folder can be restored before the
  // check.
  const QString version = core::LangReadString(core::Language().langFileName, "Global", "_Version");
  QDir::setCurrent(saved);
  EXPECT_EQ(version, "program");
}

TEST_F(LanguageChoiceTest, LongValuesAreCut) {
  // Longer than the limit on purpose: an overlong value is shortened to exactly
  // kLangValueMaxChars, not refused.
  WriteMain("[Global]\nLong=" + QByteArray(3000, 'a') + "\n");
  EXPECT_EQ(core::LangReadString(core::Language().langFileName, "Global", "Long").size(), core::kLangValueMaxChars);
}

struct FileNameCase {
  const char16_t* name;
  bool refused;
};

class CheckFileNameAsciiTest : public LanguageFixture, public ::testing::WithParamInterface<FileNameCase> {};

// The function answers with the message to show, or with an empty string if the name is
// acceptable. The message comes from the current language's file, so both the file and langId are
// set first.
TEST_P(CheckFileNameAsciiTest, RefusesBlanksAndWideCharacters) {
  WriteProgramFile("UtilityLanguage_1033.ini", "[1033]\nmsgASCIIFileName=Bad name\n");
  core::Language().langId = "1033";
  EXPECT_EQ(core::CheckFileNameAscii(QString::fromUtf16(GetParam().name)), GetParam().refused ? "Bad name" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckFileNameAsciiTest,
                         ::testing::Values(FileNameCase{u"font_01.ttf", false}, FileNameCase{u"caf\u00e9.bin", false},
                                           FileNameCase{u"\u00ff.bin", false}, FileNameCase{u"a b.ttf", true},
                                           FileNameCase{u" lead.ttf", true}, FileNameCase{u"\u0100.bin", true},
                                           FileNameCase{u"\u5b57\u4f53.ttf", true}, FileNameCase{u"", false}));

TEST_F(LanguageChoiceTest, CommonMessageTextsFollowTheCurrentLanguage) {
  WriteProgramFile("UtilityLanguage_1033.ini",
                   "[1033]\n_MSG_Title_Error=Error\n_Err_OpenPort=Port closed\n_E_ITW=Too wide\n"
                   "_Err_InvailedNetValue=Bad address\n_Err_FileNotExist=No file\n_FontName=Noto Sans\n_FontSize=9\n");
  // Has no _E_ITW, unlike the English file, so a text left over from the earlier language would be
  // noticed at the end.
  WriteProgramFile("UtilityLanguage_2052.ini",
                   "[2052]\n_MSG_Title_Error=错误\n_Err_OpenPort=端口失败\n_FontName=Noto Sans CJK SC\n_FontSize=10\n");
  core::Language().langId = "1033";
  // Loads from the file of the language current at the call, so langId has to be set before it.
  core::LoadCommonMessageTexts();
  EXPECT_EQ(core::Language().msgTitleError, "Error");
  EXPECT_EQ(core::Language().errOpenPort, "Port closed");
  EXPECT_EQ(core::Language().errImageTooWide, "Too wide");
  EXPECT_EQ(core::Language().errInvalidNetValue, "Bad address");
  EXPECT_EQ(core::Language().errFileNotExist, "No file");
  EXPECT_EQ(core::Language().fontName, "Noto Sans");
  EXPECT_EQ(core::Language().fontSize, "9");
  core::Language().langId = "2052";
  core::LoadCommonMessageTexts();
  EXPECT_EQ(core::Language().msgTitleError, "错误");
  EXPECT_EQ(core::Language().errOpenPort, "端口失败");
  EXPECT_EQ(core::Language().fontName, "Noto Sans CJK SC") << "the language's own font";
  EXPECT_EQ(core::Language().fontSize, "10");
  EXPECT_EQ(core::Language().errImageTooWide, "") << "a key missing in the new language empties its text";
}

TEST_F(LanguageChoiceTest, ReadPassReadsTheFileOnceAndLaterReadsSeeItsChanges) {
  core::Language().langId = "1036";
  const auto writeSet = [this](const QByteArray& text) {
    WriteProgramFile("UtilityLanguage_1036.ini", "[1036]\nbtnSet=" + text + "\n");
  };
  // Each text has its own length: the file's stamp changes even within the clock's resolution.
  writeSet("A");
  EXPECT_EQ(core::LangCurrentText("btnSet"), "A");
  writeSet("Bb");
  EXPECT_EQ(core::LangCurrentText("btnSet"), "Bb") << "outside a pass every read sees the file as it is";
  {
    // From here on this thread's reads are answered from the file's content as the pass read it,
    // "Bb", whatever is written to the file meanwhile.
    const core::LangReadPass pass;
    EXPECT_EQ(core::LangCurrentText("btnSet"), "Bb");
    writeSet("Ccc");
    // A nested pass joins the outer one: it begins after the file has changed to "Ccc", yet the
    // read still gives "Bb".
    const core::LangReadPass inner;
    EXPECT_EQ(core::LangCurrentText("btnSet"), "Bb") << "the pass reads the file as it found it";
    QString workerText;
    // A pass holds only for the thread that opened it.
    std::thread worker([&workerText] { workerText = core::LangCurrentText("btnSet"); });
    // The join comes before workerText is read and before langId changes, since the worker uses
    // both.
    worker.join();
    EXPECT_EQ(workerText, "Ccc") << "a worker reads afresh";
    // A pass is not tied to one language: the 1036 content is not used for 1033, whose file does
    // not exist here.
    core::Language().langId = "1033";
    EXPECT_EQ(core::LangCurrentText("btnSet"), "") << "a language chosen within the pass reads its own file";
    // Set back so that the read after the pass asks for the 1036 file again.
    core::Language().langId = "1036";
  }
  EXPECT_EQ(core::LangCurrentText("btnSet"), "Ccc") << "the next read after the pass sees the change";
}

// A copy of the language made during a pass (a page's environment keeps one)
// reads on its own once the pass has ended: it never keeps the pass's reader.
TEST_F(LanguageChoiceTest, ACopyMadeDuringAPassOutlivesIt) {
  core::Language().langId = "1036";
  WriteProgramFile("UtilityLanguage_1036.ini", "[1036]\nbtnSet=A\n");
  // Declared outside the block, so that the copy is made while the pass is open and used after it
  // has closed.
  std::optional<core::CurrentLanguage> copy;
  {
    const core::LangReadPass pass;
    copy = core::Language();
  }
  // Written after the pass has ended, so "Bb" can only come from a fresh read through the copy.
  WriteProgramFile("UtilityLanguage_1036.ini", "[1036]\nbtnSet=Bb\n");
  EXPECT_EQ(core::LangCurrentText(*copy, "btnSet"), "Bb");
}

// A caption and the error text joined to it; the text itself is errReadData of the chosen
// language.
struct CaptionTextCase {
  const char* name;
  const char* lcid;  // a shipped language, or "" for one whose file has no separator
  const char* caption;
  const char* expected;
};

class CaptionAndTextTest : public LanguageFixture, public ::testing::WithParamInterface<CaptionTextCase> {};

// An error list joins a control's caption and a text; they stay apart in every
// language, also when the caption ends with a colon of its own.
TEST_P(CaptionAndTextTest, KeepsTheCaptionApartFromTheText) {
  const CaptionTextCase& c = GetParam();
  if (QByteArray(c.lcid).isEmpty()) {
    // Only the error text is given, so the separator has to come from the program: a colon and a
    // blank.
    WriteProgramFile("UtilityLanguage_1036.ini", "[1036]\n_Err_ReadData=Lecture impossible.\n");
    core::Language().langId = "1036";
  } else {
    // Uses the shipped file, so the expected strings below contain its real wording and must
    // follow when that wording changes.
    env_.CopyShippedFiles({QStringLiteral("UtilityLanguage_%1.ini").arg(QLatin1String(c.lcid))});
    core::Language().langId = QLatin1String(c.lcid);
  }
  // Fills errReadData for the language just chosen, so it has to follow the assignment of langId.
  core::LoadCommonMessageTexts();
  EXPECT_EQ(core::CaptionAndText(QString::fromUtf8(c.caption), core::Language().errReadData),
            QString::fromUtf8(c.expected));
}

// The separator belongs to the language: English puts ": " between the parts, Chinese a full-width
// colon without a blank. A caption that already ends with its colon gets no second one, so
// "Printer firmware: " is joined as it is. Without a caption the text stands alone, with no
// separator before it.
INSTANTIATE_TEST_SUITE_P(
    Languages, CaptionAndTextTest,
    ::testing::Values(CaptionTextCase{"English", "1033", "Heat adjustment",
                                      "Heat adjustment: Cannot read data from the printer."},
                      CaptionTextCase{"EnglishOwnColon", "1033",
                                      "Printer firmware: ", "Printer firmware: Cannot read data from the printer."},
                      CaptionTextCase{"Chinese", "2052", "加热微调", "加热微调：从打印机读取数据失败。"},
                      CaptionTextCase{"ChineseOwnColon", "2052", "打印机固件：", "打印机固件：从打印机读取数据失败。"},
                      CaptionTextCase{"WithoutSeparatorKey", "", "Ajustement", "Ajustement: Lecture impossible."},
                      CaptionTextCase{"NoCaption", "1033", "", "Cannot read data from the printer."}),
    [](const auto& info) { return std::string(info.param.name); });

class LanguageSettingTest : public LanguageFixture {
 protected:
  // The user's own file has the main ini's name but lies in the configuration folder. Its values
  // go before the shipped ones.
  QString UserCopy() const { return platform::paths::UserConfigDir() + "UtilityLanguage.ini"; }
};

TEST_F(LanguageSettingTest, SavedChoiceGoesToTheUserCopyAndWinsAtNextStart) {
  WriteMain(CollectSection("2052,1033", "1033"));
  // Kept to prove, byte for byte, that saving leaves the shipped file alone.
  const QByteArray shipped = testenv::TestEnv::ReadFile(env_.ProgramDir() + "UtilityLanguage.ini");
  // An installed program folder is read-only.
  QFile::setPermissions(env_.ProgramDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  {
    core::SharedTexts lang;
    ASSERT_EQ(lang.detectedLcid, "1033");
    EXPECT_TRUE(lang.SaveSettingLanguage("2052", QString::fromUtf8("简体中文")));
  }
  // Gives write permission back, without which the files in the folder could not be removed.
  QFile::setPermissions(env_.ProgramDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(testenv::TestEnv::ReadFile(env_.ProgramDir() + "UtilityLanguage.ini"), shipped);
  platform::IniFile user(UserCopy());
  EXPECT_EQ(user.ReadString("LanguageCollect", "SettingLanagueId"), "2052");
  EXPECT_EQ(user.ReadString("LanguageCollect", "SettingLanagueName"), QString::fromUtf8("简体中文"));
  // The copy holds just the two saved keys. The list and the default are not copied, so they still
  // come from the shipped file at the next start.
  EXPECT_EQ(user.ReadSection("LanguageCollect"), QStringList({"SettingLanagueId", "SettingLanagueName"}));
  // A new object decides afresh, as the next start does: the saved 2052 wins over the default
  // 1033.
  core::SharedTexts next;
  EXPECT_EQ(next.detectedLcid, "2052");
}

TEST_F(LanguageSettingTest, ShippedValuesServeWhatTheUserCopyLacks) {
  WriteMain(CollectSection("2052,1033", "2052", "", "1033"));
  // The copy has the section but only the name in it. The two files are merged key by key, so a
  // section in the copy does not hide the shipped one.
  testenv::TestEnv::WriteFile(UserCopy(), "[LanguageCollect]\nSettingLanagueName=English\n");
  core::SharedTexts lang;
  EXPECT_EQ(lang.detectedLcid, "1033") << "the shipped saved choice still counts";
}

// Both files hold a saved id, 1033 shipped and 2052 in the copy; the shipped one would win if the
// copy did not go first.
TEST_F(LanguageSettingTest, UserCopyOverridesTheShippedChoice) {
  WriteMain(CollectSection("2052,1033", "2052", "", "1033"));
  testenv::TestEnv::WriteFile(UserCopy(), "[LanguageCollect]\nSettingLanagueId=2052\n");
  core::SharedTexts lang;
  EXPECT_EQ(lang.detectedLcid, "2052");
}

TEST_F(LanguageSettingTest, UnwritableUserCopyReportsFailure) {
  WriteMain(CollectSection("2052,1033", "1033"));
  core::SharedTexts lang;
  QDir().mkpath(UserCopy());  // a folder where the file should be: no one can write it
  QString refusal;
  // The third argument is optional and receives the reason, which begins with the file's path. The
  // current language stays 1033 when saving fails.
  EXPECT_FALSE(lang.SaveSettingLanguage("2052", "x", &refusal));
  EXPECT_EQ(lang.currentLcid, "1033");
  EXPECT_EQ(refusal, UserCopy() + QStringLiteral(": there, but not a regular file that can be read"));
}

// A name the file cannot hold as written is refused, and with it the id: the
// next start does not find half a choice.
TEST_F(LanguageSettingTest, AChoiceIsSavedWholeOrNotAtAll) {
  WriteMain(CollectSection("2052,1033", "1033"));
  core::SharedTexts lang;
  // A line break would end the value's line in the ini, so this name cannot be stored as it is.
  EXPECT_FALSE(lang.SaveSettingLanguage("2052", "Chinese\nsimplified"));
  // Opens the file anew, to see what is on disk and not what the SharedTexts object holds.
  EXPECT_FALSE(platform::IniFile(UserCopy()).ValueExists("LanguageCollect", "SettingLanagueId"));
  core::SharedTexts next;
  EXPECT_EQ(next.detectedLcid, "1033");
}

}  // namespace
