/*
 * Checks how the shared texts are loaded from the language files, reloaded and read. The fixture
 * writes a main file that lists two languages, and each test adds the language files it needs
 * before creating SharedTexts, whose constructor already loads them. A later change of language
 * takes effect in two steps, setting the LCID and then loading. The last test reads from a second
 * thread while the first keeps switching.
 */
#include <atomic>
#include <thread>

#include "LanguageFixture.h"
#include "core/SharedTextKeys.h"
#include "core/SharedTexts.h"

namespace {

using langtest::CollectSection;
using langtest::LanguageFixture;

// The names follow the order of the fixed LCID list, which the test of the fixed lists relies on.
const QByteArray kGlobalNames =
    "[Global]\nLang_Word_CN=Chinese\nLang_Word_EN=English\nLang_Word_TW=Chinese (T)\nLang_Word_Fy=French\n"
    "Lang_Word_ES=Spanish\nLang_Word_RU=Russian\nLang_Word_JP=Japanese\nLang_Word_PT=Portuguese\n"
    "Lang_Word_HY=Korean\nLang_Word_Bl=Polish\n";

class SharedTextsFixture : public LanguageFixture {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    // With the en_US locale set by the base class and 1033 as default, SharedTexts starts in
    // English.
    WriteMain(CollectSection("2052,1033", "1033") + kGlobalNames);
  }
  void WriteLanguage(const char* lcid, const QByteArray& lines) const {
    // The LCID appears twice, in the file name and as the section: "1033" gives
    // UtilityLanguage_1033.ini with [1033].
    WriteProgramFile(QStringLiteral("UtilityLanguage_%1.ini").arg(lcid), "[" + QByteArray(lcid) + "]\n" + lines);
  }
};

struct TextCase {
  const char* key;
  const char* stored;  // the value as the language file stores it
  const char16_t* expected;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SharedTextRuleTest : public SharedTextsFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SharedTextRuleTest, LoadsWithTheFilesRules) {
  const TextCase& c = GetParam();
  WriteLanguage("1033", QByteArray(c.key) + "=" + c.stored + "\n");
  core::SharedTexts lang;
  EXPECT_EQ(lang.Text(QString::fromLatin1(c.key)), QString::fromUtf16(c.expected));
}

// Blanks around a value are lost unless it is quoted: "  OK  " loads as "OK", while the quoted "
// succeeded" keeps its leading blank. A key outside the shared set reads empty even though the
// file has it. The index in the test name keeps names unique where a key occurs twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedTextRuleTest,
    ::testing::Values(TextCase{"Lang_Word_Space", "1 1", u" "},              // placeholders keep the blank
                      TextCase{"Lang_Word_Space", " ", u""},                 // a bare blank is trimmed away
                      TextCase{"btnT_Fonts", "1  Fonts  1", u"Fonts"},       // ones and blanks dropped
                      TextCase{"btnT_Fonts", "Font1s", u"Fonts"},            // every "1" goes
                      TextCase{"Lang_Word_Colon", "1:1", u"1:1"},            // no rule for other keys
                      TextCase{"Lang_Word_Success", "\" succeeded\"", u" succeeded"},
                      TextCase{"_OK", "  OK  ", u"OK"},
                      TextCase{"Lang_All_00210216_18", "Calibrate", u"Calibrate"},  // group B from the file
                      TextCase{"Lang_All_00210058_11", "{0} MB", u"{0} MB"},
                      TextCase{"NotASharedKey", "text", u""},
                      TextCase{"Lang_Word_Waiting", "\xe8\xaf\xb7\xe7\xa8\x8d\xe5\x80\x99", u"\u8bf7\u7a0d\u5019"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + std::string(info.param.key); });

TEST_F(SharedTextsFixture, EveryKeyHasATextOfItsOwn) {
  QByteArray lines;
  // Each key stores its own name as its text, so two keys mixed up or sharing one text would fail
  // the comparison.
  for (const core::SharedTextKey& entry : core::SharedTextKeys())
    lines += entry.key.toLatin1() + "=v:" + entry.key.toLatin1() + "\n";
  WriteLanguage("1033", lines);
  core::SharedTexts lang;
  for (const core::SharedTextKey& entry : core::SharedTextKeys()) {
    // A placeholder rule may alter the stored text, as it drops every "1", so these keys cannot be
    // compared literally.
    if (core::PlaceholderRuleFor(entry.key) != core::PlaceholderRule::None) continue;
    EXPECT_EQ(lang.Text(entry.key), "v:" + entry.key);
  }
  EXPECT_NE(lang.Text("Lang_All_00210209_11"), lang.Text("Lang_All_00210210_11"));
  // The language file holds only "v:" texts here, so ON and OFF do not come from it.
  EXPECT_EQ(lang.textOn, "ON");
  EXPECT_EQ(lang.textOff, "OFF");
}

