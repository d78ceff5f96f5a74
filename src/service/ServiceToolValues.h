#pragma once
// The values the calibration and test dialogs check and build before they
// reach the printer. A text that is no whole number is refused (nullopt), so
// the caller can say so before anything is sent or any button changes.
#include <QByteArray>
#include <QString>
#include <optional>

#include "program/value_lists/ValueList.h"

namespace core {
struct CurrentLanguage;
}

namespace service {

enum class PressureAxis { X, Y, Z };
// The pressure edit's value clamped: empty is "0"; X and Y to 0..1, Z to 100..400.
std::optional<QString> CheckPressureValue(const QString& text, PressureAxis axis);
// The blow time: empty is "0" and nothing more; else clamped to Min..Max.
std::optional<QString> CheckBlowTime(const QString& text, int min, int max);

// Why Text cannot serve as a whole number: empty, no whole number, or, when a
// range is given, outside Min..Max. Nothing when it can.
struct WholeNumberRange {
  qint64 min, max;
};
enum class WholeNumberFault { Empty, NotANumber, OutOfRange };
std::optional<WholeNumberFault> WholeNumberFieldFault(const QString& text,
                                                      std::optional<WholeNumberRange> range = std::nullopt);
// The same as Language's message that names the field captioned Caption.
std::optional<QString> WholeNumberFieldProblem(const core::CurrentLanguage& language, const QString& caption,
                                               const QString& text,
                                               std::optional<WholeNumberRange> range = std::nullopt);

// What a box says of a text the command line cannot carry inside its quotes
// (a double quote, CR, LF or NUL): "Lang_Err_TextNotSendable".
QString RefusedValueText(const core::CurrentLanguage& language);

// The arm modes 0 to 4 with their captions ("lblArmMode_Item1" .. "lblArmMode_Item5").
valuelists::ValueList BuildArmModeList(const core::CurrentLanguage& language);

// What a code-page step sets in the text protocol: the caption's piece after
// the first ":", trimmed; for a caption without ":" (a model that names its
// code pages) the list's value for it, as the configuration page writes it;
// nullopt when there is neither.
std::optional<QString> CodePageStepValue(const QString& caption, const QString& listValue);

// Hexadecimal pairs to the characters of those codes: blanks are skipped, a
// last lone digit dropped; nullopt when a pair is not hexadecimal (a line
// break between pairs makes such a pair).
std::optional<QString> HexTextToStr(const QString& text);

// The largest key the packet's 16-bit length can carry.
inline constexpr qint64 kMaxKeyBytes = 0xFFFF;
// The key download's packet: the key's length (16 bits, little-endian) and the
// key; nullopt for a key longer than kMaxKeyBytes, whose length would wrap.
std::optional<QByteArray> BuildKeyPacket(const QByteArray& key);

}  // namespace service
