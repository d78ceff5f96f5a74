#include "main_window/ui/TestPanel.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/NamedWidget.h"

namespace mainwindow {

namespace {

constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 30;

// Buttons the form holds, captioned by the caption pass, that no model shows:
// three built-in template prints, the print authorization pair and a fifth
// print-offset opener.
constexpr const char* kUnshownButtons[] = {"Button14", "Button17", "Button18", "Button43", "Button44", "btnCTM"};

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
  for (const char* name : kUnshownButtons) core::Named<QPushButton>(name, content_)->hide();
  // Hidden in the form: the layout shows them only where a model asks.
  buttons_.value(QStringLiteral("btnMesTest"))->hide();
  buttons_.value(QStringLiteral("btnResetPrinter"))->hide();
  sboxTest->setWidget(content_);
  Content()->addWidget(sboxTest);
}

void TestPanel::Apply(const QList<TestButtonState>& states, const QStringList& disabled) {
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
    button->move(grid_.Place(placed++, button->width()));
    bottom = std::max(bottom, button->geometry().bottom());
  }
  content_->resize(2 * grid_.left + 2 * kButtonWidth + grid_.left, bottom + grid_.top);
}

void TestPanel::AlignRfidTestButton() {
  const QSize size = Button(QStringLiteral("btnCalibrateSensor"))->size();
  QPushButton* rfid = Button(QStringLiteral("btnRfidTest"));
  rfid->setFixedWidth(size.width());
  rfid->setFixedHeight(size.height());
}

}  // namespace mainwindow
