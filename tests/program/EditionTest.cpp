// The edition factory and the values each edition sets.
#include <QDir>

#include "catalog/CatalogFixture.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartupHooks.h"
#include "program/editions/EditionLanguages.h"
#include "program/editions/EditionTexts.h"
#include "program/editions/ProgramEdition.h"
#include "platform/AppPaths.h"

namespace {

using namespace catalog;
using program::Edition;
using program::EditionContext;
using program::EditionRow;
using program::InstallEditionFactory;
using program::kEditionRows;
using program::LangWordKey;
using program::MakeOemEdition;

// Builds editions through MakeOemEdition and compares their fields with the edition table, the
// shipped catalogue and literal values. The fixture loads the catalogue before each test, and
// Context() supplies the debug and test modes plus a language lookup that echoes the end of the
// key, so the expected names need no language file. Later tests go through the start-up hooks,
// where the application context owns the edition, and check how a value or printer list is chosen
// between edition and language.
QString Text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Language display names as "<code-key>" so the tests see which key was read.
EditionContext Context(bool debug = false, bool testMode = false) {
  EditionContext context;
  context.debugMode = debug;
  context.testMode = testMode;
  context.langText = [](const QString& key) { return key.mid(10); };  // "Lang_Word_CN" gives "CN"
  return context;
}

class EditionTest : public CatalogFixture {
 protected:
  void SetUp() override { LoadShippedCatalog(); }
  testenv::TestEnv env_;
};

struct FactoryCase {
  const char* toolType;
  const char* oemCo;
  const char* className;  // nullptr: the plain object
};

class FactoryTest : public EditionTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryTest, MatchesToolTypeAndCodeExactly) {
  const FactoryCase& c = GetParam();
  auto edition = MakeOemEdition(QString::fromLatin1(c.toolType), QString::fromLatin1(c.oemCo), Context());
  const EditionRow* row = edition->Row();
  // Without a matching row the factory still returns an object, never null; it carries default
  // languages and no settings folder.
  if (c.className == nullptr) {
    EXPECT_EQ(row, nullptr);
    // QString() compares equal to any empty string, so this does not tell null from empty.
    EXPECT_EQ(edition->UserDataDir, QString());
    EXPECT_EQ(edition->UseModelList, 0);
    // The plain object has five language names but four LCIDs; the equal counts checked for the
    // table rows do not hold for it.
    EXPECT_EQ(edition->LangNames, QStringLiteral("CN,TW,EN,ES,Bl"));
    EXPECT_EQ(edition->LcidList, QStringLiteral("2052,1028,1033,1034"));
  } else {
    // Stops the test here on a missing row, because the next line dereferences it.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->className), QString::fromLatin1(c.className));
    EXPECT_FALSE(edition->UserDataDir.isEmpty());
  }
  // Holds for both branches: the requested strings are kept as given, even the trailing blank of
  // "Norvo ", which prevents a match.
  EXPECT_EQ(edition->ToolType, QString::fromLatin1(c.toolType));
  EXPECT_EQ(edition->OemCo, QString::fromLatin1(c.oemCo));
}

// Matching is exact in case and blanks: "Norvo_ludrav" finds its row and "Norvo_Ludrav" does not,
// while "Norvo_PROJECT" works and "Norvo_Project" fails. Fanvik and Pexlor are two codes that lead
// to the same class name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactoryTest,
    ::testing::Values(
        FactoryCase{"Norvo", "Norvo_Norvo", "TNorvoNorvo"}, FactoryCase{"Norvo", "Norvo_Frelta", "TNorvoFrelta"},
        FactoryCase{"Norvo", "Norvo_Fanvik", "TNorvoFanvik"}, FactoryCase{"Norvo", "Norvo_Pexlor", "TNorvoFanvik"},
        FactoryCase{"Norvo", "Norvo_ludrav", "TNorvoLudrav"}, FactoryCase{"Norvo", "Norvo_Ludrav", nullptr},
        FactoryCase{"Norvo", "Norvo_PROJECT", "TNorvoProject01"}, FactoryCase{"Norvo", "Norvo_Project", nullptr},
        FactoryCase{"norvo", "Norvo_Norvo", nullptr}, FactoryCase{"Norvo ", "Norvo_Norvo", nullptr},
        FactoryCase{"Other", "Norvo_Norvo", nullptr}, FactoryCase{"Norvo", "", nullptr},
        FactoryCase{"Norvo", "Norvo_Nowhere", nullptr}, FactoryCase{"", "", nullptr}));

