// The shipped language files, each of the ten: every key the program loads and
// every key of the English file with a text, the placeholders the callers fill
// in kept, and the language choice offering all of them.
#include <QRegularExpression>
#include <algorithm>

#include "LanguageFixture.h"
#include "core/LanguageFiles.h"
#include "core/SharedTextKeys.h"
#include "core/SharedTexts.h"
#include "platform/IniFile.h"

namespace {

using langtest::LanguageFixture;

const QString kEnglish = QStringLiteral("1033");

std::vector<std::string> AllLcids() {
  std::vector<std::string> lcids;
  for (const core::KnownLanguage& language : core::KnownLanguages()) lcids.emplace_back(language.lcid);
  return lcids;
}

QString ShippedFile(const QString& lcid) { return QStringLiteral("UtilityLanguage_%1.ini").arg(lcid); }

// What a caller fills into a text: "%s" and "%d" in their order (FormatPercent
// fills them one after the other; "%%" is a plain percent sign), and "{0}" or
// "{[0]}", which may move within the sentence.
QStringList Placeholders(QString text) {
  text.replace(QStringLiteral("%%"), QString());
  QStringList inOrder;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%[sd]")).globalMatch(text))
    inOrder << m.captured();
  QStringList numbered;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(R"(\{\[?\d+\]?\})")).globalMatch(text))
    numbered << m.captured();
  numbered.sort();
  return inOrder + numbered;
}

// Keys the program reads in one language only (Portuguese captions of the
// character sets and the ribbon; the captions of an edition's Japanese).
struct OwnKey {
  const char* lcid;
  const char* key;
};
constexpr OwnKey kOwnKeys[] = {
    {"1046", "btnCharSet_DoubleByte"}, {"1046", "btnCharSet_UTF8_Encoding"},
    {"1046", "lblC_Value_Ribbon_On"},  {"1046", "lblC_Value_Ribbon_Off"},
    {"1041", "DoubleByte"},            {"1041", "Unicode"},
    {"1041", "FrameRfidTest_btnCalibrate"},
};

bool IsOwnKey(const QString& lcid, const QString& key) {
  return std::any_of(std::begin(kOwnKeys), std::end(kOwnKeys), [&](const OwnKey& own) {
    return lcid == QLatin1String(own.lcid) && key == QLatin1String(own.key);
  });
}

// Languages that put blanks between words: a blank at the end of an English
// text that is composed with another keeps its place there.
bool WritesBlanksBetweenWords(const QString& lcid) {
  return lcid != QLatin1String("2052") && lcid != QLatin1String("1028") && lcid != QLatin1String("1041");
}

class ShippedLanguageFilesTest : public LanguageFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    LanguageFixture::SetUp();
    QStringList names{QStringLiteral("UtilityLanguage.ini")};
    for (const std::string& lcid : AllLcids()) names << ShippedFile(QString::fromStdString(lcid));
    env_.CopyShippedFiles(names);
  }
  QString Lcid() const { return QString::fromStdString(GetParam()); }
  QString LanguageFile() const { return env_.ProgramDir() + ShippedFile(Lcid()); }
  platform::IniFile English() const { return platform::IniFile(env_.ProgramDir() + ShippedFile(kEnglish)); }
};

TEST_P(ShippedLanguageFilesTest, HoldEveryKeyWithAText) {
  platform::IniFile file(LanguageFile());
  const QString lcid = Lcid();
  ASSERT_TRUE(file.ReadSections().contains(lcid)) << "no section [" << GetParam() << "]";
  for (const core::SharedTextKey& entry : core::SharedTextKeys())
    EXPECT_FALSE(file.ReadString(lcid, entry.key).isEmpty()) << entry.key.toStdString();
  for (const char* key :
       {"Caption", "cbbLanguageList", "LanguageIDList", "_FontName", "_FontSize", "_FontCharset", "_MSG_Title_Warn",
        "_Err_CreatePrinter", "_Err_WriteData", "_Err_ReadData", "_Err_CheckSum", "_Err_InvailedNetValue", "_E_IC",
        "_E_ITW", "_E_ITL", "_Err_FileNotExist", "msgASCIIFileName"})
    EXPECT_FALSE(file.ReadString(lcid, key).isEmpty()) << key;
}

