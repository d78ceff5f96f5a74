// Walks the shipped data: every name, list, feature key, speed list, edition row
// and personality that the code asks for exists and keeps the catalogue's rules.
#include <QRegularExpression>
#include <QSet>

#include "CatalogFixture.h"
#include "catalog/CanonicalName.h"
#include "catalog/FeatureKeys.h"
#include "catalog/ModelLists.h"
#include "catalog/ModelProfile.h"
#include "core/TextLists.h"
#include "program/editions/EditionTable.h"
#include "platform/IniFile.h"

namespace {

using namespace catalog;

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString Text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Splits a list into its names and drops the empty entries that the framing commas and doubled
// commas leave: ",a,,b," gives a and b, and "," gives nothing. A name listed twice is kept twice,
// which matters to the tests that count.
QStringList Members(const QString& list) {
  QStringList names = list.split(u',');
  names.removeAll(QString());
  return names;
}

// The helpers that read list texts depend on the catalogue loaded in SetUp, so call them from test
// bodies and not while the test parameters are being built.
class CatalogWalkTest : public CatalogFixture {
 protected:
  void SetUp() override { LoadShippedCatalog(); }

  // Every list the code reads, resolved: the feature table's lists, the lists
  // of the model profiles' rows, the name lists and the edition's second list.
  static QStringList AllListGetters() {
    QStringList getters;
    // A feature key is not itself the name of a list in the data; FeatureListGetter turns it into
    // one.
    for (std::string_view key : kFeatureKeys) getters << FeatureListGetter(Text(key));
    // Sources that start with FTNNo_ are feature keys, which the loop above handles in translated
    // form. Added raw, they would be looked up under a name that is not a list's.
    for (const FactSource& source : ProfileSources())
      if (!source.name.startsWith(QLatin1String("FTNNo_"))) getters << source.name;
    for (std::string_view name : kNameLists) getters << Text(name);
    getters << QStringLiteral("EditionModelList2");
    // The same list can be reached from more than one of these sources; it is walked once.
    getters.removeDuplicates();
    return getters;
  }

