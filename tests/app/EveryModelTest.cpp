// Every model of the edition, on the simulated printer that plays it: Read
// fills the pages without a word, and Set writes them back and says so. A
// model whose pages, checks or protocol do not fit its printer shows a box here.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "app/ProgramSetup.h"
#include "catalog/CanonicalName.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/TestPanelPart.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/SimDevice.h"

namespace {

class EveryModel : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
  }

  // Each model the selector offers, with the personality that plays it: a
  // name of another maker plays its base model.
  QList<std::pair<QString, QString>> OfferedModels() {
    QList<std::pair<QString, QString>> models;
    RunProgram([&](MainWindow& window) {
      for (int i = 0; i < window.Printer().Combobox5->count(); ++i) {
        const QString model = window.Printer().Combobox5->itemText(i);
        models.append({model, catalog::EntryBaseName(model, {})});
      }
    });
    return models;
  }

  QStringList Boxes() const { return testenv::MessageTexts(dialogs_); }
};

TEST_F(EveryModel, ReadsAndWritesItsPagesOnTheSimulatedPrinter) {
  const QList<std::pair<QString, QString>> models = OfferedModels();
  ASSERT_GT(models.size(), 50);
  for (const auto& [model, played] : models) {
    SCOPED_TRACE(model.toStdString());
    RunWithPrinter(
        model, testenv::ModelPersonality(played),
        [&](MainWindow& window, testenv::SimDevice& sim) {
          auto* read = window.findChild<QPushButton*>(QStringLiteral("btnGet"));
          auto* set = window.findChild<QPushButton*>(QStringLiteral("btnSet"));
          ASSERT_NE(read, nullptr);
          ASSERT_NE(set, nullptr);

          read->click();
          ASSERT_TRUE(PumpUntil([&] {
            return read->isEnabled() && core::Context().Get<config::ReadProgress>().ReadAllFinished();
          })) << "the read did not end";
          EXPECT_EQ(Boxes(), QStringList()) << Boxes().join('|').toStdString();
          EXPECT_EQ(sim.OpenConnections(), 0);

          dialogs_.Clear();
          ASSERT_TRUE(set->isEnabled());
          set->click();
          ASSERT_TRUE(PumpUntil([&] { return !dialogs_.Forms().empty() || !dialogs_.Messages().empty(); }));
          EXPECT_EQ(Boxes(), QStringList()) << Boxes().join('|').toStdString();
          EXPECT_EQ(dialogs_.Forms().size(), 1u) << "the success box";
        });
  }
}

// A test button whose dialog no part registers stays disabled for good; with
// the whole program's parts every dialog a model's buttons open is there.
TEST_F(EveryModel, EveryTestButtonFindsItsDialog) {
  const QList<std::pair<QString, QString>> models = OfferedModels();
  ASSERT_GT(models.size(), 50);
  for (const auto& [model, played] : models) {
    for (int protocolMode : {1, 2}) {
      EXPECT_EQ(mainwindow::ButtonsWithoutDialog(catalog::ProfileOfModel(model), protocolMode), QStringList())
          << model.toStdString() << ", protocol mode " << protocolMode;
    }
  }
}

}  // namespace