// Every row's values reach the object; the shared values of every edition are set.
TEST_F(EditionTest, EveryRowSetsItsValues) {
  for (const EditionRow& row : kEditionRows) {
    SCOPED_TRACE(std::string(row.className));
    auto edition = MakeOemEdition(QStringLiteral("Norvo"), Text(row.code), Context());
    const Edition& e = *edition;
    // The catalogue key is the prefix plus the full code, for example "EditionModels_Norvo_Norvo",
    // so a new row needs a catalogue entry under exactly its code.
    EXPECT_EQ(e.ModelList, CatalogText(QStringLiteral("EditionModels_") + Text(row.code)));
    QStringList names;
    // Cuts the key just as the lookup in Context() does, so the comparison proves which keys were
    // read and in what order, not the displayed wording.
    for (const QString& code : Text(row.languages).split(u',')) names << LangWordKey(code).mid(10);
    EXPECT_EQ(e.LangNames, names.join(u','));
    // A row without LCIDs leaves the flag at 0 and keeps the four default ones; a row with its own
    // list sets the flag to 1.
    EXPECT_EQ(e.UseLcidList, row.lcids.empty() ? 0 : 1);
    EXPECT_EQ(e.LcidList, row.lcids.empty() ? QStringLiteral("2052,1028,1033,1034") : Text(row.lcids));
    // Names and LCIDs must pair up one to one. A row relying on the default LCIDs therefore has to
    // list exactly four languages.
    EXPECT_EQ(e.LangNames.split(u',').size(), e.LcidList.split(u',').size());
    EXPECT_EQ(e.ModelList2, row.secondList ? CatalogText(QStringLiteral("EditionModelList2")) : QString());
    EXPECT_EQ(e.Version, Text(row.version));
    EXPECT_EQ(e.CaptionMode, row.captionMode);
    EXPECT_EQ(e.DisplayName, Text(row.displayName));
    EXPECT_EQ(e.NoAbout, row.noAbout);
    EXPECT_EQ(e.LogoFile, Text(row.logo));
    EXPECT_EQ(e.AboutName, Text(row.aboutName));
    EXPECT_EQ(e.AppTitle, Text(row.appTitle));
    for (int flag : {e.UseModelList, e.HasModelList, e.UseLangNames, e.UseModelList2, e.UseVersion, e.UseNoAbout,
                     e.UseAboutName, e.UseAppTitle, e.ShowLogo})
      EXPECT_EQ(flag, 1);
    // These stay at 2, not 1. OwnOrLanguage, tested below, treats 2 like 0 and takes the language
    // text.
    for (int flag : {e.UseCopyright, e.UseWebsite, e.UseEmail, e.UsePhone, e.UseSpare}) EXPECT_EQ(flag, 2);
    EXPECT_EQ(e.CheckModelList, 0);
    EXPECT_EQ(e.CheckLangNames, 0);
    // Only the length is pinned here and only the prefix of the product code below; neither is
    // compared with the row.
    EXPECT_EQ(e.EditionGuid.size(), 32);
    EXPECT_TRUE(e.ProductCode.startsWith(QLatin1String("PI")));
  }
}

struct Branding {
  const char* code;
  // The table below fills these by position, so a new flag must be added at the same place in each
  // entry.
  int compact, clearLogo, captionFromLang, companyInfo, aboutButton;
};

class BrandingTest : public EditionTest, public ::testing::WithParamInterface<Branding> {};

TEST_P(BrandingTest, FlagsOfSingleEditions) {
  const Branding& b = GetParam();
  auto e = MakeOemEdition(QStringLiteral("Norvo"), QString::fromLatin1(b.code), Context());
  EXPECT_EQ(e->CompactMainWindow, b.compact);
  EXPECT_EQ(e->ClearLogoOnError, b.clearLogo);
  EXPECT_EQ(e->CaptionFromLang, b.captionFromLang);
  EXPECT_EQ(e->ShowCompanyInfo, b.companyInfo);
  EXPECT_EQ(e->ShowAboutButton, b.aboutButton);
}

