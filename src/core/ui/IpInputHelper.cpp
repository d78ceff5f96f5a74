/*
 * Turns four line edits into one octet-by-octet input. A key press reaches eventFilter before the
 * edit sees it, is reduced to one printable character and judged by EditKeyPress; text that gets
 * through raises textChanged, which leads to EditChange. The dot and a full octet both end in
 * FocusNext. HookEdits has to run before any of this happens, since the constructor only stores
 * the edits and limits their length.
 */
#include "core/ui/IpInputHelper.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr QChar kBackspace(0x08);
}

bool IsDigitOrBackspace(QChar key) { return key == kBackspace || (key >= u'0' && key <= u'9'); }

std::optional<QChar> TypedCharacter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return std::nullopt;
  const QString text = static_cast<const QKeyEvent*>(event)->text();
  // Backspace (0x08) is unprintable too, so it yields nothing here and the filter passes it on
  // without asking EditKeyPress.
  if (text.isEmpty() || !text.front().isPrint()) return std::nullopt;
  return text.front();
}

IpInputHelper::IpInputHelper(QLineEdit* edit1, QLineEdit* edit2, QLineEdit* edit3, QLineEdit* edit4,
                               QObject* parent)
    : QObject(parent), edits_{edit1, edit2, edit3, edit4} {
  for (QLineEdit* edit : {edit1, edit2, edit3, edit4}) {
    if (edit != nullptr) edit->setMaxLength(kOctetMaxLength);
  }
}

void IpInputHelper::HookEdits() {
  if (hooked_) return;
  hooked_ = true;
  for (int i = 0; i < static_cast<int>(edits_.size()); ++i) {
    QLineEdit* edit = Edit(i);
    if (edit == nullptr) continue;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
  }
}

int IpInputHelper::IndexOf(const QObject* edit) const {
  for (int i = 0; i < static_cast<int>(edits_.size()); ++i) {
    // A cleared QPointer equals nullptr, so without the null test a null argument would match the
    // slot of a destroyed edit.
    if (edit != nullptr && edits_[static_cast<size_t>(i)] == edit) return i;
  }
  return -1;
}

QLineEdit* IpInputHelper::Edit(int index) const {
  return qobject_cast<QLineEdit*>(edits_[static_cast<size_t>(index)].data());
}

bool IpInputHelper::EditKeyPress(QLineEdit* edit, QChar key) {
  if (key == u'.') {
    FocusNext(edit);
    return false;
  }
  return IsDigitOrBackspace(key);
}

void IpInputHelper::EditChange(QLineEdit* edit) {
  // Text set by code in an edit without the focus moves nothing. Typing 192 moves on at the 2.
  if (edit->hasFocus() && edit->text().size() == edit->maxLength()) FocusNext(edit);
}

void IpInputHelper::FocusNext(QLineEdit* edit) {
  const int index = IndexOf(edit);
  if (index < 0 || index >= static_cast<int>(edits_.size()) - 1) return;
  QLineEdit* next = Edit(index + 1);
  if (next != nullptr && next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) {
    next->setFocus(Qt::OtherFocusReason);
  }
}

bool IpInputHelper::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<QChar> key = TypedCharacter(event);
  if (!key) return false;
  const int index = IndexOf(watched);
  QLineEdit* edit = index < 0 ? nullptr : Edit(index);
  // True stops the event, so a refused character, the dot included, never reaches the edit.
  return edit != nullptr && !EditKeyPress(edit, *key);
}
