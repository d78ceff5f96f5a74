#pragma once
// The language texts of this layer's reports ("_Err_OpenPort",
// "Lang_Word_ClosePortFail", "_MSG_Title_Error", ...): the shared texts of
// core::SharedTexts; before it exists (or for a key it lacks) the message texts of
// core::CurrentLanguage answer for the keys they hold, any other key is read from
// the current language's section, and a key without a text answers as itself,
// so a report is never blank. A lookup installed in the session (tests)
// goes first.
#include <QString>
#include <cstdint>

#include "printer_io/Reply.h"
#include "printer_io/Session.h"

namespace printer {

void SetSharedTextLookup(SharedTextLookup lookup);
QString PrinterIoText(const QString& key);

// Text followed, on a line of its own, by why the session's last port open
// failed with Status, when the device layer can tell: a device this user may
// not open ("Lang_Err_PortPermission", naming the device and its group), one
// that is not there ("Lang_Err_PortGone"), one another program holds
// ("Lang_Err_PortBusy"), or a network printer that refused the connection,
// did not answer it or cannot be reached ("Lang_Err_NetRefused",
// "Lang_Err_NetNoAnswer", "Lang_Err_NetUnreachable", naming address:port).
// Text alone otherwise.
QString WithOpenFailureReason(const Session& session, const QString& text, std::int32_t status);

// Reports a port open that failed with Status and Text: a port held by other
// work is no fault, the user is asked to wait ("_MSG_Title_Message", as
// information); any other failure is an error ("_MSG_Title_Error").
void ReportOpenFailure(const Session& session, std::int32_t status, const QString& text);

// Reports a question that failed on the line with Status ("_Err_ReadData" as
// an error); nothing more when the port would not open again, as that open
// has said why.
void ReportFailedQuestion(const Session& session, const Status& status);
// ReportFailedQuestion when the line failed under the question (a printer that
// stayed silent is no failure); true when it did, and nothing more is asked.
bool ReportIfLineFailed(const Session& session, const Status& status);
// Reports a write that failed on the line with Status ("_Err_WriteData" as an
// error); nothing more when the port would not open again.
void ReportFailedWrite(const Session& session, const Status& status);

}  // namespace printer
