#pragma once
// The printer's resolution with the values derived from it, and the one the
// program knows: what the printer last asked answered, 203 dpi until then.
#include <QString>
#include <optional>

#include "core/Guarded.h"

namespace config {

struct PrinterResolution {
  QString dpiText = QStringLiteral("203");
  int dpi = 203;
  int dotsPerMm = 8;            // 12 at 300 dpi, else 8 (also at 600)
  int maxImageWidthDots = 864;  // 1248 at 300 dpi, else 864
  // The highest image: a metre of label, the longest the printers print.
  int maxImageHeightDots = 8000;  // 12000 at 300 dpi, else 8000
};

// Nothing when the text is not a whole number.
std::optional<PrinterResolution> ResolutionFromText(const QString& dpiText);

// The resolution of the printer last asked, owned by the application context.
// Written on the GUI thread and read by the reading threads too, so every
// access takes the lock and the four values always belong together.
class KnownResolution {
 public:
  PrinterResolution Get() const { return value_.Get(); }
  void Set(const PrinterResolution& resolution) { value_.Set(resolution); }
  // Stores a resolution text and the values derived from it. False (values
  // unchanged) when the text is not a whole number.
  bool ApplyDpiText(const QString& dpiText);

 private:
  core::Guarded<PrinterResolution> value_;
};

}  // namespace config
