// The window's component index answers every lookup as findChild does: among
// namesakes at several depths and of several kinds, and after components are
// destroyed, renamed or made once the index has walked the tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "main_window/ui/ComponentIndex.h"

namespace {

using mainwindow::ComponentIndex;

QWidget* Child(QObject* parent, const char* kind, const char* name) {
  auto* parentWidget = qobject_cast<QWidget*>(parent);
  QWidget* widget = QLatin1String(kind) == QLatin1String("label") ? new QLabel(parentWidget)
                    : QLatin1String(kind) == QLatin1String("button")
                        ? static_cast<QWidget*>(new QPushButton(parentWidget))
                        : new QWidget(parentWidget);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A tree whose namesakes make the search order matter: "x" deep in the first
// branch and shallow in the second (findChild takes the deep one: an earlier
// child's whole branch comes before a later child's), "y" as a label and a
// button, "act" as a menu item beside a widget of the same name.
struct Tree {
  QWidget root;
  QWidget* branchA = Child(&root, "widget", "branchA");
  QWidget* branchB = Child(&root, "widget", "branchB");
  QWidget* deepX = Child(Child(branchA, "widget", "inner"), "label", "x");
  QWidget* shallowX = Child(branchB, "button", "x");
  QWidget* labelY = Child(branchA, "label", "y");
  QWidget* buttonY = Child(branchB, "button", "y");
  QAction* action = new QAction(&root);
  QWidget* widgetAct = Child(Child(branchB, "widget", "holder"), "widget", "act");

  Tree() { action->setObjectName(QStringLiteral("act")); }
};

const char* const kNames[] = {"branchA", "branchB", "inner", "x", "y", "act", "holder", "nothing", "late"};

// Every name, asked as each kind, against findChild.
void ExpectSameAsFindChild(const Tree& tree, const ComponentIndex& index, const char* when) {
  for (const char* n : kNames) {
    const QString name = QLatin1String(n);
    EXPECT_EQ(index.Find<QObject>(name), tree.root.findChild<QObject*>(name)) << when << ": QObject " << n;
    EXPECT_EQ(index.Find<QWidget>(name), tree.root.findChild<QWidget*>(name)) << when << ": QWidget " << n;
    EXPECT_EQ(index.Find<QLabel>(name), tree.root.findChild<QLabel*>(name)) << when << ": QLabel " << n;
    EXPECT_EQ(index.Find<QPushButton>(name), tree.root.findChild<QPushButton*>(name)) << when << ": QPushButton " << n;
    EXPECT_EQ(index.Find<QAction>(name), tree.root.findChild<QAction*>(name)) << when << ": QAction " << n;
  }
}

TEST(ComponentIndex, FindsWhatFindChildFindsAmongNamesakes) {
  Tree tree;
  const ComponentIndex index(tree.root);
  ExpectSameAsFindChild(tree, index, "as built");
  EXPECT_EQ(index.Find<QWidget>(QStringLiteral("x")), tree.deepX);
  EXPECT_EQ(index.Find<QPushButton>(QStringLiteral("x")), tree.shallowX);
  EXPECT_EQ(index.Find<QAction>(QStringLiteral("act")), tree.action);
  EXPECT_EQ(index.Find<QWidget>(QStringLiteral("act")), tree.widgetAct);
}

TEST(ComponentIndex, FollowsChangesAfterItsWalk) {
  struct Change {
    const char* what;
    std::function<void(Tree&)> apply;
  };
  const Change changes[] = {
      {"the shallow namesake destroyed", [](Tree& t) { delete t.shallowX; }},
      {"the only label y destroyed", [](Tree& t) { delete t.labelY; }},
      {"a component renamed away", [](Tree& t) { t.buttonY->setObjectName(QStringLiteral("renamed")); }},
      {"a component made later", [](Tree& t) { Child(t.branchA, "button", "late"); }},
      {"a whole branch destroyed", [](Tree& t) { delete t.branchB; }},
  };
  for (const Change& change : changes) {
    Tree tree;
    const ComponentIndex index(tree.root);
    ExpectSameAsFindChild(tree, index, "before");
    change.apply(tree);
    ExpectSameAsFindChild(tree, index, change.what);
  }
}

TEST(ComponentIndex, WalksAgainWhenInvalidated) {
  Tree tree;
  ComponentIndex index(tree.root);
  EXPECT_EQ(index.Find<QWidget>(QStringLiteral("x")), tree.deepX);
  // A namesake made after the walk ahead of the indexed one (a parent's
  // children come before their descendants) is seen once the index is invalidated.
  QWidget* direct = Child(&tree.root, "widget", "x");
  index.Invalidate();
  EXPECT_EQ(index.Find<QWidget>(QStringLiteral("x")), direct);
}

}  // namespace
