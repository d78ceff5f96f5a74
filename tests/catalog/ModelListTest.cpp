// Membership in model lists, list composition and feature lookup, on a small
// catalogue of the test's own.
#include <algorithm>
#include <limits>

#include "CatalogFixture.h"
#include "catalog/FeatureFlags.h"
#include "catalog/FeatureKeys.h"
#include "catalog/ModelLists.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/TextLists.h"
#include "support/ThreadCpuTime.h"

namespace {

using namespace catalog;

// Holds the awkward shapes on purpose: a doubled comma for an empty entry, a lone comma for an
// empty list, a name listed twice, references to plain and tagged names, and "desk 4" in lower
// case. Many expected values below depend on these exact texts, so a change here has to be
// followed through the cases.
const QByteArray kFixture = R"(
[Names]
GetFanvikModelName=Pocket 2
GetModelName18=Wide 9
KolvaModelName=Kolva K1
[Tagged]
GetTaggedModelName1=00112233445566778899AABBCCDDEEFF_Desk 4
GetTaggedModelName6=Desk 4(FFEEDDCCBBAA99887766554433221100)
[Lists]
GetFtnList_IsRibbon=,Desk 4,Desk 4-R,{GetTaggedModelName1},,Kolva K1,
GetFtnList_IsScreenFile=,
GetFtnList_CutTimes=,Desk 4 Plus,Desk 4 Plus,
GetFtnList_HLCD=,{GetFanvikModelName},Desk 6,{GetTaggedModelName6},
GetFtnList_PrintSpeed_WithNoDpi__AA_From0000To0012=,Desk 8,{GetModelName18},,Desk 9,
GetSpeedModels203Split=,{GetFanvikModelName},,Desk 6,
Plain=,desk 4,Desk 40,4,
)";

class ModelListTest : public CatalogFixture {
 protected:
  void SetUp() override { LoadCatalog(kFixture); }
};

// A reference is replaced by the name alone, with no commas added or removed. So
// {GetModelName18},,Desk 9 becomes Wide 9,,Desk 9, and the empty entry survives; the membership of
// the empty name depends on it.
TEST_F(ModelListTest, ComposedListsJoinNamesAndKeepEmptyEntries) {
  EXPECT_EQ(GetFtnList(QStringLiteral("IsRibbon")),
            QStringLiteral(",Desk 4,Desk 4-R,00112233445566778899AABBCCDDEEFF_Desk 4,,Kolva K1,"));
  EXPECT_EQ(GetFtnList(QStringLiteral("HLCD")),
            QStringLiteral(",Pocket 2,Desk 6,Desk 4(FFEEDDCCBBAA99887766554433221100),"));
  EXPECT_EQ(GetFtnList(QStringLiteral("PrintSpeed_WithNoDpi__AA_From0000To0012")),
            QStringLiteral(",Desk 8,Wide 9,,Desk 9,"));
  EXPECT_EQ(CatalogText(QStringLiteral("GetSpeedModels203Split")), QStringLiteral(",Pocket 2,,Desk 6,"));
  EXPECT_EQ(CatalogProblems(), QStringList());
}

struct Membership {
  const char* name;
  const char* list;  // catalogue getter
  bool member;
};

class MembershipTest : public ModelListTest, public ::testing::WithParamInterface<Membership> {};

// A name counts only when it fills the whole space between two commas. For the empty name that
// means two commas side by side: the ribbon list has them, while "," and the CutTimes list do not.
// An unknown list has no members, not even the empty name.
TEST_P(MembershipTest, TestsTheWholeNameExactly) {
  const Membership& c = GetParam();
  EXPECT_EQ(core::InCommaList(QString::fromUtf8(c.name), CatalogText(QString::fromLatin1(c.list))), c.member);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MembershipTest,
    ::testing::Values(
        Membership{"Desk 4", "GetFtnList_IsScreenFile", false},              // the empty list
        Membership{"", "GetFtnList_IsScreenFile", false},
        Membership{"Desk", "GetFtnList_IsRibbon", false},                    // prefix of a listed name
        Membership{"4-R", "GetFtnList_IsRibbon", false},                     // suffix of a listed name
        Membership{"Desk 40", "GetFtnList_IsRibbon", false},                 // a longer name
        Membership{"desk 4", "GetFtnList_IsRibbon", false},                  // case differs
        Membership{"Desk 4", "Plain", false}, Membership{"desk 4", "Plain", true},
        Membership{"", "GetFtnList_IsRibbon", true},                         // empty entry holds the empty name
        Membership{"", "GetFtnList_CutTimes", false},                        // no empty entry
        Membership{"Desk 4 Plus", "GetFtnList_CutTimes", true},              // listed twice
        Membership{"00112233445566778899AABBCCDDEEFF_Desk 4", "GetFtnList_IsRibbon", true},
        Membership{"00112233445566778899AABBCCDDEEFF_Desk 4", "Plain", false},
        Membership{"Desk 4", "GetFtnList_HLCD", false},                      // tagged in the list, untagged asked
        Membership{"Desk 4(FFEEDDCCBBAA99887766554433221100)", "GetFtnList_HLCD", true},
        Membership{"Pocket 2", "GetSpeedModels203Split", true},
        Membership{"Desk 4", "NoSuchList", false}, Membership{"", "NoSuchList", false}));

