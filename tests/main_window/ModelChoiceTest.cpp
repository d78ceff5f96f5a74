// The model selector's rules that need no window.
#include <gtest/gtest.h>

#include "catalog/ModelCatalog.h"
#include "main_window/ModelChoice.h"
#include "support/TestEnv.h"

namespace {

using namespace catalog;
using namespace mainwindow;

// The expected list shows the comparison rules. Texts are compared character by character with no
// sense of numbers, so "a 10" comes before "a 2" because '1' sorts below '2'. A space sorts below
// '-', which puts "a 2" before "A-1". "b" and "B" count as equal and keep their input order, so
// the sort has to be stable. The empty piece stays in the list and goes first.
TEST(ModelEntries, SortWithoutRegardToCaseAndKeepEqualTextsInListOrder) {
  const QStringList pieces = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a 2"), QString(),
                              QStringLiteral("A-1"), QStringLiteral("a 10")};
  EXPECT_EQ(SortedModelEntries(pieces), (QStringList{QString(), QStringLiteral("a 10"), QStringLiteral("a 2"),
                                                     QStringLiteral("A-1"), QStringLiteral("b"), QStringLiteral("B")}));
}

class ModelNamesFromCatalog : public ::testing::Test {
 protected:
  void SetUp() override { LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini")); }
  // DisplayAndBaseName reads the catalog without being handed it, so the names loaded in SetUp are
  // replaced here rather than left to later tests.
  void TearDown() override { LoadModelCatalog({}); }
};

TEST_F(ModelNamesFromCatalog, BaseNamesOfEntries) {
  struct Case {
    const char* entry;
    const char* base;
  } cases[] = {{"Vantrel VT-20", "Arvel A2"},       // an OEM name
               {"Vantrel VT-44", "Vantrel VT-44"},  // the listed model keeps its own name
               {"Gorran M3", "Gorran M3"},
               {"", ""}};
  for (const Case& c : cases) {
    const ModelNames names = DisplayAndBaseName(QString::fromUtf8(c.entry), {});
    EXPECT_EQ(names.displayName, QString::fromUtf8(c.entry));
    EXPECT_EQ(names.baseName, QString::fromUtf8(c.base)) << c.entry;
  }
}

}  // namespace
