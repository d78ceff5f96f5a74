#pragma once
// The keyword texts of printer-parameter values and a few codes, so every part
// of the program writes "on", "cutter" or "STA" the same way.
#include <QString>

namespace core {

inline const QString kOnText = QStringLiteral("on"), kOffText = QStringLiteral("off");
inline constexpr int kZero = 0, kOne = 1, kTwo = 2;
inline const QString kTearText = QStringLiteral("tear"), kPeelText = QStringLiteral("peel"),
                     kCutterText = QStringLiteral("cutter"), kRollCutterText = QStringLiteral("roll_cutter"),
                     kNoneText = QStringLiteral("none"), kRecycleText = QStringLiteral("recycle");
inline const QString kOnText1 = QStringLiteral("on"), kOffText1 = QStringLiteral("off");
inline const QString kOnText2 = QStringLiteral("on"), kOffText2 = QStringLiteral("off");
inline const QString kOnText3 = QStringLiteral("on"), kOffText3 = QStringLiteral("off");
inline const QString kStaText = QStringLiteral("STA"), kApText = QStringLiteral("AP");
inline const QString kYesText = QStringLiteral("YES"), kNoText = QStringLiteral("NO");
inline const QString kOnText4 = QStringLiteral("on"), kOffText4 = QStringLiteral("off");
inline const QString kSevenText = QStringLiteral("7"), kZeroText = QStringLiteral("0"),
                     kThreeText = QStringLiteral("3");
inline constexpr int kIgnoreCaseYes = 1, kIgnoreCaseNo = 0;
inline const QString kOneText1 = QStringLiteral("1"), kZeroText1 = QStringLiteral("0"),
                     kOneText2 = QStringLiteral("1"), kZeroText2 = QStringLiteral("0");
// States of the firmware download frame: distinct values.
inline constexpr int kStateA = 1, kStateB = 2, kStateC = 3;

// "on"/"off" of the first pair map to the second pair; anything else is kept.
inline QString MapOnOff(const QString& value) {
  if (value == kOnText1) return kOnText2;
  if (value == kOffText1) return kOffText2;
  return value;
}

}  // namespace core