// The main window's start-up loads the shared texts again only when that could
// change them: a rewritten language file or another current language.
TEST_F(SharedTextsFixture, AReloadIfStaleFollowsTheFileAndTheLanguage) {
  WriteLanguage("1033", "_OK=OK\n");
  WriteLanguage("2052", "_OK=Hao\n");
  core::SharedTexts lang;
  lang.LoadLangStringsIfStale();
  EXPECT_EQ(lang.Text("_OK"), "OK");
  // The longer text changes the file's size as well, a difference that remains even if both writes
  // get the same time stamp.
  WriteLanguage("1033", "_OK=Okay, longer\n");
  lang.LoadLangStringsIfStale();
  EXPECT_EQ(lang.Text("_OK"), "Okay, longer") << "the file changed";
  lang.SetCurrentLcid("2052");
  lang.LoadLangStringsIfStale();
  EXPECT_EQ(lang.Text("_OK"), "Hao") << "the language changed";
}

TEST_F(SharedTextsFixture, MissingFileLeavesEveryTextEmptyWithoutComplaint) {
  core::SharedTexts lang;
  // The language is settled although its own file does not exist.
  EXPECT_EQ(lang.currentLcid, "1033");
  for (const core::SharedTextKey& entry : core::SharedTextKeys())
    EXPECT_TRUE(lang.Text(entry.key).isEmpty()) << entry.key.toStdString();
  EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(SharedTextsFixture, FixedListsAreSetAtCreation) {
  core::SharedTexts lang;
  // This list and the display names run in parallel: index 3 is "1036" here and "French" there.
  EXPECT_EQ(lang.lcidTexts,
            QStringList({"2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046", "1042", "1045"}));
  EXPECT_EQ(lang.langDisplayNames, QStringList({"Chinese", "English", "Chinese (T)", "French", "Spanish", "Russian",
                                                "Japanese", "Portuguese", "Korean", "Polish"}));
  EXPECT_EQ(lang.langFolder, env_.ProgramDir());
  EXPECT_EQ(core::SharedTexts::GetTestSuffix(), "(TEST)");
}

TEST_F(SharedTextsFixture, LanguageSwitchReloadsTextsButNotDisplayNames) {
  WriteLanguage("1033", "_OK=OK\nLang_Word_Waiting=Please wait\nLang_All_00210121_11=RFID test\n");
  WriteLanguage("2052", "_OK=\xe7\xa1\xae\xe5\xae\x9a\nLang_All_00210121_11=RFID\n");
  core::SharedTexts lang;
  ASSERT_EQ(lang.Text("_OK"), "OK");
  // Rewritten before the switch, so a second reading of the display names would turn "Chinese"
  // into "changed".
  WriteMain(CollectSection("2052,1033", "1033") + "[Global]\nLang_Word_CN=changed\n");
  lang.SetCurrentLcid("2052");
  lang.ApplyLanguageToDll();
  lang.LoadLangStrings();
  EXPECT_EQ(lang.Text("_OK"), QString::fromUtf8("确定"));
  EXPECT_EQ(lang.Text("Lang_All_00210121_11"), "RFID");
  // The English "Please wait" must not linger: a load empties the keys that the new file lacks.
  EXPECT_EQ(lang.Text("Lang_Word_Waiting"), "") << "missing in the new language";
  EXPECT_EQ(lang.langDisplayNames.front(), "Chinese") << "display names stay those read at start";
}

// A reader must get the old or the new text in full, never a mix or the empty state in between.
TEST_F(SharedTextsFixture, WorkersReadWholeTextsWhileTheLanguageChanges) {
  WriteLanguage("1033", "_OK=OK in English\n");
  WriteLanguage("2052", "_OK=OK in Chinese\n");
  core::SharedTexts lang;
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread worker([&] {
    while (!stop) {
      const QString text = lang.Text("_OK");
      // An empty text counts as torn too, since both files give this key a value.
      if (text != "OK in English" && text != "OK in Chinese") ++torn;
    }
  });
  for (int i = 0; i < 40; ++i) {
    // Starts with "2052" because the object begins in 1033, so each of the 40 passes really
    // changes the language.
    lang.SetCurrentLcid(i % 2 ? "1033" : "2052");
    lang.LoadLangStrings();
  }
  stop = true;
  // The worker uses lang, stop and torn by reference, so it must end before they go out of scope;
  // joining also makes the count final.
  worker.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
