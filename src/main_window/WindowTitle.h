#pragma once
// The main windows' title from the edition's caption mode. The full and the
// compact window share the rule and differ in their texts and in when the
// edition's display name is added.
#include <QString>
#include <optional>

namespace mainwindow {

enum class DisplayNameRule {
  WhenNotEmpty,  // mode 1 adds "  (name)" only for a name
  Always,        // mode 1 adds "  (name)", an empty name too
  Never,         // mode 1 adds nothing
};

struct TitleParts {
  int captionMode = 0;
  QString caption;         // first part in modes 0 and 2
  QString modeOneCaption;  // first part in mode 1
  QString version;
  QString partComp;  // third part in mode 2 (shared text "Lang_CaptionPartComp")
  QString displayName;
  DisplayNameRule displayNameRule = DisplayNameRule::WhenNotEmpty;
  // In debug mode: the tool type and the edition code, appended in parentheses.
  std::optional<std::pair<QString, QString>> debugCodes;
};

// Mode 2: caption, version, part text; mode 1: mode-one caption, version and
// perhaps the display name; any other mode: caption and version. The parts are
// joined by two blanks.
QString ComposeWindowTitle(const TitleParts& parts);

}  // namespace mainwindow
