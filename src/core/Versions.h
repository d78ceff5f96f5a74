#pragma once
// Version numbers inside texts, compared part by part.
#include <QString>

namespace core {

// The number after the first "V"/"v" that is followed by a digit or ".".
QString ExtractVersion(const QString& text);
// 1, 0 or -1 comparing dotted versions numerically part by part.
int CompareVersions(const QString& a, const QString& b);
// The dotted number of a version text as a printer or the firmware service
// reports it: what follows its "V" (ExtractVersion), else its first run of
// digits and dots ("T1.20.3" gives "1.20.3"); empty when it holds no digit.
QString VersionNumber(const QString& text);
// 1, 0 or -1 comparing two version texts by their numbers part by part, so
// "1.00.10" is newer than "1.00.9" and "V1.10.0" newer than "V1.2.0". A text
// without a number is older than any text with one.
int CompareVersionTexts(const QString& a, const QString& b);

}  // namespace core
