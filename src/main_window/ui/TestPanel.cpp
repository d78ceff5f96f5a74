#include "main_window/ui/TestPanel.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/NamedWidget.h"

namespace mainwindow {

namespace {

constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 30;

}  // namespace

TestPanel::TestPanel(QWidget* parent) : WorkPanel(QStringLiteral("pnlTest"), parent) {
  sboxTest = core::Named<QScrollArea>("sboxTest", this);
  sboxTest->setWidgetResizable(false);
  content_ = new QWidget(sboxTest);
  for (const char* name : kTestButtonNames) {
    auto* button = core::Named<QPushButton>(name, content_);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    buttons_.insert(QLatin1String(name), button);
    ordered_ << button;
  }
  // Hidden in the form: the layout shows them only where a model asks.
  buttons_.value(QStringLiteral("btnMesTest"))->hide();
  buttons_.value(QStringLiteral("btnResetPrinter"))->hide();
  sboxTest->setWidget(content_);
  Content()->addWidget(sboxTest);
}

void TestPanel::Apply(const QList<TestButtonState>& states, const TestGrid& grid, const QStringList& disabled) {
  int placed = 0;
  int bottom = 0;
  for (const TestButtonState& state : states) {
    QPushButton* button = Button(QLatin1String(state.name));
    if (button == nullptr) continue;
    if (state.enabled) button->setEnabled(*state.enabled);
    if (disabled.contains(button->objectName())) button->setEnabled(false);
    if (state.shown == Shown::Unchanged) continue;
    button->setVisible(state.shown == Shown::Yes);
    if (state.shown != Shown::Yes) continue;
    button->move(grid.Place(placed++, button->width()));
    bottom = std::max(bottom, button->geometry().bottom());
  }
  content_->resize(2 * grid.left + 2 * kButtonWidth + grid.left, bottom + grid.top);
}

}  // namespace mainwindow
