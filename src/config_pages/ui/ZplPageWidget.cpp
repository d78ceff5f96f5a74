/*
 * Builds the ZPL page's row of edits and moves their values between the controls and a plain
 * ZplPageState. The constructor lays out the grid, sets the captions and then registers handlers
 * made from this widget and the ReadZplPage and WriteZplPage flows. The destructor takes the
 * registration out again.
 */
#include "config_pages/ui/ZplPageWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"

namespace config::ui {

ZplPageWidget::ZplPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlZPL"));
  PageGrid grid(this);
  txtZPrintWidth = grid.Edit("lblZPrintWidth", "txtZPrintWidth", "chkRwFlag_ZplZPrintWidth", "lblmm5");
  txtZControlPrefix = grid.Edit("lblZControlPrefix", "txtZControlPrefix", "chkRwFlag_ZplZControlPrefix");
  txtZFormatPrefix = grid.Edit("lblZFormatPrefix", "txtZFormatPrefix", "chkRwFlag_ZplZFormatPrefix");
  txtZDelimiterChar = grid.Edit("lblZDelimiterChar", "txtZDelimiterChar", "chkRwFlag_ZplZDelimiterChar");
  for (const auto& [label, edit, flag] :
       {std::array<const char*, 3>{"lblZLabelTop", "txtZLabelTop", "chkRwFlag_ZplZLabelTop"},
        {"lblZLeftPosition", "txtZLeftPosition", "chkRwFlag_ZplZLeftPosition"}}) {
    grid.Edit(label, edit, flag);
    // The widgets are found by object name and used without a null check, so each name given to
    // Edit must become that widget's object name.
    for (const char* name : {label, edit, flag}) findChild<QWidget*>(QString::fromLatin1(name))->hide();
  }
  grid.Buttons(Button26, "Button26", Button27, "Button27");
  ApplyLanguageTexts();
  // Comes last because the handlers are given this widget, whose edit pointers stay null until the
  // grid has filled them.
  RegisterWithFlows();
}

// The registered handlers were built on this widget, so they must not outlive it.
ZplPageWidget::~ZplPageWidget() { config::UnregisterPage(config::Page::Zpl); }

config::ZplPageState ZplPageWidget::CaptureState() const {
  config::ZplPageState s;
  s.printWidth = CaptureEdit(txtZPrintWidth);
  s.controlPrefix = CaptureEdit(txtZControlPrefix);
  s.formatPrefix = CaptureEdit(txtZFormatPrefix);
  s.delimiter = CaptureEdit(txtZDelimiterChar);
  s.flags = CaptureFlags(this);
  return s;
}

// Puts back the four values only; s.flags, which CaptureState fills, is not used here.
void ZplPageWidget::ApplyState(const config::ZplPageState& s) {
  ApplyEdit(txtZPrintWidth, s.printWidth);
  ApplyEdit(txtZControlPrefix, s.controlPrefix);
  ApplyEdit(txtZFormatPrefix, s.formatPrefix);
  ApplyEdit(txtZDelimiterChar, s.delimiter);
}

config::ZplPageEnv ZplPageWidget::CaptureEnv() const {
  config::ZplPageEnv env = WithFacts(config::ZplPageEnv{}, ProgramPageEnv());
  // Keyed by object name with the text shown at this moment, so an env captured before a language
  // change holds the old wording.
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

void ZplPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"Button26", "btnReadCurrenetPage"}, {"Button27", "btnSetCurrenetPage"}});
  CaptionUnitLabels(this, {"lblmm5"});
}

void ZplPageWidget::RegisterWithFlows() {
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadZplPage, &config::WriteZplPage);
  config::RegisterPage(config::Page::Zpl, std::move(h));
}

}  // namespace config::ui