// The English file is the reference: a key it has the language has, with a
// text where English has one; a key English lacks is a misspelt one unless the
// language alone reads it, and then it has a text.
TEST_P(ShippedLanguageFilesTest, HoldEveryKeyOfTheEnglishFile) {
  const platform::IniFile english = English();
  const platform::IniFile file(LanguageFile());
  const QStringList englishKeys = english.ReadSection(kEnglish);
  const QStringList keys = file.ReadSection(Lcid());
  ASSERT_FALSE(englishKeys.isEmpty());
  for (const QString& key : englishKeys) {
    EXPECT_TRUE(keys.contains(key)) << "missing " << key.toStdString();
    if (!english.ReadString(kEnglish, key).isEmpty()) {
      EXPECT_FALSE(file.ReadString(Lcid(), key).isEmpty()) << "no text for " << key.toStdString();
    }
  }
  for (const QString& key : keys) {
    EXPECT_TRUE(englishKeys.contains(key) || IsOwnKey(Lcid(), key)) << "not an English key: " << key.toStdString();
    EXPECT_EQ(keys.count(key), 1) << "twice: " << key.toStdString();
  }
  for (const OwnKey& own : kOwnKeys) {
    if (Lcid() == QLatin1String(own.lcid)) {
      EXPECT_FALSE(file.ReadString(Lcid(), own.key).isEmpty()) << own.key;
    }
  }
}

TEST_P(ShippedLanguageFilesTest, KeepThePlaceholdersOfEveryEnglishText) {
  const platform::IniFile english = English();
  const platform::IniFile file(LanguageFile());
  for (const QString& key : english.ReadSection(kEnglish)) {
    const QString source = english.ReadString(kEnglish, key);
    const QString text = file.ReadString(Lcid(), key);
    EXPECT_EQ(Placeholders(text), Placeholders(source)) << key.toStdString() << ": " << text.toStdString();
    if (!WritesBlanksBetweenWords(Lcid()) || text.isEmpty()) continue;
    // Composed texts ("Set " + caption, " Done." after a name) keep their blanks.
    if (source.startsWith(u' ')) {
      EXPECT_TRUE(text.startsWith(u' ')) << key.toStdString();
    }
    if (source.endsWith(u' ')) {
      EXPECT_TRUE(text.endsWith(u' ')) << key.toStdString();
    }
  }
  // The "1"s around these texts are the loader's way of keeping their blanks.
  for (const core::SharedTextKey& entry : core::SharedTextKeys()) {
    if (core::PlaceholderRuleFor(entry.key) == core::PlaceholderRule::None) continue;
    const QString text = file.ReadString(Lcid(), entry.key);
    EXPECT_TRUE(text.startsWith(u'1') && text.endsWith(u'1')) << entry.key.toStdString() << ": " << text.toStdString();
  }
}

TEST_P(ShippedLanguageFilesTest, LoadEveryTextThroughTheProgram) {
  ASSERT_TRUE(core::SaveLanguageSetting(QStringLiteral("UtilityLanguage.ini"), Lcid(), QString()));
  core::SharedTexts lang;
  ASSERT_EQ(lang.currentLcid, Lcid());
  for (const core::SharedTextKey& entry : core::SharedTextKeys())
    EXPECT_FALSE(lang.Text(entry.key).isEmpty()) << entry.key.toStdString();
  EXPECT_EQ(lang.Text("Lang_Word_Space"), " ");
  EXPECT_FALSE(lang.Text("btnT_Fonts").contains(u'1'));
  for (const QString& name : lang.langDisplayNames) EXPECT_FALSE(name.isEmpty());
}

