#pragma once
// The switch of the configuration pages' five length edits between
// millimetres and inches. It converts all five texts or none: the first text
// that is not a number stops it and is named, and the caller keeps every edit
// and the unit as they were. Numbers are read and written with '.' as the
// decimal separator whatever the locale.
#include <QString>
#include <array>

namespace mainwindow {

enum class LengthUnitKind { Millimetre, Inch };

// txtMaxiMumLen, txtZPrintWidth, txtDLabelWidth, txtDColumnOffse, txtDRowOffset.
inline constexpr int kConvertedLengths = 5;
using LengthTexts = std::array<QString, kConvertedLengths>;

struct LengthConversion {
  LengthTexts texts;     // the converted texts; the input's when a text failed
  int failedIndex = -1;  // the first text that is not a number in the unit it is in
  bool Ok() const { return failedIndex < 0; }
};

// Converts texts written in the other unit into To. An empty text stays empty.
// Into inches: the first four are whole millimetres, the fifth a decimal
// number read up to its first stray character; each is divided by 25.4 and
// written with two decimals. Into millimetres: each is a decimal number of
// inches, multiplied by 25.4 and written as whole millimetres. Halves round
// away from zero.
LengthConversion ConvertLengthTexts(const LengthTexts& texts, LengthUnitKind to);

// The unit's name as the pages and the parameter files know it: "mm" or "Inch".
QString LengthUnitName(LengthUnitKind unit);

}  // namespace mainwindow
