// The per-model control rules on the window: evaluate, hand their seams to
// the pages, apply the plan with the window's and the parts' routines at
// their places.
#include <QComboBox>
#include <QTabWidget>

#include "core/DebugMarkers.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/ControlPlanApply.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/ProgramRuleInput.h"

namespace mainwindow {

void MainWindow::SetRuleBuilder(Builder builder, std::function<void()> routine) {
  ruleBuilders_[builder] = std::move(routine);
}

void MainWindow::ApplyControlRules() {
  controlRules_ = EvaluateControlRules(ProgramRuleInput(languageReapply_));
  ApplyControlPlan(components_, controlRules_.plan, [this](Builder builder) {
    switch (builder) {
      case Builder::LayoutTestButtons: return testPart_->LayoutTestButtons();
      case Builder::RangeTips: return adjustments_->ApplyRangeTips();
      case Builder::ShowOtherAPage: return ShowOtherAPage();
      case Builder::ArrangeToolButtons: return navigation_->ArrangeToolButtons();
      default:
        if (auto it = ruleBuilders_.find(builder); it != ruleBuilders_.end() && it->second) it->second();
    }
  });
}

void MainWindow::ShowOtherAPage() {
  QTabWidget* pages = pnlConfig_->stbSS;
  QWidget* page = Component<QWidget>(QStringLiteral("tabOtherA"));
  if (page == nullptr || !core::TestModeMarkerExists()) return;
  const int index = pages->indexOf(page);
  if (pages->isTabVisible(index)) return;
  pages->setTabVisible(index, true);
  pages->setTabText(index, pages->tabText(index) + core::GetTestModeCaptionTag());
  pages->setCurrentIndex(index);
}

}  // namespace mainwindow
