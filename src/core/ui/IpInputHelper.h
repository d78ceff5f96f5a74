#pragma once
// Four edits that together hold one dotted IPv4 address, one octet each: they
// take digits and backspace only, "." moves to the next octet, and a full
// octet moves on by itself. Control keys (Tab, Enter, Delete, the clipboard
// shortcuts) pass untouched; pasted text is left to the form's own check.
#include <QObject>
#include <QPointer>
#include <array>
#include <optional>

class QLineEdit;

// The keys a number edit takes: the digits 0-9 and backspace.
bool IsDigitOrBackspace(QChar key);
// The printable character a key press types, the way a key-press handler sees
// it; nothing for other events and for control keys.
std::optional<QChar> TypedCharacter(const QEvent* event);

class IpInputHelper : public QObject {
  Q_OBJECT

 public:
  static constexpr int kOctetMaxLength = 3;

  // Keeps the edits (octet 1 to 4, not owned) and limits each to three characters.
  IpInputHelper(QLineEdit* edit1, QLineEdit* edit2, QLineEdit* edit3, QLineEdit* edit4, QObject* parent = nullptr);

  // Puts the helper's key and change handlers on the four edits; once is enough.
  void HookEdits();

  // False when the typed character is swallowed.
  bool EditKeyPress(QLineEdit* edit, QChar key);
  void EditChange(QLineEdit* edit);
  // Gives the focus to the octet after Edit when that one can take it; nothing
  // after the fourth octet or for an edit that is not one of the four.
  void FocusNext(QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int IndexOf(const QObject* edit) const;
  // The edit of an octet; nullptr once it is gone or being destroyed.
  QLineEdit* Edit(int index) const;

  // Kept as QObjects: an edit being destroyed still sends events through the
  // filter after its QLineEdit part is gone, so only qobject_cast may tell
  // whether one is still an edit.
  std::array<QPointer<QObject>, 4> edits_;
  bool hooked_ = false;
};
