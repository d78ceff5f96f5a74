#pragma once
// The console's numbers as the user types them: the reply length, the repeat
// interval and the cycle limit. Each is checked and clamped when it is used,
// not only when its edit loses the focus; a text that is no whole number is
// refused with a message naming it.
#include <QString>
#include <optional>

namespace core {
struct CurrentLanguage;
}

namespace service {

inline constexpr int kMinReadLength = 1;
inline constexpr int kMaxReadLength = 256;
inline constexpr int kMinRepeatIntervalMs = 100;
// The pause after a failed repeated write, before the port is opened again.
inline constexpr int kFailedWritePauseMs = 6000;
// How long the "sent" tip shows.
inline constexpr int kSendTipMs = 3000;

// A whole number (blanks around it allowed), or nothing.
std::optional<int> WholeNumber(const QString& text);

// What a console number edit holds once it is read: the clamped value and the
// text the edit shows for it, or the message that refuses it.
struct ConsoleNumber {
  std::optional<int> value;
  QString text;
  QString refusal;
};

// The reply length, clamped to 1..256.
ConsoleNumber ReadLengthOf(const core::CurrentLanguage& language, const QString& text);
// The repeat interval in ms, 100 at least; a blank edit counts as 0.
ConsoleNumber RepeatIntervalOf(const core::CurrentLanguage& language, const QString& text);
// The number of cycles after which repeating stops; an empty edit is no limit
// (value empty, no refusal).
ConsoleNumber CycleLimitOf(const core::CurrentLanguage& language, const QString& text);

// Keys the interval edit lets through: backspace, Enter, delete and the digits.
bool IsIntervalKey(QChar key);

// The caption of the repeat box after Count cycles: its caption, two blanks,
// the count and the "times" text.
QString CycleCaption(const QString& caption, int count, const QString& times);

}  // namespace service
