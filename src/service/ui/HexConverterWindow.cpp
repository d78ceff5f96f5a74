/*
 * Turns typed hexadecimal text into characters at a button press, with an input pane above the
 * button and a result pane below. The constructor fills the input with a sample, "48 65 6C 6C 6F",
 * which converts to "Hello". ApplyLanguageTexts needs the button, so it runs last.
 */
#include "service/ui/HexConverterWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolValues.h"

namespace service::ui {

HexConverterWindow::HexConverterWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmByte2Str"));
  setWindowTitle(QStringLiteral("MY"));
  auto* column = new QVBoxLayout(this);
  mmoS1 = core::Named<QPlainTextEdit>("mmoS1", this);
  mmoS1->setPlainText(QStringLiteral("48 65 6C 6C 6F"));
  S2D = core::Named<QPushButton>("S2D", this);
  mmoD1 = core::Named<QPlainTextEdit>("mmoD1", this);
  column->addWidget(mmoS1);
  column->addWidget(S2D);
  column->addWidget(mmoD1);
  connect(S2D, &QPushButton::clicked, this, &HexConverterWindow::S2DClick);
  ApplyLanguageTexts();
}

void HexConverterWindow::ApplyLanguageTexts() { S2D->setText(core::LangCurrentText("S2D")); }

void HexConverterWindow::S2DClick() {
  // Blanks and line breaks around the input are cut first, so a trailing newline does not matter.
  // Input that fails to convert returns before the result pane is touched.
  const std::optional<QString> text = HexTextToStr(mmoS1->toPlainText().trimmed());
  if (!text) return platform::ShowError(core::Language().msgTitleError, QStringLiteral("Command Error!"));
  mmoD1->setPlainText(*text);
}

}  // namespace service::ui
