// The whole program's main window holds every component that its name-driven
// passes name: the control rules' plan for every model of the catalogue, in
// both parameter protocols, with the switches off and on and under every
// edition's own column; page 2's row plan; and the caption table.
#include <QAction>
#include <QSet>
#include <QTabWidget>

#include "app/ProgramSetup.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/Page2RowPlan.h"
#include "core/AppContext.h"
#include "main_window/ControlRules.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ControlPlanApply.h"
#include "main_window/ui/ProgramRuleInput.h"
#include "program/editions/EditionTable.h"
#include "UnknownNames.h"

namespace {

class ComponentNames : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
    testapp::FailOnUnknownComponents(
        [this](const QString& name, const char* pass) { unknown_.insert(QString::fromLatin1(pass) + u':' + name); });
  }

  void TearDown() override {
    QStringList names = unknown_.values();
    names.sort();
    EXPECT_TRUE(names.isEmpty()) << names.size() << " names without a component:\n"
                                 << names.join(u'\n').toStdString();
    WindowFixture::TearDown();
  }

  // Every model name the catalogue holds, in its lists and its one-name getters.
  static QStringList CatalogueModels() {
    QSet<QString> models;
    for (const QString& getter : catalog::CatalogNames())
      for (const QString& name : catalog::CatalogText(getter).split(u',')) {
        if (!name.trimmed().isEmpty()) models.insert(name);
      }
    QStringList sorted = models.values();
    sorted.sort();
    return sorted;
  }

  // The editions' columns that the rules read, each distinct column once.
  static QList<const program::EditionRow*> DistinctEditionColumns() {
    QList<const program::EditionRow*> rows;
    QSet<QString> seen;
    for (const program::EditionRow& row : program::kEditionRows) {
      const program::AboutLook& a = row.behaviour.about;
      const auto number = [](const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
      const QString key = QStringList{QString::number(row.behaviour.fixedTearOffRange),
                                      QString::fromUtf8(a.contactText.data(), qsizetype(a.contactText.size())),
                                      QString::number(a.hideAboutButtons), QString::number(a.hideCompanyGroup),
                                      QString::number(a.hideLogo), number(a.logoLeft), number(a.logoTop),
                                      number(a.logoWidth), number(a.logoHeight)}
                              .join(u'|');
      if (!seen.contains(key)) {
        seen.insert(key);
        rows << &row;
      }
    }
    return rows;
  }

  QSet<QString> unknown_;
};

// The rules' plans for every model in both protocols go on the window; with
// the switches on and under every edition's column their names are gathered
// and applied as one plan of every control they name.
TEST_F(ComponentNames, EveryControlTheRulesSetExists) {
  RunProgram([&](MainWindow& window) {
    QSet<QString> named;
    QSet<QString> rowControls;
    catalog::SelectedModel& selected = Selected();
    const QStringList models = CatalogueModels();
    ASSERT_GT(models.size(), 100);
    const QList<const program::EditionRow*> editions = DistinctEditionColumns();
    for (const QString& model : models) {
      selected.Select(model, model);
      for (int mode : {1, 2})
        for (bool on : {false, true})
          for (const program::EditionRow* edition : editions) {
            mainwindow::RuleInput in = mainwindow::ProgramRuleInput(false);
            in.protocolMode = mode;
            in.factoryMode = in.debugMode = in.debugMarker = in.agentMode = on;
            in.wlanSwitch = in.ethSwitch = in.btSwitch = in.reprintSupported = in.firmwareCheckPermitted = on;
            in.fixedTearOffRange = edition->behaviour.fixedTearOffRange;
            in.about = edition->behaviour.about;
            const mainwindow::RuleResult result = mainwindow::EvaluateControlRules(in);
            // Each model's own plan goes on the window; the other settings' names are gathered.
            if (!on && edition == editions.front())
              mainwindow::ApplyControlPlan(window.Components(), result.plan, {});
            for (const mainwindow::ControlStep& step : result.plan.Steps())
              if (!step.call) named.insert(step.control);
            for (const config::Page2ControlPlace& place : config::PlaceControls(result.page2))
              rowControls.insert(place.control);
          }
    }
    mainwindow::ControlPlan every;
    for (const QString& name : named) every.Set(name);
    mainwindow::ApplyControlPlan(window.Components(), every, {});
    auto* page2 = window.findChild<QWidget*>(QStringLiteral("tabComSet2"));
    ASSERT_NE(page2, nullptr);
    for (const QString& name : rowControls)
      if (page2->findChild<QWidget*>(name) == nullptr) unknown_.insert(QStringLiteral("page 2 rows:") + name);
  });
}

// The caption table, applied once more to the running window.
TEST_F(ComponentNames, EveryComponentTheCaptionTableNamesExists) {
  RunProgram([&](MainWindow& window) {
    const auto asKey = [](const QString& key) { return key; };
    mainwindow::ApplyCaptions(window.Components(), {asKey, asKey});
  });
}

}  // namespace