// A small faulty catalogue and the words that its one problem must contain.
struct CatalogFault {
  const char* ini;
  const char* problem;  // part of the expected problem text
};

class CatalogProblemTest : public CatalogFixture, public ::testing::WithParamInterface<CatalogFault> {};

// Exactly one problem is wanted, so a single mistake may not set off further reports. The
// assertion also stops the test before front() is called on an empty list.
TEST_P(CatalogProblemTest, BadDataIsReported) {
  LoadCatalog(GetParam().ini);
  const QStringList problems = CatalogProblems();
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems.front().contains(QString::fromLatin1(GetParam().problem))) << problems.front().toStdString();
}

// In the second case M exists but is itself a list, and a reference may only stand for one name.
// In the last, the brace before M is never closed, which is reported as such and not as an unknown
// reference as well.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogProblemTest,
                         ::testing::Values(CatalogFault{"[A]\nL=,a,{Nobody},\n", "unknown reference {Nobody}"},
                                           CatalogFault{"[A]\nM=,x,y,\nL=,a,{M},\n", "{M} is not a single name"},
                                           CatalogFault{"[A]\nL=,a,\n[B]\nL=,b,\n", "L: defined twice"},
                                           CatalogFault{"[A]\nL=,a,{M,\nM=x\n", "unbalanced braces"}));

// A name that should be a list falls back to ",", which keeps the frame that list readers expect,
// while a single name falls back to the empty text.
TEST_F(CatalogFixture, AMissingCatalogueIsAProblemAndEveryListIsEmpty) {
  LoadModelCatalog(QStringLiteral("/nonexistent/ModelCatalog.ini"));
  EXPECT_EQ(CatalogProblems().size(), 1);
  EXPECT_EQ(CatalogText(QStringLiteral("KeyProtocolModelsA")), QStringLiteral(","));
  EXPECT_EQ(GetModelName(1), QString());
}

struct Lookup {
  const char* key;
  const char* model;
  bool found;
  const char* list;  // expected list text; nullptr: the key's own feature list
};

class FeatureLookupTest : public ModelListTest, public ::testing::WithParamInterface<Lookup> {};

// The list starts as "stale" to show that it is written even when the answer is false. A key that
// is not in the feature table gives an empty text; a key that is in the table but has no list in
// the data gives ",".
TEST_P(FeatureLookupTest, AnswersMembershipAndHandsBackTheList) {
  const Lookup& c = GetParam();
  const QString key = QString::fromLatin1(c.key);
  QString list = QStringLiteral("stale");
  EXPECT_EQ(FtnLookup(key, QString::fromUtf8(c.model), &list), c.found);
  const QString expected = c.list != nullptr ? QString::fromLatin1(c.list) : CatalogText(FeatureListGetter(key));
  EXPECT_EQ(list, expected);
  // The list argument may be left out, and the answer must not change.
  EXPECT_EQ(FtnLookup(key, QString::fromUtf8(c.model)), c.found);  // without a list
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureLookupTest,
    ::testing::Values(Lookup{"FTNNo_IsRibbon", "Desk 4-R", true, nullptr},
                      Lookup{"FTNNo_IsRibbon", "Desk 6", false, nullptr},
                      Lookup{"FTNNo_IsRibbon", "Kolva K1", true, nullptr},  // through the Kolva evaluator
                      Lookup{"FTNNo_IsRibbon", "", true, nullptr},          // the empty entry
                      Lookup{"FTNNo_IsScreenFile", "Desk 4", false, ","},   // an empty feature list
                      Lookup{"FTNNo_IsScreenFile", "", false, ","},
                      Lookup{"FTNNo_HLCD", "Pocket 2", true, nullptr},
                      Lookup{"FTNNo_isribbon", "Desk 4", false, ""},        // case differs from the table
                      Lookup{"FTNNo_IsRibbon ", "Desk 4", false, ""},       // no trimming
                      Lookup{"", "Desk 4", false, ""}, Lookup{"IsRibbon", "Desk 4", false, ""},
                      Lookup{"FTNNo_NoSuchFeature", "Desk 4", false, ""},
                      Lookup{"FTNNo_BlType1", "Desk 4", false, ","}));  // a table key the data lacks: empty list

// Profile() is asked again for each check and not kept, because applying a name changes what it
// answers: noRtc goes from false to true with Desk 6.
TEST_F(ModelListTest, TheSelectedProfileFollowsTheAppliedName) {
  catalog::SelectedModel& selected = core::Context().Get<catalog::SelectedModel>();
  EXPECT_TRUE(selected.Profile()->Pages().ribbonRow);  // empty name, list with an empty entry
  EXPECT_FALSE(selected.Profile()->Tools().noRtc);
  selected.SetPrtName(QStringLiteral("Desk 6"));
  EXPECT_TRUE(selected.Profile()->Tools().noRtc);
}

