#pragma once
// Lengths between the printer's dots and the unit the pages show, and the
// density range that follows the command language.
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog/PageFacts.h"

namespace config {

struct LengthFormat {
  QString dpiText;        // anything but "300" and "600" counts as 203 dpi
  QString unitName;       // "mm" or "Inch"
  bool unchanged = false;  // the model keeps its lengths as the printer sends them
};

// Each answers false when its input is not a number; an empty input leaves
// the output as it was.
// Dots to the display unit; millimetres round half to even at 300 and 600 dpi
// and truncate at 203 dpi; inches have two decimals.
bool CcC(const QString& dotsText, QString& text, const LengthFormat& format);
// The same with the millimetres rounded half up (pre-printed paper length).
bool PrePaperHeightCcC(const QString& dotsText, QString& text, const LengthFormat& format);
// Display unit to dots.
bool BbB(const QString& text, QString& dotsText, const LengthFormat& format);

struct DensityRange {
  std::optional<int> min, max;  // nothing: the limits stay as they are
  QString label;                // the range label of the common page
};
DensityRange DensityRangeFor(const QString& protocolText, const catalog::PageFacts& model, int protocolMode,
                             const QString& langId, const QString& toWord);

}  // namespace config
