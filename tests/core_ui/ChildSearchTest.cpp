#include "core/ui/ChildSearch.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

template <typename Widget>
Widget* Make(const char* name, QWidget* parent) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Namesakes at several depths and of several types, so that the order of the
// walk and the type test both decide answers:
//   root "root"
//     a "deep"            (QWidget)
//       "x" QLabel, "y" QLabel, "twin" QPushButton
//     "x" QPushButton
//     b "shallow"         (QWidget)
//       "twin" QLabel, "z" QCheckBox
//       c "inner"
//         "y" QPushButton, "x" QLabel
class ChildSearchTree : public ::testing::Test {
 protected:
  ChildSearchTree() {
    root.setObjectName(QStringLiteral("root"));
    auto* a = Make<QWidget>("deep", &root);
    Make<QLabel>("x", a);
    Make<QLabel>("y", a);
    Make<QPushButton>("twin", a);
    Make<QPushButton>("x", &root);
    auto* b = Make<QWidget>("shallow", &root);
    Make<QLabel>("twin", b);
    Make<QCheckBox>("z", b);
    auto* c = Make<QWidget>("inner", b);
    Make<QPushButton>("y", c);
    Make<QLabel>("x", c);
  }

  QObject* FindChild(const core::ChildSearch& search) const {
    if (search.type == &QLabel::staticMetaObject) return root.findChild<QLabel*>(search.name);
    if (search.type == &QPushButton::staticMetaObject) return root.findChild<QPushButton*>(search.name);
    if (search.type == &QAbstractButton::staticMetaObject) return root.findChild<QAbstractButton*>(search.name);
    if (search.type == &QCheckBox::staticMetaObject) return root.findChild<QCheckBox*>(search.name);
    if (search.type == &QWidget::staticMetaObject) return root.findChild<QWidget*>(search.name);
    return root.findChild<QObject*>(search.name);
  }

  QWidget root;
};

// Each list of searches, asked at once, answers what each findChild alone
// answers: the root's children before any descendant, the first of the
// asked type, a name asked twice or with two types, absent names and the
// root's own name (never an answer).
TEST_F(ChildSearchTree, OneWalkAnswersAsEachFindChild) {
  const QList<QList<core::ChildSearch>> cases = {
      {{QStringLiteral("x"), &QWidget::staticMetaObject}},
      {{QStringLiteral("x"), &QLabel::staticMetaObject}},
      {{QStringLiteral("x"), &QPushButton::staticMetaObject}, {QStringLiteral("x"), &QLabel::staticMetaObject}},
      {{QStringLiteral("y"), &QAbstractButton::staticMetaObject}, {QStringLiteral("y"), &QWidget::staticMetaObject}},
      {{QStringLiteral("twin"), &QWidget::staticMetaObject}, {QStringLiteral("twin"), &QLabel::staticMetaObject}},
      {{QStringLiteral("z"), &QAbstractButton::staticMetaObject}, {QStringLiteral("z"), &QLabel::staticMetaObject}},
      {{QStringLiteral("missing"), &QWidget::staticMetaObject}, {QStringLiteral("x"), &QCheckBox::staticMetaObject}},
      {{QStringLiteral("root"), &QObject::staticMetaObject}, {QStringLiteral("inner"), &QObject::staticMetaObject}},
      {{QStringLiteral("x"), &QWidget::staticMetaObject}, {QStringLiteral("x"), &QWidget::staticMetaObject}},
      {},
  };
  for (const QList<core::ChildSearch>& searches : cases) {
    const QList<QObject*> found = core::FindChildrenByName(root, searches);
    ASSERT_EQ(found.size(), searches.size());
    for (qsizetype i = 0; i < searches.size(); ++i)
      EXPECT_EQ(found[i], FindChild(searches[i])) << qPrintable(searches[i].name) << " as "
                                                  << searches[i].type->className();
  }
}

// The typed form, and a tree changed after the first walk: a new namesake
// ahead in findChild's order, a renamed and a destroyed object.
TEST_F(ChildSearchTree, TypedFormFollowsTheTreeAsItIsNow) {
  const QList<QString> names = {QStringLiteral("x"), QStringLiteral("twin"), QStringLiteral("z")};
  const auto asked = [&] { return core::FindChildrenByName<QWidget>(root, names); };
  const auto each = [&] {
    QList<QWidget*> found;
    for (const QString& name : names) found.append(root.findChild<QWidget*>(name));
    return found;
  };
  EXPECT_EQ(asked(), each());
  Make<QLabel>("twin", &root);
  root.findChild<QCheckBox*>(QStringLiteral("z"))->setObjectName(QStringLiteral("zz"));
  delete root.findChild<QPushButton*>(QStringLiteral("x"));
  EXPECT_EQ(asked(), each());
  EXPECT_EQ(asked()[2], nullptr);
}

}  // namespace
