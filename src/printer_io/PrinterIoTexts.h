#pragma once
// The language texts of this layer's reports ("_Err_OpenPort",
// "Lang_Word_ClosePortFail", "_MSG_Title_Error", ...): the shared texts of
// core::SharedTexts; before it exists (or for a key it lacks) the message texts of
// core::CurrentLanguage answer for the keys they hold and any other key answers as
// itself, so a report is never blank. A lookup installed in the session (tests)
// goes first.
#include <QString>

#include "printer_io/Session.h"

namespace printer {

void SetSharedTextLookup(SharedTextLookup lookup);
QString PrinterIoText(const QString& key);

}  // namespace printer
