#pragma once
// The developer marker files and the debug-mode answer that follows from them
// and from the start-up question.
#include <QString>

namespace core {

bool DebugMarkerExists();
bool DebugMarkerExists2();
bool AppMarkerExists();
QString GetTestMarkerPrefix();
bool TestModeMarkerExists();
QString GetTestModeCaptionTag();

// The start-up answer once the question was asked; before that, both markers exist.
bool IsDebugMode();

}  // namespace core
