#pragma once
// A length edit between the printer's dots and the unit the pages show: what
// a reader shows and what a writer sends back.
#include <QString>
#include <optional>

#include "config_pages/PageFields.h"
#include "config_pages/Units.h"

namespace config {

class WritePlan;

// Shows Dots in the display unit and keeps them as what the printer sent;
// false (the edit as it was) when Dots is no number.
bool ShowDots(EditField& edit, const QString& dots, const LengthFormat& format);
// The dots to send for the edit: nothing when it is empty; the dots the printer
// sent when the user did not touch it; else its text converted from the display
// unit. A text that is no number is refused in the plan under Label.
std::optional<qint64> DotsToSend(const EditField& edit, WritePlan& plan, const QString& label,
                                 const LengthFormat& format);

}  // namespace config