  static QStringList SingleNameGetters() {
    QStringList getters;
    // The width of 2 pads with a zero, giving GetModelName01 to GetModelName30. The OEM and base
    // names below are padded the same way, while the Translate and Tagged names use the bare
    // number.
    for (int i = 1; i <= 30; ++i) getters << QStringLiteral("GetModelName%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 20; ++i)
      getters << QStringLiteral("GetOemModelName%1").arg(i, 2, 10, QLatin1Char('0'))
              << QStringLiteral("GetBaseModelName%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 3; ++i)
      getters << QStringLiteral("TranslateOemModelName%1_Oem").arg(i)
              << QStringLiteral("TranslateOemModelName%1_Base").arg(i);
    for (int i = 1; i <= 7; ++i) getters << QStringLiteral("GetTaggedModelName%1").arg(i);
    getters << QStringLiteral("GetFanvikModelName") << QStringLiteral("KolvaModelName");
    return getters;
  }

  // The union of the names in those lists, each once however many lists hold it. A set has no
  // fixed order, so the tests that walk it name the model in their messages. Apart from
  // EditionModelList2, names that stand only in edition lists are not included.
  static QSet<QString> ListedModels() {
    QSet<QString> models;
    for (const QString& getter : AllListGetters())
      for (const QString& name : Members(CatalogText(getter))) models.insert(name);
    return models;
  }
};

// Faults such as a name defined twice, a reference to an unknown name or an unclosed brace are
// collected while the data is read, and any one of them fails here.
TEST_F(CatalogWalkTest, DataLoadsWithoutProblems) { EXPECT_EQ(CatalogProblems(), QStringList()); }

TEST_F(CatalogWalkTest, EveryListTheCodeAsksForIsAFramedList) {
  for (const QString& getter : AllListGetters()) {
    SCOPED_TRACE(getter.toStdString());
    // Presence is checked first because a missing list reads as a single comma, which would pass
    // the check of the frame below.
    ASSERT_TRUE(CatalogHas(getter));
    const QString text = CatalogText(getter);
    // The first and last names need a comma on their outer side to be found like the ones in the
    // middle. A lone "," passes both halves and is a valid empty list.
    EXPECT_TRUE(text.startsWith(u',') && text.endsWith(u','));
  }
}

TEST_F(CatalogWalkTest, EverySingleNameGetterNamesOneModel) {
  // These characters have a meaning in the data: a comma would split the name in a list, braces
  // would read as a reference, and an equals sign or a line break would damage the entry's line.
  static const QRegularExpression forbidden(QStringLiteral("[,{}=\\r\\n]"));
  for (const QString& getter : SingleNameGetters()) {
    SCOPED_TRACE(getter.toStdString());
    ASSERT_TRUE(CatalogHas(getter));
    EXPECT_FALSE(CatalogText(getter).isEmpty());
    EXPECT_FALSE(CatalogText(getter).contains(forbidden));
  }
  // Holds the names written straight into lists to the same rule as those that have a getter.
  for (const QString& name : ListedModels()) EXPECT_FALSE(name.contains(forbidden)) << name.toStdString();
}

// Ties the edition table in the code to the data: a new row needs an entry named EditionModels_
// plus its code.
TEST_F(CatalogWalkTest, EveryEditionRowHasItsModelList) {
  for (const program::EditionRow& row : program::kEditionRows) {
    const QString getter = QStringLiteral("EditionModels_") + Text(row.code);
    SCOPED_TRACE(getter.toStdString());
    EXPECT_TRUE(CatalogHas(getter));
    // Edition lists are written without the framing commas, unlike the lists above. Code that
    // tests membership in one has to add them, as the Quorra test below does.
    EXPECT_FALSE(CatalogText(getter).startsWith(u','));
  }
  EXPECT_TRUE(CatalogHas(QStringLiteral("EditionTestModeModels")));
  EXPECT_TRUE(CatalogHas(QStringLiteral("EditionDebugModels_Norvo_Fanvik")));
  EXPECT_EQ(Members(CatalogText(QStringLiteral("EditionModelList2"))).size(), 4);
}

// Names that enter lists only through their getters are written once in the data.
TEST_F(CatalogWalkTest, GetterOnlyNamesAreWrittenOnce) {
  // GetTaggedModelName4 is left out of this set because it has the same text as number 3; the
  // check after the loop pins that down.
  QStringList getters = {QStringLiteral("GetFanvikModelName"), QStringLiteral("GetModelName18")};
  for (int n : {1, 2, 3, 5, 6, 7}) getters << QStringLiteral("GetTaggedModelName%1").arg(n);
  for (const QString& getter : getters) {
    const QString name = CatalogText(getter);
    for (const QString& other : CatalogNames()) {
      // A getter holds its own name, and number 4 repeats number 3 on purpose, so neither counts
      // as a second copy.
      if (other == getter || other == QLatin1String("GetTaggedModelName4")) continue;
      // The raw text still has its references in braces, so a list that uses {GetModelName18} does
      // not match the name itself, while one that spells the name out does. The added commas frame
      // texts that have none; on a framed list they only add empty entries.
      EXPECT_FALSE(core::InCommaList(name, u',' + CatalogRawText(other) + u','))
          << getter.toStdString() << " written out in " << other.toStdString();
    }
  }
  EXPECT_EQ(CatalogRawText(QStringLiteral("GetTaggedModelName4")),
            CatalogRawText(QStringLiteral("GetTaggedModelName3")));
  // The other side of the rule: once references are resolved, the name does turn up in the list.
  EXPECT_TRUE(core::InCommaList(CatalogText(QStringLiteral("GetModelName18")),
                          GetFtnList(QStringLiteral("PrintSpeed_WithNoDpi__AA_From0000To0012"))));
}

TEST_F(CatalogWalkTest, TaggedNamesHaveTheirForm) {
  // Numbers 1 to 5 carry 32 upper-case hex digits and an underscore in front of the name; 6 and 7
  // carry the digits in brackets behind it. Both patterns are anchored at the ends and exclude
  // commas, so the tag and the name must make up one whole list entry.
  static const QRegularExpression leading(QStringLiteral("^[0-9A-F]{32}_[^,]+$"));
  static const QRegularExpression trailing(QStringLiteral("^[^,]+\\([0-9A-F]{32}\\)$"));
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(GetTaggedModelName(n).contains(n <= 5 ? leading : trailing));
  }
  // Each tagged name but 3 stands in a feature or speed list; 3 in an edition list.
  const QSet<QString> listed = ListedModels();
  for (int n : {1, 2, 4, 5, 6, 7}) EXPECT_TRUE(listed.contains(GetTaggedModelName(n))) << n;
  EXPECT_TRUE(
      CatalogRawText(QStringLiteral("EditionTestModeModels")).contains(QStringLiteral("{GetTaggedModelName3}")));
}

// Collects all 23 pairs, 3 of one kind and 20 of the other, and checks that one lookup is enough:
// a base name that was itself an OEM name would need a second.
TEST_F(CatalogWalkTest, OemTableMapsInOneStep) {
  QStringList oem, base;
  for (int n = 1; n <= 3; ++n) {
    QString o, b;
    // Mode 0 reads the OEM half of pair n and mode 1 the base half; the empty name argument plays
    // no part in either.
    TranslateOemModelName(n, 0, {}, o);
    TranslateOemModelName(n, 1, {}, b);
    oem << o;
    base << b;
  }
  for (int nn = 1; nn <= 20; ++nn) {
    oem << GetOemModelName(nn);
    base << GetBaseModelName(nn);
  }
  // A repeated OEM name would make its base depend on which pair is looked at first.
  EXPECT_EQ(QSet<QString>(oem.begin(), oem.end()).size(), oem.size()) << "OEM names repeat";
  for (const QString& name : base) EXPECT_FALSE(oem.contains(name)) << name.toStdString();
  // At least two OEM names must share a base, so the table cannot be turned round to find the OEM
  // name from the base.
  EXPECT_LT(QSet<QString>(base.begin(), base.end()).size(), base.size()) << "no two OEM names share a base";
}

// Only the composed lists use references: 37 feature lists and three speed lists.
TEST_F(CatalogWalkTest, ReferencesStandOnlyInComposedLists) {
  const QSet<QString> composedSpeed = {QStringLiteral("GetSpeedModels203Split"),
                                       QStringLiteral("GetSpeedModels203Max8B"),
                                       QStringLiteral("GetSpeedModels300Max6B")};
  QStringList composedFeatures;
  for (const QString& name : CatalogNames()) {
    // Looks at the raw text, since the resolved text no longer shows which names came from
    // references.
    if (!CatalogRawText(name).contains(u'{')) continue;
    if (name.startsWith(QLatin1String("GetFtnList_"))) {
      composedFeatures << name;
    } else if (!name.startsWith(QLatin1String("Edition"))) {
      // Edition lists may hold references freely and are passed over. Anything else outside the
      // feature lists must be one of the three speed lists.
      EXPECT_TRUE(composedSpeed.contains(name)) << name.toStdString();
    }
  }
  // The reverse direction: a speed list that loses its last reference has to leave the set above.
  for (const QString& name : composedSpeed) EXPECT_TRUE(CatalogRawText(name).contains(u'{')) << name.toStdString();
  // An exact count, so giving a feature list its first reference, or taking away its last, means
  // changing this number as well.
  EXPECT_EQ(composedFeatures.size(), 37);
}

struct ListSize {
  const char* list;
  int models;
};

class NamedListSizeTest : public CatalogWalkTest, public ::testing::WithParamInterface<ListSize> {};

// Counts entries, not distinct names, so a model written twice raises the number. A count of 0 is
// wanted for lists that must stay without names.
TEST_P(NamedListSizeTest, HoldsTheModelsItsRoleNeeds) {
  EXPECT_EQ(Members(CatalogText(QString::fromLatin1(GetParam().list))).size(), GetParam().models);
}

INSTANTIATE_TEST_SUITE_P(Data, NamedListSizeTest,
                         ::testing::Values(ListSize{"KeyProtocolModelsA", 3}, ListSize{"KeyProtocolModelsB", 1},
                                           ListSize{"QuorraModels", 1}, ListSize{"AltVersionModels", 1},
                                           ListSize{"StatusBit20Models", 1}, ListSize{"CutCountModels", 2},
                                           ListSize{"TrayModels", 7}, ListSize{"NoAdvCalibModels", 10},
                                           ListSize{"TemplatePrintModels", 9}, ListSize{"LabellerModels", 5},
                                           ListSize{"LhFilterModels", 3}, ListSize{"SysParaTopModels", 3},
                                           ListSize{"UsbDialogModels", 1}, ListSize{"GetSpeedModels203Max8A", 0},
                                           ListSize{"GetSpeedModels300Max6A", 0}));

// The edition's list is unframed and QuorraModels is framed, hence the added commas. The texts
// must then be equal as a whole, which ties the edition to the very model that the code treats
// specially.
TEST_F(CatalogWalkTest, QuorraEditionOffersTheQuorraModel) {
  EXPECT_EQ(u',' + CatalogText(QStringLiteral("EditionModels_Norvo_Quorra")) + u',',
            CatalogText(QStringLiteral("QuorraModels")));
}

// The simulated printer takes its personality from the data, consistent with the lists.
TEST_F(CatalogWalkTest, EveryListedModelHasAConsistentPersonality) {
  const platform::IniFile sim(testenv::SourceResourcesDir() + QStringLiteral("SimPersonalities.ini"));
  // Whole-name membership in a catalogue list, used for each rule below.
  auto in = [](const char* list, const QString& model) {
    return core::InCommaList(model, CatalogText(QString::fromLatin1(list)));
  };
  for (const QString& model : ListedModels()) {
    SCOPED_TRACE(model.toStdString());
    // Each listed model needs its own section. Without one the later reads would have nothing to
    // compare, so the walk stops at the first model that lacks it.
    ASSERT_TRUE(sim.SectionExists(model));
    const QString protocol = sim.ReadString(model, QStringLiteral("Protocol"));
    const QString version = sim.ReadString(model, QStringLiteral("Version"));
    const QString key = sim.ReadString(model, QStringLiteral("VersionKey"));
    EXPECT_TRUE(QStringList({"203", "300", "600"}).contains(sim.ReadString(model, QStringLiteral("Dpi"))));
    // The one-model key group runs in the text protocol with its key-rule parameters by key.
    const bool both = in("KeyProtocolModelsB", model);
    // Being in PrinterVersionModels is not enough to be binary: the version must also contain V20.
    // A member of that list with a V10 version is expected to speak the text protocol, unless
    // another list makes it binary.
    const bool binary = !both && (in("BinaryProtocolModels", model) || in("KeyProtocolModelsA", model) ||
                                  (in("PrinterVersionModels", model) && version.contains(QLatin1String("V20"))));
    EXPECT_EQ(protocol, both ? QStringLiteral("both") : binary ? QStringLiteral("binary") : QStringLiteral("text"));
    // The version text has to agree with the protocol: V20 for binary and for both, V10 for text
    // only.
    EXPECT_TRUE(version.contains(binary || both ? QLatin1String("V20") : QLatin1String("V10")));
    QString expectedKey = QStringLiteral("version");
    // The order matters because a model can stand in several of these lists and the first match
    // wins. One that is in both KeyProtocolModelsA and BinaryProtocolModels must answer to
    // version, not printer_version.
    if (in("PrinterVersionModels", model)) expectedKey = QStringLiteral("printer_version");
    else if (in("KeyProtocolModelsA", model) || in("KeyProtocolModelsB", model))
      expectedKey = QStringLiteral("version");
    else if (in("AltVersionModels", model)) expectedKey = QStringLiteral("customer_version");
    else if (in("BinaryProtocolModels", model)) expectedKey = QStringLiteral("printer_version");
    EXPECT_EQ(key, expectedKey);
  }
}

// The binary key of the command language numbers the languages one way for the
// three-model key group and another for every other model: the group's
// language lists, and only the group's, and its simulated printers must count
// its way.
TEST_F(CatalogWalkTest, TheKeyGroupCountsItsLanguagesItsOwnWay) {
  const platform::IniFile sim(testenv::SourceResourcesDir() + QStringLiteral("SimPersonalities.ini"));
  const QString group = CatalogText(QStringLiteral("KeyProtocolModelsA"));
  // With an empty group no model would ever be inside it, and the loop would no longer check the
  // group's own numbering.
  ASSERT_FALSE(Members(group).isEmpty());
  for (const QString& model : ListedModels()) {
    SCOPED_TRACE(model.toStdString());
    const bool inGroup = core::InCommaList(model, group);
    // Equality works both ways: a group member missing from PplAltCodeModels fails, and so does an
    // outsider found in it.
    EXPECT_EQ(core::InCommaList(model, CatalogText(QStringLiteral("PplAltCodeModels"))), inGroup);
    // Models outside the group must give an empty text here, which leaves them with the common
    // numbering.
    EXPECT_EQ(sim.ReadString(model, QStringLiteral("PplCodes")),
              inGroup ? QStringLiteral(",tspl,zpl,epl,dpl") : QString());
  }
}

// A model that names its code pages has captions without colons: it cannot
// also take its code page from between them.
TEST_F(CatalogWalkTest, NoModelTakesItsCodePageBothWays) {
  // Walking one of the two lists is enough, since a model shared by both is met from either side.
  const QString named = CatalogText(QStringLiteral("CodePageNamedModels"));
  for (const QString& model : Members(CatalogText(QStringLiteral("CodePageValueModels"))))
    EXPECT_FALSE(core::InCommaList(model, named)) << model.toStdString();
}

// Lists that tie one model to another list: a member of the first must be in
// each of the others, unless it speaks only the binary protocol (those read
// their command language and code page by key in every mode).
struct ListTie {
  const char* list;
  // All of these lists must hold the model, not just one of them.
  QStringList mustAlsoBeIn;
};

TEST_F(CatalogWalkTest, ListsThatDependOnAnotherHoldItsModels) {
  // Joining two framed lists leaves a doubled comma, as in ",a,b,,c,". That only adds an empty
  // entry, and Members never asks for the empty name, so the joined text works as one list.
  const QString binaryOnly =
      CatalogText(QStringLiteral("BinaryProtocolModels")) + CatalogText(QStringLiteral("KeyProtocolModelsA"));
  const QStringList languageRead{QStringLiteral("PplCommandModels")};
  // A new list whose commands depend on the printer's command language belongs here.
  // PplTsplNameModels has two conditions, so its models must also be in FileTypePplModels.
  const QList<ListTie> ties{
      {"ImageCmdZplModels", languageRead},  {"ImageCmdDplModels", languageRead},  {"ImageCmdTsplModels", languageRead},
      {"ImageCmdEplModels", languageRead},  {"FontCmdDplModels", languageRead},   {"FontTestTsplModels", languageRead},
      {"TsplTopDownModels", languageRead},  {"FontIdModels", languageRead},
      {"PplTsplNameModels", {QStringLiteral("PplCommandModels"), QStringLiteral("FileTypePplModels")}},
  };
  for (const ListTie& tie : ties) {
    for (const QString& model : Members(CatalogText(QLatin1String(tie.list)))) {
      if (core::InCommaList(model, binaryOnly)) continue;
      for (const QString& other : tie.mustAlsoBeIn) {
        EXPECT_TRUE(core::InCommaList(model, CatalogText(other)))
            << model.toStdString() << " of " << tie.list << " is not in " << other.toStdString();
      }
    }
  }
  // The binary protocol's code-page numbering is read and written by key.
  for (const QString& model : Members(CatalogText(QStringLiteral("CodePageIndexModels")))) {
    // The opposite filter to the loop above: here only the models of the binary protocol are held
    // to the rule, and the others are skipped.
    if (!core::InCommaList(model, binaryOnly)) continue;
    EXPECT_TRUE(core::InCommaList(model, CatalogText(QStringLiteral("CodePageKeyModels")))) << model.toStdString();
  }
}

// The offset rows' hint and the range their edits keep to come from lists that
// must name the same models.
TEST_F(CatalogWalkTest, EachOffsetHintHasTheRangeItNames) {
  // The pairs are matched by role, not by similar names: OffsetDotModels goes with
  // OffsetRange832Models. A new hint list needs its range list added here.
  const QList<std::pair<const char*, const char*>> pairs{{"OffsetTip50Models", "OffsetRange50Models"},
                                                         {"OffsetTip15ModelsA", "OffsetRange15ModelsA"},
                                                         {"OffsetTip15ModelsB", "OffsetRange15ModelsB"},
                                                         {"OffsetDotModels", "OffsetRange832Models"},
                                                         {"Offset80DotModels", "OffsetRange80Models"}};
  for (const auto& [tip, range] : pairs) {
    QStringList tipped = Members(CatalogText(QLatin1String(tip)));
    QStringList ranged = Members(CatalogText(QLatin1String(range)));
    // Sorting lets the two lists differ in order. A model listed twice in one and once in the
    // other still fails.
    tipped.sort();
    ranged.sort();
    EXPECT_EQ(tipped, ranged) << tip << " / " << range;
  }
}

// Looks for the model as a complete table cell, with a bar on each side, so a longer name that
// merely contains it does not count. A new model in the lists therefore needs a row in the
// document too.
TEST_F(CatalogWalkTest, TheDocumentNamesEveryModel) {
  const QString doc =
      QString::fromUtf8(testenv::TestEnv::ReadFile(QStringLiteral(NV_SOURCE_DIR "/docs/model-catalogue.md")));
  // An unreadable document would otherwise bring one failure for each model instead of a single
  // one here.
  ASSERT_FALSE(doc.isEmpty());
  for (const QString& model : ListedModels())
    EXPECT_TRUE(doc.contains(QStringLiteral("| ") + model + QStringLiteral(" |"))) << model.toStdString();
}

}  // namespace