// Norvo_Norvo is the baseline with 0, 0, 0, 1, 1, and the other entries differ from it in one to
// three flags. Norvo_ASVEL, for example, clears the logo on error and shows neither company
// information nor the About button.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrandingTest,
    ::testing::Values(Branding{"Norvo_Fanvik", 1, 0, 0, 1, 1}, Branding{"Norvo_Pexlor", 1, 0, 0, 1, 1},
                      Branding{"Norvo_ASVEL", 0, 1, 0, 0, 0}, Branding{"Norvo_GOSSEN_Neutral", 0, 0, 1, 1, 1},
                      Branding{"Norvo_NemrakS", 0, 0, 0, 0, 1}, Branding{"Norvo_Brisel", 0, 0, 0, 1, 0},
                      Branding{"Norvo_Norvo", 0, 0, 0, 1, 1}));

struct DebugCase {
  const char* code;
  const char* langNames;
};

class DebugRemarkTest : public EditionTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugRemarkTest, DebugModeMarksLanguageNames) {
  auto e = MakeOemEdition(QStringLiteral("Norvo"), QString::fromLatin1(GetParam().code), Context(true));
  // The expected text holds Chinese remarks, so it must be decoded as UTF-8; Latin-1 would turn
  // each byte into a character of its own.
  EXPECT_EQ(e->LangNames, QString::fromUtf8(GetParam().langNames));
}

// Which names get a remark depends on the edition, not on the language alone: ES is marked for
// Norvo_ludrav but bare for Norvo_Zolvane, and Quorra and Havlen have no remarks even in debug
// mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugRemarkTest,
    ::testing::Values(
        DebugCase{"Norvo_Sovant", "CN,EN,RU(备注:俄语)"},
        DebugCase{"Norvo_ludrav", "CN,TW,EN,ES(备注:西班牙语),RU(备注:俄语)"},
        DebugCase{"Norvo_Zolvane", "CN,TW,EN,ES,RU(备注:俄语),Bl(备注:波兰语),PT"},
        DebugCase{"Norvo_Volpik",
                  "CN(备注:简体中文),TW(备注:繁体中文),EN(备注:English),ES(备注:西班牙语),RU(备注:俄语),JP(备注:日语),Fy(备注:法语)"},
        DebugCase{"Norvo_Lursk",
                  "CN(备注:简体中文),TW(备注:繁体中文),EN(备注:English),ES(备注:西班牙语),RU(备注:俄语),JP(备注:日语),Fy(备注:法语)"},
        DebugCase{"Norvo_Fanvik",
                  "CN(备注:简体中文),TW(备注:繁体中文),EN(备注:English),ES(备注:西班牙语),JP(备注:日语),Fy(备注:法语),RU(备注:俄语)"},
        DebugCase{"Norvo_Quorra", "PT,EN"}, DebugCase{"Norvo_Havlen", "CN,HY,EN"}));

TEST_F(EditionTest, DebugModeKeepsTheLcidsAndFanvikAddsOneModel) {
  auto volpik = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Volpik"), Context(true));
  EXPECT_EQ(volpik->LangNames.split(u',').size(), 7);
  // Debug mode yields seven names against five LCIDs, so the two lists no longer pair up by count.
  EXPECT_EQ(volpik->LcidList, QStringLiteral("2052,1028,1033,1034,1049"));
  auto fanvik = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Fanvik"), Context(true));
  EXPECT_EQ(fanvik->ModelList, CatalogText(QStringLiteral("EditionModels_Norvo_Fanvik")) + u',' +
                                   CatalogText(QStringLiteral("EditionDebugModels_Norvo_Fanvik")));
  // Test mode alone must leave this list unchanged; the extra catalogue text belongs to debug
  // mode.
  auto fanvikTest = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Fanvik"), Context(false, true));
  EXPECT_EQ(fanvikTest->ModelList, CatalogText(QStringLiteral("EditionModels_Norvo_Fanvik")));
}

