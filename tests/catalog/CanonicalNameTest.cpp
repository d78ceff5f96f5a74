/*
 * Checks how an OEM printer name is turned into the base name that the catalogue pairs with it,
 * and how a renaming function may then replace that result. Each test first loads a small
 * catalogue of pairs, because the lookups read the catalogue that is currently loaded, and the
 * shared fixture puts the shipped one back afterwards. The lookup runs once without renaming, once
 * with a table-driven fake, and once with the function made from the unbound companion library.
 * The last suite covers the lower-level translator, where a mode number picks which name of a pair
 * comes back.
 */
#include "CatalogFixture.h"
#include "catalog/CanonicalName.h"
#include "catalog/ModelLists.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"

namespace {

using namespace catalog;

// Covers both kinds of pair, the TranslateOemModelName ones and the numbered GetOemModelName ones,
// with 01 and 20 present and the numbers between them absent. Brand T1, Brand T3 and Brand P20
// share the base Desk 4, so several OEM names may lead to one base. Pocket 2 is a known name that
// belongs to no pair.
const QByteArray kCanonicalFixture = R"(
[Pairs]
TranslateOemModelName1_Oem=Brand T1
TranslateOemModelName1_Base=Desk 4
TranslateOemModelName2_Oem=Brand T2
TranslateOemModelName2_Base=Desk 6
TranslateOemModelName3_Oem=Brand T3
TranslateOemModelName3_Base=Desk 4
GetOemModelName01=Brand P1
GetBaseModelName01=Desk 8
GetOemModelName20=Brand P20
GetBaseModelName20=Desk 4
GetFanvikModelName=Pocket 2
)";

// A stand-in for the companion library's renaming: answers from a table.
struct FakeRenamer {
  // Handed out as the success flag. The mapped name is filled in even when this is false, so a
  // caller that ignores the flag is caught.
  bool ok;
  QString mapped;  // "=" maps a name to itself
  PrinterNameTransform Transform() const {
    // Captures a copy of the whole struct, so the function stays valid after the FakeRenamer it
    // came from is gone.
    return [*this](const QString& name, bool& okOut, QString& mappedOut) {
      okOut = ok;
      mappedOut = mapped == QLatin1String("=") ? name : mapped;
    };
  }
};

struct CanonicalCase {
  const char* name;
  const char* result;
};

class CanonicalNameTest : public CatalogFixture, public ::testing::WithParamInterface<CanonicalCase> {
 protected:
  void SetUp() override { LoadCatalog(kCanonicalFixture); }
};

// The result starts as "stale" so that a lookup which returns without writing it fails, above all
// for the empty name. The default-made transform stands for no renaming, and modes 1 and 2 must
// agree.
TEST_P(CanonicalNameTest, MapsOemNamesToBaseNamesInEveryMode) {
  const QString name = QString::fromUtf8(GetParam().name);
  for (int mode : {1, 2}) {
    QString result = QStringLiteral("stale");
    CanonicalPrinterName(name, mode, result, PrinterNameTransform());
    EXPECT_EQ(result, QString::fromUtf8(GetParam().result)) << "mode " << mode;
  }
}

// A name without a pair comes back unchanged. The match is exact: "brand t1" differs in case and
// "Brand T1 " has a trailing space, so neither becomes Desk 4.
INSTANTIATE_TEST_SUITE_P(Cases, CanonicalNameTest,
                         ::testing::Values(CanonicalCase{"Brand T1", "Desk 4"}, CanonicalCase{"Brand T2", "Desk 6"},
                                           CanonicalCase{"Brand T3", "Desk 4"}, CanonicalCase{"Brand P1", "Desk 8"},
                                           CanonicalCase{"Brand P20", "Desk 4"}, CanonicalCase{"Desk 4", "Desk 4"},
                                           CanonicalCase{"brand t1", "brand t1"},
                                           CanonicalCase{"Brand T1 ", "Brand T1 "},
                                           CanonicalCase{"Pocket 2", "Pocket 2"}, CanonicalCase{"", ""}));

struct RenameCase {
  const char* name;
  FakeRenamer renamer;
  const char* result;
};

class RenamingTest : public CatalogFixture, public ::testing::WithParamInterface<RenameCase> {
 protected:
  void SetUp() override { LoadCatalog(kCanonicalFixture); }
};

// The flag alone decides whether the renamer's answer counts, not whether the answer has text: ok
// with an empty name empties the result. With "=" the outcome must be Desk 4, so an echo may not
// bring the OEM name back. Names without a pair, Desk 9 and the empty one, can be renamed too.
TEST_P(RenamingTest, TheCompanionLibraryMayRenameTheResult) {
  QString result;
  CanonicalPrinterName(QString::fromUtf8(GetParam().name), 1, result, GetParam().renamer.Transform());
  EXPECT_EQ(result, QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamingTest,
    ::testing::Values(RenameCase{"Brand T1", {true, QStringLiteral("Desk 4 Mk2")}, "Desk 4 Mk2"},
                      RenameCase{"Brand T1", {true, QStringLiteral("=")}, "Desk 4"},          // same name: kept
                      RenameCase{"Brand T1", {false, QStringLiteral("Other")}, "Desk 4"},     // not ok: kept
                      RenameCase{"Desk 9", {true, QStringLiteral("Desk 9X")}, "Desk 9X"},
                      RenameCase{"", {true, QStringLiteral("Desk 4")}, "Desk 4"},             // the empty name renamed
                      RenameCase{"", {false, QString()}, ""},
                      RenameCase{"Desk 9", {true, QString()}, ""}));                          // ok with an empty name

// Takes the transform from the real CommandsLibrary object instead of the fake. Brand P1 must
// still reach Desk 8 through the table.
TEST_F(CatalogFixture, CanonicalNameWithoutCompanionLibraryKeepsTheTableResult) {
  LoadCatalog(kCanonicalFixture);
  QString result;
  // The run's companion library, not bound: no renaming.
  CanonicalPrinterName(QStringLiteral("Brand P1"), 2, result,
                       CompanionNameTransform(core::Context().Get<core::CommandsLibrary>()));
  EXPECT_EQ(result, QStringLiteral("Desk 8"));
}

// A mode and the name it selects from pair 1 of the fixture, Brand T1 and Desk 4.
struct TranslatorCase {
  int mode;
  const char* result;
};

class TranslatorTest : public CatalogFixture, public ::testing::WithParamInterface<TranslatorCase> {
 protected:
  void SetUp() override { LoadCatalog(kCanonicalFixture); }
};

// Mode 0 gives the OEM name and mode 2 hands back the caller's own text. The other tested values,
// 1, 5 and 255, give the base name, so an unusual mode is not an error.
TEST_P(TranslatorTest, ModeChoosesTheName) {
  QString result;
  TranslateOemModelName(1, GetParam().mode, QStringLiteral("anything"), result);
  EXPECT_EQ(result, QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslatorTest,
                         ::testing::Values(TranslatorCase{0, "Brand T1"}, TranslatorCase{1, "Desk 4"},
                                           TranslatorCase{2, "anything"}, TranslatorCase{5, "Desk 4"},
                                           TranslatorCase{255, "Desk 4"}));

}  // namespace
