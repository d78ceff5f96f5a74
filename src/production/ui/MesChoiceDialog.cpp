/*
 * Shows a message in a read-only memo above a row of choice buttons. A click ends the dialog with
 * the number of that button's OperatorChoice, and ChoiceOf turns the number back into the choice,
 * so a caller passes the result of the modal run through ChoiceOf.
 */
#include "production/ui/MesChoiceDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"

namespace production::ui {

MesChoiceDialog::MesChoiceDialog(bool withPass, const QString& message, QWidget* parent) : QDialog(parent) {
  setObjectName(withPass ? QStringLiteral("frmMesDialog") : QStringLiteral("frmMesError"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("btnMesTest"));  // the station's title
  auto* column = new QVBoxLayout(this);
  Memo1 = core::Named<QPlainTextEdit>("Memo1", this);
  Memo1->setReadOnly(true);
  Memo1->setPlainText(message);
  column->addWidget(Memo1);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  const auto add = [this, buttons](const char* name, const char* captionKey, OperatorChoice choice) {
    auto* button = core::Named<QPushButton>(name, this);
    button->setText(core::LangCurrentText(captionKey));
    // Each choice is a click: no default button takes a stray Enter as a verdict.
    button->setAutoDefault(false);
    buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, choice] { done(static_cast<int>(choice)); });
    return button;
  };
  // Without withPass this pointer stays null, so code that uses the button has to check it first.
  if (withPass) btn_Mes_Pass = add("btn_Mes_Pass", "btn_Mes_Press", OperatorChoice::Pass);
  btn_Mes_Retry = add("btn_Mes_Retry", "btn_Mes_Retry", OperatorChoice::Retry);
  btn_Mes_Ng = add("btn_Mes_Ng", "btn_Mes_Ng", OperatorChoice::Ng);
}

// Any number other than those of Pass and Ng becomes Retry. A closed dialog ends with
// QDialog::Rejected, which is 0, so neither of the two may have that value.
OperatorChoice MesChoiceDialog::ChoiceOf(int result) {
  if (result == static_cast<int>(OperatorChoice::Pass)) return OperatorChoice::Pass;
  if (result == static_cast<int>(OperatorChoice::Ng)) return OperatorChoice::Ng;
  return OperatorChoice::Retry;
}

}  // namespace production::ui
