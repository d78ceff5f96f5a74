#include "main_window/ui/ControlPlanApply.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include "main_window/ui/ComponentIndex.h"
#include "main_window/ui/UnknownComponents.h"

namespace mainwindow {

namespace {

// The tab control a page belongs to (its stacked widget's parent).
QTabWidget* TabOf(QWidget& page) {
  auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
  return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void ApplyCaption(QObject& control, const QString& caption) {
  if (auto* w = qobject_cast<QWidget*>(&control); w != nullptr) {
    if (QTabWidget* tabs = TabOf(*w)) tabs->setTabText(tabs->indexOf(w), caption);
  }
  if (auto* label = qobject_cast<QLabel*>(&control)) label->setText(caption);
  else if (auto* button = qobject_cast<QAbstractButton*>(&control)) button->setText(caption);
  else if (auto* edit = qobject_cast<QLineEdit*>(&control)) edit->setText(caption);
  else if (auto* group = qobject_cast<QGroupBox*>(&control)) group->setTitle(caption);
  else if (auto* action = qobject_cast<QAction*>(&control)) action->setText(caption);
}

void ApplyReadOnly(QObject& control, bool readOnly) {
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) edit->setReadOnly(readOnly);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) plain->setReadOnly(readOnly);
  else if (auto* rich = qobject_cast<QTextEdit*>(&control)) rich->setReadOnly(readOnly);
}

// Items and selection without running the combo's change handlers.
void ApplyChoice(QComboBox& combo, const ControlSetting& s) {
  const QSignalBlocker block(&combo);
  if (s.items) {
    combo.clear();
    combo.addItems(*s.items);
    combo.setCurrentIndex(-1);
  }
  if (s.selection) combo.setCurrentIndex(*s.selection < combo.count() ? *s.selection : -1);
}

void ApplyGeometry(QWidget& w, const ControlSetting& s) {
  if (s.left || s.top) w.move(s.left.value_or(w.x()), s.top.value_or(w.y()));
  // A layout would undo a plain resize: its widgets get a fixed size instead.
  const bool laidOut = w.parentWidget() != nullptr && w.parentWidget()->layout() != nullptr;
  if (laidOut && s.width) w.setFixedWidth(*s.width);
  if (laidOut && s.height) w.setFixedHeight(*s.height);
  if (!laidOut && (s.width || s.height)) w.resize(s.width.value_or(w.width()), s.height.value_or(w.height()));
  if (s.fontSize) {
    QFont font = w.font();
    font.setPointSize(*s.fontSize);
    w.setFont(font);
  }
}

// A tab is shown or hidden only when that changes: a tab bar that is not on
// screen owes a new layout after its captions change, and setting a tab to the
// visibility it already has makes it forget that (the tabs keep the widths of
// the captions before).
void ApplyTabVisible(QTabWidget& tabs, QWidget& page, bool visible) {
  const int index = tabs.indexOf(&page);
  if (tabs.isTabVisible(index) != visible) tabs.setTabVisible(index, visible);
}

// A tool bar shows a widget exactly while the widget's action is visible:
// hiding the widget alone lasts only until the bar lays out again.
QAction* ToolBarActionOf(QWidget& w) {
  auto* bar = qobject_cast<QToolBar*>(w.parentWidget());
  if (bar == nullptr) return nullptr;
  for (QAction* action : bar->actions())
    if (bar->widgetForAction(action) == &w) return action;
  return nullptr;
}

void ApplyWidget(QWidget& w, const ControlSetting& s) {
  if (s.visible) {
    if (QTabWidget* tabs = TabOf(w)) ApplyTabVisible(*tabs, w, *s.visible);
    else if (QAction* action = ToolBarActionOf(w)) action->setVisible(*s.visible);
    else w.setVisible(*s.visible);
  }
  if (s.enabled) w.setEnabled(*s.enabled);
  if (auto* combo = qobject_cast<QComboBox*>(&w); combo != nullptr && (s.items || s.selection))
    ApplyChoice(*combo, s);
  ApplyGeometry(w, s);
}

}  // namespace

void ApplyControlSetting(QObject& control, const ControlSetting& s) {
  if (auto* w = qobject_cast<QWidget*>(&control)) ApplyWidget(*w, s);
  if (auto* action = qobject_cast<QAction*>(&control)) {
    if (s.visible) action->setVisible(*s.visible);
    if (s.enabled) action->setEnabled(*s.enabled);
  }
  if (s.readOnly) ApplyReadOnly(control, *s.readOnly);
  if (s.caption) ApplyCaption(control, *s.caption);
}

void ApplyControlPlan(const ComponentIndex& components, const ControlPlan& plan,
                      const std::function<void(Builder)>& call) {
  for (const ControlStep& step : plan.Steps()) {
    if (step.call) {
      if (call) call(*step.call);
      continue;
    }
    QObject* control = components.Find<QWidget>(step.control);
    if (control == nullptr) control = components.Find<QAction>(step.control);
    if (control != nullptr) ApplyControlSetting(*control, step.setting);
    else ReportUnknownComponent(step.control, "control plan");
  }
}

}  // namespace mainwindow
