/*
 * Builds a memo over a button panel and runs it modally for one request. Run fills a local form
 * with the mode, sizes and text, places it over the active window and returns OkPressed, which
 * btnOkClick sets; closing by Cancel or the title bar leaves it false. The layout arranges memo
 * and panel, while FormResize positions the buttons by hand, once from Run and again after each
 * resize.
 */
#include "core/ui/MessageBoxForm.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/SharedTexts.h"
#include "core/ui/FormGeometry.h"
#include "platform/ui/ModalRunner.h"

namespace core {

namespace {
constexpr int kPanelHeight = 41;
constexpr int kButtonTop = 8;
constexpr QSize kButtonSize(75, 25);
}  // namespace

MessageBoxForm::MessageBoxForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mmoInfo(new QPlainTextEdit(this)),
      pnlB(new QWidget(this)),
      btnOk(new QPushButton(pnlB)),
      btnCancel(new QPushButton(pnlB)) {
  setObjectName(QStringLiteral("frmFormMsgBox"));
  mmoInfo->setObjectName(QStringLiteral("mmoInfo"));
  pnlB->setObjectName(QStringLiteral("pnlB"));
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  mmoInfo->setReadOnly(true);
  mmoInfo->setFrameShape(QFrame::NoFrame);
  mmoInfo->setBackgroundRole(QPalette::Button);
  // The viewport is a widget of its own behind the text; with the memo's role alone, the text area
  // would keep its edit colour.
  mmoInfo->viewport()->setBackgroundRole(QPalette::Button);
  pnlB->setFixedHeight(kPanelHeight);
  // Starting positions only: pnlB has no layout, and FormResize works out the left edges.
  btnOk->setGeometry(QRect(QPoint(14, kButtonTop), kButtonSize));
  btnCancel->setGeometry(QRect(QPoint(95, kButtonTop), kButtonSize));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(mmoInfo, 1);
  layout->addWidget(pnlB);
  connect(btnOk, &QPushButton::clicked, this, &MessageBoxForm::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &MessageBoxForm::btnCancelClick);

  Mode = 0;
  OkPressed = false;
  ApplyLanguage();
  // Size and minimum for a form used without Run; Run replaces both from its request.
  const MsgFormSizing designed = MsgFormSizeFor({});
  resize(designed.size);
  MinHeight = designed.minimum.height();
  MinWidth = designed.minimum.width();
}

bool MessageBoxForm::Run(const platform::MessageFormRequest& request) {
  MessageBoxForm form;
  form.Mode = request.mode;
  const MsgFormSizing sizing = MsgFormSizeFor(request);
  form.MinHeight = sizing.minimum.height();
  form.MinWidth = sizing.minimum.width();
  form.setMinimumSize(sizing.minimum);
  form.resize(sizing.size);
  form.SetText(request.text);
  form.UpdateButtons();
  // The form is still hidden and Qt holds back resize events until it is shown, so the buttons are
  // placed here for the mode just set.
  form.FormResize();
  // Done after the resize, because it puts the form's centre on the centre of the active window's
  // frame. With no active window the form is not moved.
  if (QWidget* owner = QApplication::activeWindow())
    form.move(owner->frameGeometry().center() - form.rect().center());
  platform::ui::ExecModal(form);
  return form.OkPressed;
}

void MessageBoxForm::ApplyLanguage() {
  setWindowTitle(SharedText(QStringLiteral("_MSG_Title_Message")));
  btnOk->setText(SharedText(QStringLiteral("_OK")));
  btnCancel->setText(SharedText(QStringLiteral("_Cancel")));
}

void MessageBoxForm::SetText(const QString& text) { mmoInfo->setPlainText(text); }

void MessageBoxForm::UpdateButtons() {
  btnOk->setVisible(true);
  btnCancel->setVisible(Mode == 3);
}

void MessageBoxForm::btnOkClick() {
  OkPressed = true;
  accept();
}

void MessageBoxForm::btnCancelClick() { reject(); }

void MessageBoxForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void MessageBoxForm::FormResize() {
  const QSize kept = ClampToMinimum(size(), QSize(MinWidth, MinHeight));
  // On a visible form this comes back through resizeEvent; the second pass finds nothing to grow
  // and stops there. With a minimum of 300 by 200, a size of 250 by 400 becomes 300 by 400.
  if (kept != size()) resize(kept);
  const MsgFormButtons place = PlaceMsgFormButtons(Mode, width(), btnOk->width(), btnCancel->width());
  btnOk->move(place.okLeft, kButtonTop);
  if (place.cancelVisible) btnCancel->move(place.cancelLeft, kButtonTop);
}

}  // namespace core
