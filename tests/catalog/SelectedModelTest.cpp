// The selected model: its names under concurrent use, and the feature lookup
// of the current model that follows it.
#include <atomic>
#include <thread>

#include "CatalogFixture.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"

namespace {

using namespace catalog;

class SelectedModelTest : public CatalogFixture {
 protected:
  void SetUp() override { LoadShippedCatalog(); }
  catalog::SelectedModel& selected_ = core::Context().Get<catalog::SelectedModel>();
};

TEST_F(SelectedModelTest, TheProfileAsksWithTheSelectedNameNotTheDisplayName) {
  const QString model = CatalogText(QStringLiteral("KeyProtocolModelsA")).section(u',', 1, 1);
  ASSERT_FALSE(model.isEmpty());
  EXPECT_FALSE(selected_.Profile()->Protocol().keyGroupA) << "no model selected yet";
  selected_.Select(QString(), model);
  EXPECT_FALSE(selected_.Profile()->Protocol().keyGroupA) << "the display name is not what the list asks with";
  selected_.SetPrtName(model);
  EXPECT_EQ(selected_.Profile()->Names().model, model);
  EXPECT_TRUE(selected_.Profile()->Protocol().keyGroupA);
}

// A worker reads the names while the GUI thread changes them: every read is a
// whole name that was set (run under the thread sanitizer to see the locking).
TEST_F(SelectedModelTest, NamesAreReadWholeWhileChanged) {
  const QString a = QStringLiteral("Desk 4"), b = QStringLiteral("Industrial 600 (Wide)");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      const QString name = selected_.GetPrtName();
      if (!name.isEmpty() && name != a && name != b) ++torn;
    }
  });
  for (int i = 0; i < 20000; ++i) selected_.SetPrtName(i % 2 ? a : b);
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST_F(SelectedModelTest, TheModelNameChangesApartFromTheDisplayNames) {
  selected_.Select(QStringLiteral("base"), QStringLiteral("display"));
  selected_.SetPrtName(QStringLiteral("other"));
  EXPECT_EQ(selected_.GetPrtName(), QStringLiteral("other"));
  EXPECT_EQ(selected_.GetPrtDefName(), QStringLiteral("display"));
  EXPECT_EQ(selected_.GetCurPrtDefName(), QStringLiteral("display"));
}

TEST_F(SelectedModelTest, TheProfileIsBuiltOncePerSelectionAndAgainForAnotherCatalogue) {
  EXPECT_EQ(selected_.Profile()->Names().model, QString());
  const QString groupA = CatalogText(QStringLiteral("KeyProtocolModelsA")).section(u',', 1, 1);
  ASSERT_FALSE(groupA.isEmpty());
  selected_.Select(groupA, QStringLiteral("entry"));
  const ProfilePtr profile = selected_.Profile();
  EXPECT_TRUE(profile->Protocol().keyGroupA);
  EXPECT_EQ(profile->Names().model, groupA);
  EXPECT_EQ(profile->Names().entry, QStringLiteral("entry"));
  EXPECT_EQ(profile->Names().displayName, QStringLiteral("entry"));
  EXPECT_EQ(selected_.Profile(), profile) << "asked again, the selection's profile is the same";
  LoadCatalog("[A]\nKeyProtocolModelsA=,\n");
  EXPECT_FALSE(selected_.Profile()->Protocol().keyGroupA) << "the profile of the replaced catalogue";
  selected_.Select(groupA, QStringLiteral("other"));
  EXPECT_EQ(selected_.Profile()->Names().entry, QStringLiteral("other"));
}

// A worker asks the profile while the GUI thread changes the model: every
// profile it gets is whole, its facts those of its own name.
TEST_F(SelectedModelTest, ProfilesAreWholeWhileTheModelChanges) {
  const QString groupA = CatalogText(QStringLiteral("KeyProtocolModelsA")).section(u',', 1, 1);
  const QString other = QStringLiteral("Desk 4");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      const ProfilePtr p = selected_.Profile();
      if (p->Protocol().keyGroupA != (p->Names().model == groupA)) ++torn;
    }
  });
  for (int i = 0; i < 2000; ++i) selected_.Select(i % 2 ? groupA : other, other);
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