TEST_P(ShippedLanguageFilesTest, KeepThePlaceholdersTheCallersFillIn) {
  struct Placeholders {
    const char* key;
    const char* pattern;
    int count;
  };
  const Placeholders table[] = {
      {"Lang_All_00210058_11", R"(\{[0-5]\})", 6}, {"Lang_All_00210068_11", R"(\{0\})", 1},
      {"Lang_All_00210077_11", R"(\{0\})", 1},     {"Lang_All_00010011_11", R"(\{0\})", 1},
      {"Lang_All_00010014_11", R"(\{0\})", 1},     {"Lang_All_00210080_55", R"(\{0\})", 1},
      {"Lang_All_00210082_24", R"(\{[01]\})", 2},  {"Lang_All_00210275_51", R"(\{\[0\]\})", 1},
      {"Lang_Word_DownloadFile", "%s", 3},         {"Lang_Word_WaitPrtReady", "%s", 1},
      {"Lang_Word_PleaseInput2", "%s", 1},         {"Lang_Word_PleaseSelect2", "%s", 1},
      {"Lang_Word_MustNum2", "%s", 1},             {"Lang_Word_NumRange2", "%s", 3},
      {"Lang_Word_BtPwd_IsNotValid", "%s", 1},     {"Lang_Word_WifiPwdLenMin", "%s", 1},
      {"Lang_Word_WifiPwdLenMax", "%s", 1},        {"Lang_Word_FileNameLenMax", "%s", 1},
      {"Lang_Word_AutoTempFileExistsD1", "%s", 1}, {"Lang_Word_IntelligentVar_21", "%s", 1},
      {"Lang_All_00210216_19", "%d", 2},           {"Lang_All_00210216_20", "%d", 2},
  };
  platform::IniFile file(LanguageFile());
  for (const Placeholders& p : table) {
    const QString text = file.ReadString(Lcid(), p.key);
    EXPECT_EQ(text.count(QRegularExpression(p.pattern)), p.count) << p.key;
  }
}

// Every file offers the ten languages, each under its display name of [Global],
// and each is listed, so the selector and the start-up switches reach it.
TEST_P(ShippedLanguageFilesTest, OfferTheListedLanguages) {
  platform::IniFile main(env_.ProgramDir() + "UtilityLanguage.ini");
  const QString list = main.ReadString("LanguageCollect", "List");
  EXPECT_TRUE(list.contains(main.ReadString("LanguageCollect", "DefaultLanguageID")));
  platform::IniFile file(LanguageFile());
  const QStringList ids = file.ReadString(Lcid(), "LanguageIDList").split(u',');
  const QStringList names = file.ReadString(Lcid(), "cbbLanguageList").split(u',');
  ASSERT_EQ(names.size(), ids.size());
  QStringList expectedIds;
  for (const core::KnownLanguage& language : core::KnownLanguages()) {
    const QString lcid = QLatin1String(language.lcid);
    expectedIds << lcid;
    EXPECT_TRUE(list.split(u',').contains(lcid)) << "not listed: " << language.lcid;
    const qsizetype at = ids.indexOf(lcid);
    ASSERT_GE(at, 0) << "not offered: " << language.lcid;
    EXPECT_EQ(names[at], main.ReadString("Global", QLatin1String(language.displayNameKey))) << language.lcid;
  }
  EXPECT_EQ(ids, expectedIds) << "the selector lists the languages in the program's order";
}

// The language's own font, which the start-up machine has (scripts/setup.sh).
TEST_P(ShippedLanguageFilesTest, NameAFontTheSetupInstalls) {
  struct LanguageFont {
    const char* lcid;
    const char* font;
  };
  const LanguageFont fonts[] = {{"2052", "Noto Sans CJK SC"}, {"1028", "Noto Sans CJK TC"},
                                {"1041", "Noto Sans CJK JP"}, {"1042", "Noto Sans CJK KR"}};
  QString expected = QStringLiteral("Noto Sans");
  for (const LanguageFont& f : fonts)
    if (Lcid() == QLatin1String(f.lcid)) expected = QLatin1String(f.font);
  platform::IniFile file(LanguageFile());
  EXPECT_EQ(file.ReadString(Lcid(), "_FontName"), expected);
  bool isNumber = false;
  const int size = file.ReadString(Lcid(), "_FontSize").toInt(&isNumber);
  EXPECT_TRUE(isNumber && size >= 8 && size <= 12) << size;
  file.ReadString(Lcid(), "_FontCharset").toInt(&isNumber);
  EXPECT_TRUE(isNumber) << "_FontCharset";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFilesTest, ::testing::ValuesIn(AllLcids()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
