#pragma once
// Version numbers inside texts, compared part by part.
#include <QString>

namespace core {

// The number after the first "V"/"v" that is followed by a digit or ".".
QString ExtractVersion(const QString& text);
// 1, 0 or -1 comparing dotted versions numerically part by part.
int CompareVersions(const QString& a, const QString& b);

}  // namespace core