TEST_F(EditionTest, TestModeAppendsTheTestModelsToTwoEditions) {
  for (const char* code : {"Norvo_Hushkar", "Norvo_Zolvane", "Norvo_Norvo"}) {
    SCOPED_TRACE(code);
    const QString own = CatalogText(QStringLiteral("EditionModels_") + QString::fromLatin1(code));
    auto e = MakeOemEdition(QStringLiteral("Norvo"), QString::fromLatin1(code), Context(false, true));
    // Norvo_Norvo is the control: its list must be the same with test mode on.
    const bool appends = QLatin1String(code) != QLatin1String("Norvo_Norvo");
    EXPECT_EQ(e->ModelList, appends ? own + u',' + CatalogText(QStringLiteral("EditionTestModeModels")) : own);
  }
  auto hushkar = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Hushkar"), Context(false, true));
  const QStringList entries = hushkar->ModelList.split(u',');
  // Guards the indexes below, which would be out of range in a shorter list.
  ASSERT_EQ(entries.size(), 5);
  EXPECT_EQ(entries[1], QStringLiteral("--test--"));
  EXPECT_EQ(entries[3], CatalogText(QStringLiteral("GetTaggedModelName3")));
}

TEST_F(EditionTest, ModelListsComposeTheirNameGetters) {
  auto vantrel = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Vantrel"), Context());
  const QStringList names = vantrel->ModelList.split(u',');
  // Asserted first because index 14 is read below.
  ASSERT_EQ(names.size(), 15);
  EXPECT_EQ(names[0], CatalogText(QStringLiteral("TranslateOemModelName1_Oem")));
  EXPECT_EQ(names[3], CatalogText(QStringLiteral("GetOemModelName01")));
  EXPECT_EQ(names[14], CatalogText(QStringLiteral("GetOemModelName20")));
  auto mivrane = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Qelt_Mivrane"), Context());
  // Compared as text, because splitting an empty string on a comma still yields one empty entry
  // and a count would show 1.
  EXPECT_EQ(mivrane->ModelList, QString());
  auto fanvik = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Pexlor"), Context());
  EXPECT_EQ(fanvik->ModelList, CatalogText(QStringLiteral("GetFanvikModelName")));
  EXPECT_EQ(
      MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"), Context())->ModelList.split(u',').size(),
      95);
}

TEST_F(EditionTest, GetModelListAnswersForOwnListEditionsOnly) {
  auto norvo = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"), Context());
  EXPECT_EQ(norvo->GetModelList(), norvo->ModelList);
  auto project = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_PROJECT"), Context());
  EXPECT_EQ(project->GetModelList(), project->ModelList);
  // Clearing the flag on the live object silences the getter although ModelList is still filled,
  // so the flag is read at call time.
  project->UseModelList = 0;
  EXPECT_EQ(project->GetModelList(), QString());
  // Frelta has UseModelList 1 like the other rows, yet the getter answers empty, so that flag
  // alone does not decide the result.
  EXPECT_EQ(MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Frelta"), Context())->GetModelList(),
            QString());
  EXPECT_EQ(MakeOemEdition(QStringLiteral("x"), QStringLiteral("y"), Context())->GetModelList(), QString());
}

// The settings folder is per user, whatever the current folder is.
TEST_F(EditionTest, UserDataFolderIsPerUserAndPrivate) {
  const QString before = QDir::currentPath();
  // Makes a folder created relative to the current directory land in the test root, where the last
  // check would find it.
  QDir::setCurrent(env_.Root());
  auto e = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"), Context());
  // The current directory belongs to the whole process, so it is restored before any expectation
  // can fail.
  QDir::setCurrent(before);
  EXPECT_EQ(e->UserDataDir, platform::paths::UserDataDir() + QStringLiteral("Config/OcUserData/"));
  EXPECT_TRUE(QFileInfo(e->UserDataDir).isDir());
  // Masks the permission bits of other users; a single one left set makes the result non-zero.
  EXPECT_EQ(QFileInfo(e->UserDataDir).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
  EXPECT_FALSE(QFileInfo::exists(env_.Root() + QStringLiteral("Config")));
}

// Through the start-up hooks: the context owns the program's edition, and a
// second creation keeps the first object until the object is freed.
TEST_F(EditionTest, StartUpKeepsTheFirstEdition) {
  // Written before the environment is created, because the tool type and code handed to the hook
  // come from that object.
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Yaru\n");
  // Has to run before createEdition is called through the hooks.
  InstallEditionFactory();
  const core::ProgramEnvironment& environment = core::Context().Emplace<core::ProgramEnvironment>(false, false);
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createEdition(environment.toolType, environment.oemCo);
  // Find gives a borrowed pointer; the context keeps ownership.
  const Edition* first = core::Context().Find<Edition>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->OemCo, QStringLiteral("Norvo_Yaru"));
  hooks.createEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"));
  EXPECT_EQ(core::Context().Find<Edition>(), first);
  // The address alone could match if a new object reused the freed memory, so the code is checked
  // as well.
  EXPECT_EQ(first->OemCo, QStringLiteral("Norvo_Yaru"));
  // The pointer in first dangles from here on, so only the lookup is tested afterwards.
  hooks.freeEdition();
  EXPECT_EQ(core::Context().Find<Edition>(), nullptr);
}

