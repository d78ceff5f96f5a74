// Enter in a dialog run through the modal runner clicks only the button the
// dialog names as its default, never the first button Qt would pick.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ModalRunner.h"

namespace {

struct EnterCase {
  const char* name;
  int namedDefault;  // the index of the button set as the default, -1 for none
  QList<int> clicks;
};

class NamedDefault : public ::testing::TestWithParam<EnterCase> {};

TEST_P(NamedDefault, EnterInAnEditClicksOnlyTheNamedDefault) {
  QDialog dialog;
  auto* column = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  column->addWidget(edit);
  QList<int> clicks(2, 0);
  QList<QPushButton*> buttons;
  for (int i = 0; i < 2; ++i) {
    buttons << new QPushButton(&dialog);
    column->addWidget(buttons.last());
    QObject::connect(buttons.last(), &QPushButton::clicked, [&clicks, i] { ++clicks[i]; });
  }
  if (GetParam().namedDefault >= 0) buttons[GetParam().namedDefault]->setDefault(true);
  platform::ui::ScopedModalHandler handler([edit](QDialog& shown) {
    shown.show();
    QCoreApplication::processEvents();
    edit->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(edit, &enter);
    shown.hide();
    return 0;
  });
  platform::ui::ExecModal(dialog);
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamedDefault,
                         ::testing::Values(EnterCase{"NoneNamed", -1, {0, 0}}, EnterCase{"SecondNamed", 1, {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