// Before SetModel the flags do not come from the catalogue: IsScreenFile is true although its list
// is empty. Setting a model recomputes them, so Desk 6 clears both and Desk 4, which is in the
// ribbon list, sets IsRibbon again.
TEST_F(ModelListTest, EvaluatorFlagsAreTrueUntilAModelIsSet) {
  FeatureFlags ftn;
  EXPECT_TRUE(ftn.IsRibbon);
  EXPECT_TRUE(ftn.IsScreenFile);
  EXPECT_EQ(ftn.GetModel(), QString());
  ftn.SetModel(QStringLiteral("Desk 6"));
  EXPECT_FALSE(ftn.IsRibbon);
  EXPECT_FALSE(ftn.IsScreenFile);
  ftn.SetModel(QStringLiteral("Desk 4"));
  EXPECT_TRUE(ftn.IsRibbon);
  EXPECT_EQ(ftn.GetModel(), QStringLiteral("Desk 4"));
}

// Here the Kolva model is missing from the ribbon list, unlike in the shared fixture, so its
// lookup must be false: having its own evaluator does not make it a member. KolvaFeatureFlags has
// its model as soon as it is constructed, so the catalogue has to be loaded before that.
TEST_F(CatalogFixture, KolvaAnswersItsOwnMembershipOfTheRibbonList) {
  LoadCatalog("[A]\nKolvaModelName=Kolva K1\nGetFtnList_IsRibbon=,Desk 4,\n");
  KolvaFeatureFlags kolva;
  EXPECT_EQ(kolva.GetModel(), QStringLiteral("Kolva K1"));
  EXPECT_FALSE(kolva.IsRibbon);
  EXPECT_FALSE(FtnLookup(QStringLiteral("FTNNo_IsRibbon"), QStringLiteral("Kolva K1")));
  EXPECT_TRUE(FtnLookup(QStringLiteral("FTNNo_IsRibbon"), QStringLiteral("Desk 4")));
}

// Tests the key table built into the code and needs no catalogue, hence no fixture.
// CatalogWalkTest relies on the prefix to tell feature keys from list names.
TEST(FeatureTable, KeysAreUniqueAndPrefixed) {
  QSet<QString> seen;
  for (std::string_view key : kFeatureKeys) {
    const QString text = QString::fromLatin1(key.data(), qsizetype(key.size()));
    EXPECT_TRUE(text.startsWith(QLatin1String("FTNNo_"))) << key;
    EXPECT_FALSE(seen.contains(text)) << key;
    seen.insert(text);
    EXPECT_TRUE(IsFeatureKey(text));
  }
}

// A catalogue of n one-name getters and n lists that name them.
QByteArray LargeCatalogue(int n) {
  QByteArray ini = "[Names]\n";
  for (int i = 0; i < n; ++i) ini += "Name" + QByteArray::number(i) + "=Model " + QByteArray::number(i) + "\n";
  ini += "[Lists]\n";
  for (int i = 0; i < n; ++i) ini += "List" + QByteArray::number(i) + "=,{Name" + QByteArray::number(i) + "},Other,\n";
  return ini;
}

class LargeCatalogueTest : public CatalogFixture {
 protected:
  qint64 LoadMicroseconds(int n) {
    LoadCatalog(LargeCatalogue(n));
    const qint64 start = testenv::ThreadCpuMicroseconds();
    // n names and n lists make 2n entries: 4000 for the small size and 32000 for the large.
    EXPECT_EQ(CatalogNames().size(), 2 * n);
    return testenv::ThreadCpuMicroseconds() - start;
  }
};

// Eight times the names take about eight times as long, not sixty-four. Each
// size counts the processor time of its fastest load of three, taken in turns.
TEST_F(LargeCatalogueTest, LoadsInTimeLinearInItsSize) {
  qint64 small = std::numeric_limits<qint64>::max();
  qint64 large = small;
  for (int round = 0; round < 3; ++round) {
    // Taking the sizes in turns spreads a slow spell of the machine over both, and the minimum
    // drops the disturbed rounds.
    small = std::min(small, LoadMicroseconds(2000));
    large = std::min(large, LoadMicroseconds(16000));
  }
  // Linear growth gives a factor near 8 and quadratic growth one near 64, so 24 leaves room for
  // noise and still tells them apart. The small time counts as at least 10000 us, which keeps the
  // limit from falling under 240000 us when the small load is too quick to measure well.
  EXPECT_LT(large, 24 * std::max<qint64>(small, 10000)) << small << " us, then " << large << " us";
  // The large catalogue was loaded last and is still in place. Its last list shows that the
  // references were resolved right to the end.
  EXPECT_EQ(CatalogText(QStringLiteral("List15999")), QStringLiteral(",Model 15999,Other,"));
  EXPECT_TRUE(CatalogProblems().isEmpty());
}

}  // namespace