// A flag of 1 takes the edition's value without reading the language (every
// language read is logged); any other flag reads the language once.
TEST(EditionTexts, TheLanguageIsReadOnlyWhereTheEditionHasNoValueOfItsOwn) {
  struct Case {
    int flag;
    const char* expected;
    int languageReads;
  };
  // Only exactly 1 selects the edition's value: flag 2 gives "language" with one read, just as
  // flag 0 does.
  for (const Case& c : {Case{1, "own", 0}, Case{0, "language", 1}, Case{2, "language", 1}}) {
    int reads = 0;
    const QString value = program::OwnOrLanguage(c.flag, QStringLiteral("own"), [&reads] {
      ++reads;
      return QStringLiteral("language");
    });
    EXPECT_EQ(value, QLatin1String(c.expected)) << "flag " << c.flag;
    // Catches an early or repeated language read that would still return the right text.
    EXPECT_EQ(reads, c.languageReads) << "flag " << c.flag;
  }
}

// The second printer list: an edition that uses its own list answers from it
// alone (even an empty one); the plain edition and a missing one answer from
// the language file's list. Names match whole and case-sensitively.
TEST_F(EditionTest, TheSecondPrinterListIsTheEditionsOwnElseTheLanguageFiles) {
  const QString own = CatalogText(QStringLiteral("EditionModelList2"));
  // Skips empty entries from stray commas; value(0) gives an empty string instead of failing when
  // nothing is left.
  const QString ownModel = own.split(u',', Qt::SkipEmptyParts).value(0);
  ASSERT_FALSE(ownModel.isEmpty());
  // Commas enclose the list at both ends, so splitting it also yields empty entries that are no
  // model names.
  const QString languageList = QStringLiteral(",Desk 4,Desk 6,");
  auto norvo = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_Norvo"), Context());
  auto ludrav = MakeOemEdition(QStringLiteral("Norvo"), QStringLiteral("Norvo_ludrav"), Context());
  auto plain = MakeOemEdition(QStringLiteral("x"), QStringLiteral("y"), Context());
  ASSERT_EQ(norvo->ModelList2, own);
  ASSERT_EQ(ludrav->UseModelList2, 1);
  // An edition that uses its own list but has none: it must answer false for each model rather
  // than fall back to the language list.
  ASSERT_EQ(ludrav->ModelList2, QString());
  struct Case {
    // Borrowed from the editions created above, which outlive the table; null stands for no
    // edition at all.
    const Edition* edition;
    QString model;
    bool expected;
  };
  // "Desk 4" is on the language list, so the plain edition accepts it, while Norvo_Norvo and
  // Norvo_ludrav look only at their own lists and refuse it. "Desk" fails although it begins an
  // entry, and "desk 4" fails on case.
  const Case cases[] = {{norvo.get(), ownModel, true},       {norvo.get(), QStringLiteral("Desk 4"), false},
                        {ludrav.get(), ownModel, false},     {ludrav.get(), QStringLiteral("Desk 4"), false},
                        {plain.get(), QStringLiteral("Desk 4"), true}, {plain.get(), QStringLiteral("Desk 6"), true},
                        {plain.get(), QStringLiteral("desk 4"), false}, {plain.get(), QStringLiteral("Desk"), false},
                        {plain.get(), ownModel, false},      {nullptr, QStringLiteral("Desk 6"), true},
                        {nullptr, ownModel, false}};
  for (const Case& c : cases)
    EXPECT_EQ(program::OnSecondPrinterList(c.edition, c.model, languageList), c.expected)
        << (c.edition != nullptr ? c.edition->OemCo.toStdString() : "none") << " / " << c.model.toStdString();
  // A list holding only a comma has no names, so nothing matches.
  EXPECT_FALSE(program::OnSecondPrinterList(plain.get(), QStringLiteral("Desk 4"), QStringLiteral(",")));
}

}  // namespace
