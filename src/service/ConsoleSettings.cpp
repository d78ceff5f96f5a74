#include "service/ConsoleSettings.h"

#include <algorithm>
#include <limits>

#include "core/LanguageTexts.h"

namespace service {

namespace {

ConsoleNumber Clamped(const core::CurrentLanguage& language, const QString& text, int min, int max) {
  const std::optional<int> number = WholeNumber(text);
  if (!number) return {std::nullopt, text, core::NotWholeNumberText(language, text)};
  const int value = std::clamp(*number, min, max);
  return {value, value == *number ? text : QString::number(value), {}};
}

}  // namespace

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? std::optional(value) : std::nullopt;
}

ConsoleNumber ReadLengthOf(const core::CurrentLanguage& language, const QString& text) {
  return Clamped(language, text, kMinReadLength, kMaxReadLength);
}

ConsoleNumber RepeatIntervalOf(const core::CurrentLanguage& language, const QString& text) {
  const QString shown = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
  return Clamped(language, shown, kMinRepeatIntervalMs, std::numeric_limits<int>::max());
}

ConsoleNumber CycleLimitOf(const core::CurrentLanguage& language, const QString& text) {
  if (text.isEmpty()) return {std::nullopt, text, {}};
  const std::optional<int> number = WholeNumber(text);
  if (!number) return {std::nullopt, text, core::NotWholeNumberText(language, text)};
  return {*number, text, {}};
}

bool IsIntervalKey(QChar key) {
  const char16_t u = key.unicode();
  return u == 8 || u == 13 || u == 127 || (u >= u'0' && u <= u'9');
}

QString CycleCaption(const QString& caption, int count, const QString& times) {
  return caption + QStringLiteral("  ") + QString::number(count) + times;
}

}  // namespace service
