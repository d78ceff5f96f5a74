// Model profiles: every list and feature a profile reads is in the shipped
// data, every fact answers for every model of the catalogue as the lists it
// stands for do, and the derived answers (speeds, firmware family, image
// command language) follow their rules.
#include <QSet>
#include <set>

#include "CatalogFixture.h"
#include "catalog/FeatureFlags.h"
#include "catalog/FeatureKeys.h"
#include "catalog/ModelProfile.h"
#include "core/TextLists.h"

namespace {

using namespace catalog;

QStringList Split(const QString& list) {
  QStringList names = list.split(u',');
  names.removeAll(QString());
  return names;
}

// Every model any list, name or edition of the loaded catalogue names, and the empty name.
QStringList EveryModel() {
  QSet<QString> models{QString()};
  for (const QString& getter : CatalogNames())
    for (const QString& name : Split(CatalogText(getter))) models.insert(name);
  QStringList sorted(models.begin(), models.end());
  sorted.sort();
  return sorted;
}

// The lookups the code asked before there were profiles.
bool OldLookup(const FactSource& source, const ProfileNames& names) {
  const QString& name = source.subject == Subject::Entry         ? names.entry
                        : source.subject == Subject::DisplayName ? names.displayName
                                                                 : names.model;
  if (source.name.startsWith(QLatin1String("FTNNo_"))) return FtnLookup(source.name, name);
  return core::InCommaList(name, CatalogText(source.name));
}

bool OldAnyOf(std::string_view sources, const ProfileNames& names) {
  for (const FactSource& source : ParseSources(sources))
    if (OldLookup(source, names)) return true;
  return false;
}

// Compares one area's facts with the lists of its rows; counts the facts that held.
template <typename Facts>
void ExpectRowsAnswerAsTheirLists(std::span<const FactRow<Facts>> rows, const Facts& facts, const ProfileNames& names,
                                  const char* area, int& held) {
  for (const FactRow<Facts>& row : rows) {
    const bool expected = OldAnyOf(row.sources, names);
    held += expected ? 1 : 0;
    EXPECT_EQ(facts.*row.fact, expected) << area << " " << row.sources << " for \"" << names.model.toStdString()
                                         << "\" / \"" << names.entry.toStdString() << "\"";
  }
}

class ModelProfileTest : public CatalogFixture {
 protected:
  void SetUp() override { LoadShippedCatalog(); }
};

TEST_F(ModelProfileTest, EveryListAndFeatureTheProfileReadsIsInTheData) {
  const std::vector<FactSource> sources = ProfileSources();
  ASSERT_FALSE(sources.empty());
  for (const FactSource& source : sources) {
    SCOPED_TRACE(source.name.toStdString());
    if (source.name.startsWith(QLatin1String("FTNNo_"))) {
      EXPECT_TRUE(IsFeatureKey(source.name));
      EXPECT_TRUE(CatalogHas(FeatureListGetter(source.name)));
    } else {
      ASSERT_TRUE(CatalogHas(source.name));
      const QString text = CatalogText(source.name);
      EXPECT_TRUE(text.startsWith(u',') && text.endsWith(u','));
    }
  }
  for (const QString& getter : ProfileTextGetters()) EXPECT_TRUE(CatalogHas(getter)) << getter.toStdString();
}

// The proof that asking the profile changed nothing: for every model of the
// catalogue, every fact is what the lists and features it stands for answered
// before. The entry and the display name are other models, so a fact that
// asks with the wrong name shows.
TEST_F(ModelProfileTest, EveryFactAnswersAsItsListsForEveryModel) {
  const QStringList models = EveryModel();
  ASSERT_GT(models.size(), 100);
  int held = 0;
  for (qsizetype i = 0; i < models.size(); ++i) {
    for (const ProfileNames& names :
         {ProfileNames{models[i], models[i], models[i]},
          ProfileNames{models[i], models[(i + 1) % models.size()], models[(i + 7) % models.size()]}}) {
      const ModelProfile p = ModelProfile::FromCatalog(names);
      ExpectRowsAnswerAsTheirLists(ProtocolFactRows(), p.Protocol(), names, "protocol", held);
      ExpectRowsAnswerAsTheirLists(PageFactRows(), p.Pages(), names, "pages", held);
      ExpectRowsAnswerAsTheirLists(MediaFactRows(), p.Media(), names, "media", held);
      ExpectRowsAnswerAsTheirLists(InterfaceFactRows(), p.Interfaces(), names, "interfaces", held);
      ExpectRowsAnswerAsTheirLists(ToolFactRows(), p.Tools(), names, "tools", held);
      ExpectRowsAnswerAsTheirLists(FileFactRows(), p.Files(), names, "files", held);
      ExpectRowsAnswerAsTheirLists(LanguageFactRows(), p.Languages(), names, "languages", held);
      ExpectRowsAnswerAsTheirLists(FactoryFactRows(), p.Factory(), names, "factory", held);
    }
  }
  EXPECT_GT(held, 0) << "no model had any fact: the walk compared nothing";
}

// Each row stands for the lists whose union the code asked; a row naming a
// list twice or sharing a fact with another row would hide a slip.
TEST_F(ModelProfileTest, EachFactHasOneRowOfDistinctSources) {
  const auto check = [](auto rows, const char* area) {
    for (auto row = rows.begin(); row != rows.end(); ++row) {
      const std::vector<FactSource> sources = ParseSources(row->sources);
      EXPECT_FALSE(sources.empty()) << area;
      for (std::size_t i = 0; i < sources.size(); ++i)
        for (std::size_t j = i + 1; j < sources.size(); ++j) EXPECT_FALSE(sources[i] == sources[j]) << row->sources;
      for (auto other = rows.begin(); other != row; ++other)
        EXPECT_FALSE(other->fact == row->fact) << area << ": a second row for " << row->sources;
    }
  };
  check(ProtocolFactRows(), "protocol");
  check(PageFactRows(), "pages");
  check(MediaFactRows(), "media");
  check(InterfaceFactRows(), "interfaces");
  check(ToolFactRows(), "tools");
  check(FileFactRows(), "files");
  check(LanguageFactRows(), "languages");
  check(FactoryFactRows(), "factory");
}

TEST_F(ModelProfileTest, TheFirmwareFamilyIsTheFirstFamilyListingTheDisplayName) {
  for (const QString& model : EveryModel()) {
    QString expected;
    for (int n = 1; n <= kFirmwareFamilies && expected.isEmpty(); ++n) {
      const QString family = CatalogText(QStringLiteral("FirmwareFamilyName%1").arg(n));
      if (family != u"," && core::InCommaList(model, CatalogText(QStringLiteral("FirmwareFamilyModels%1").arg(n))))
        expected = family;
    }
    EXPECT_EQ(ModelProfile::FromCatalog({QStringLiteral("x"), QStringLiteral("y"), model}).Files().firmwareFamily,
              expected)
        << model.toStdString();
  }
}

struct SourceCase {
  const char* text;
  std::vector<FactSource> parsed;
};

class ParseSourcesTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ParseSourcesTest, ReadsNamesAndTheirSubjects) { EXPECT_EQ(ParseSources(GetParam().text), GetParam().parsed); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSourcesTest,
    ::testing::Values(SourceCase{"", {}}, SourceCase{"ListA", {{"ListA", Subject::Model}}},
                      SourceCase{"FTNNo_X  ListB", {{"FTNNo_X", Subject::Model}, {"ListB", Subject::Model}}},
                      SourceCase{
                          "entry:ListA display:ListB ListC",
                          {{"ListA", Subject::Entry}, {"ListB", Subject::DisplayName}, {"ListC", Subject::Model}}},
                      SourceCase{"entry:FTNNo_X", {{"FTNNo_X", Subject::Entry}}}));

