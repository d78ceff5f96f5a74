/*
 * Builds the title in two stages: the caption mode picks and joins the main parts, then the debug
 * codes are appended in any mode.
 */
#include "main_window/WindowTitle.h"

namespace mainwindow {

QString ComposeWindowTitle(const TitleParts& parts) {
  const QString gap = QStringLiteral("  ");
  QString title;
  switch (parts.captionMode) {
    case 2: title = parts.caption + gap + parts.version + gap + parts.partComp; break;
    case 1: {
      title = parts.modeOneCaption + gap + parts.version;
      // With caption "M", version "1.0" and an empty name, Always gives "M  1.0  ()" and
      // WhenNotEmpty gives "M  1.0".
      const bool named = parts.displayNameRule == DisplayNameRule::Always ||
                         (parts.displayNameRule == DisplayNameRule::WhenNotEmpty && !parts.displayName.isEmpty());
      if (named) title += gap + u'(' + parts.displayName + u')';
      break;
    }
    default: title = parts.caption + gap + parts.version; break;
  }
  if (parts.debugCodes)
    title += QStringLiteral(" (") + parts.debugCodes->first + u' ' + parts.debugCodes->second + u')';
  return title;
}

}  // namespace mainwindow