// A profile of a hand-made membership: the model is in the named lists only.
ModelProfile ProfileIn(std::set<QString> lists) {
  return ModelProfile::FromMembership({QStringLiteral("M"), {}, {}}, [lists](const FactSource& s) {
    return s.subject == Subject::Model && lists.count(s.name) > 0;
  });
}

struct ImageCase {
  std::set<QString> lists;
  const char* ppl;
  int mode;
  ImageLanguage expected;
};

class ImageLanguageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageLanguageTest, FollowsThePrintersLanguageAndTheModelsLists) {
  const ImageCase& c = GetParam();
  EXPECT_EQ(ProfileIn(c.lists).Files().ImageCommandLanguage(QString::fromLatin1(c.ppl), c.mode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLanguageTest,
    ::testing::Values(ImageCase{{"ImageCmdZplModels"}, "zpl", 2, ImageLanguage::Zpl},
                      ImageCase{{"ImageCmdZplModels"}, "tspl", 2, ImageLanguage::None},
                      ImageCase{{"ImageCmdDplModels"}, "dpl", 1, ImageLanguage::Dpl},
                      ImageCase{{"ImageCmdTsplModels"}, "tspl", 2, ImageLanguage::Tspl},
                      ImageCase{{"ImageCmdTsplBinaryModels"}, "tspl", 1, ImageLanguage::Tspl},
                      ImageCase{{"ImageCmdTsplBinaryModels"}, "tspl", 2, ImageLanguage::None},
                      ImageCase{{"ImageCmdEplModels"}, "epl", 2, ImageLanguage::Epl},
                      ImageCase{{}, "zpl", 1, ImageLanguage::None}));

TEST(ModelProfile, AModelInNoListHasNoFactAndTheBaseSpeeds) {
  const ModelProfile p;
  EXPECT_FALSE(p.Protocol().keyGroupA);
  EXPECT_FALSE(p.Pages().ReprintOffered());
  EXPECT_EQ(p.Files().firmwareFamily, QString());
  EXPECT_EQ(p.Speeds().ItemsAt(QStringLiteral("203")), QStringList({"2", "3", "4"}));
  EXPECT_FALSE(p.UsesKeyProtocol(2, false));
  EXPECT_TRUE(p.UsesKeyProtocol(1, false));
  EXPECT_TRUE(p.UsesKeyProtocol(2, true));
  EXPECT_TRUE(ProfileIn({"KeyProtocolModelsB"}).UsesKeyProtocol(2, false));
}

TEST(ModelProfile, TheReprintRowNeedsItsFeatureAndNotTheOtherStyle) {
  EXPECT_TRUE(ProfileIn({"FTNNo_ReprintAfterError_SupportStyle__01_IsY"}).Pages().ReprintOffered());
  EXPECT_FALSE(
      ProfileIn({"FTNNo_ReprintAfterError_SupportStyle__01_IsY", "FTNNo_ReprintAfterError_SupportStyle__02_IsN"})
          .Pages()
          .ReprintOffered());
}

}  // namespace
