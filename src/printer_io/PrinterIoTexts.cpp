/*
 * Turns the status of a failed port open, question or write into a message that the session shows.
 * Each key is resolved by PrinterIoText, which asks the current session for a lookup, while the
 * report goes to the session passed in. For an open, WithOpenFailureReason extends the text, and
 * ReportOpenFailure shows the text it is given without adding a reason itself. Failed questions
 * and writes share ReportFailure and differ in their key.
 */
#include "printer_io/PrinterIoTexts.h"

#include <cerrno>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/TextEdits.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/PortAccess.h"

namespace printer {

namespace {

QString FallbackText(const QString& key) {
  if (const core::SharedTexts* texts = core::Context().Find<core::SharedTexts>()) {
    const QString text = texts->Text(key);
    // An empty shared text counts as missing, so the search goes on below.
    if (!text.isEmpty()) return text;
  }
  if (key == u"_Err_OpenPort") return core::Language().errOpenPort;
  if (key == u"_MSG_Title_Error") return core::Language().msgTitleError;
  if (key == u"_Err_CreatePrinter") return core::Language().errCreatePrinter;
  const QString text = core::LangCurrentText(key);
  // For example, "_Err_ReadData" is none of the three keys above: with no shared text and no entry
  // in the language section, the user sees "_Err_ReadData" itself.
  return text.isEmpty() ? key : text;
}

// The text that says why a network printer's connection failed; empty for a
// reason the user cannot act on.
QString ConnectFailureKey(int error) {
  switch (error) {
    case ECONNREFUSED:
      return QStringLiteral("Lang_Err_NetRefused");
    case ETIMEDOUT:
      return QStringLiteral("Lang_Err_NetNoAnswer");
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EHOSTDOWN:
      return QStringLiteral("Lang_Err_NetUnreachable");
    default:
      return {};
  }
}

}  // namespace

void SetSharedTextLookup(SharedTextLookup lookup) { CurrentSession().SetTextLookup(std::move(lookup)); }

QString PrinterIoText(const QString& key) {
  const SharedTextLookup lookup = CurrentSession().TextLookup();
  // An installed lookup answers alone: even an empty result is returned, without trying
  // FallbackText.
  return lookup ? lookup(key) : FallbackText(key);
}

QString WithOpenFailureReason(const Session& session, const QString& text, std::int32_t status) {
  namespace dev = platform::device;
  // Replaces the caller's text instead of extending it, since waiting is all the user has to do.
  if (status == PortHeldByTransfer) return PrinterIoText(QStringLiteral("msgTransferRunning"));
  const dev::OpenFailure failure = dev::PortOpenFailure(session.Handle());
  if (failure.status != status || failure.device.isEmpty()) return text;  // another step failed (lock, handle)
  QString reason;
  // Without a group the permission text cannot be filled, so the case falls through to the connect
  // error and, if that has no key either, leaves the text as it was.
  if (status == dev::kErrPermission && !failure.group.isEmpty()) {
    reason = core::FormatPercent(PrinterIoText(QStringLiteral("Lang_Err_PortPermission")),
                                 {failure.device, failure.group, failure.group});
  } else if (status == dev::kErrNoDevice) {
    reason = core::FormatPercent(PrinterIoText(QStringLiteral("Lang_Err_PortGone")), {failure.device});
  } else if (status == dev::kErrBusy) {
    reason = core::FormatPercent(PrinterIoText(QStringLiteral("Lang_Err_PortBusy")), {failure.device});
  } else if (const QString key = ConnectFailureKey(failure.connectError); !key.isEmpty()) {
    reason = core::FormatPercent(PrinterIoText(key), {failure.device});
  }
  return reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason;
}

void ReportOpenFailure(const Session& session, std::int32_t status, const QString& text) {
  if (status == PortHeldByTransfer) session.ReportNotice(PrinterIoText(QStringLiteral("_MSG_Title_Message")), text);
  else session.ReportError(PrinterIoText(QStringLiteral("_MSG_Title_Error")), text);
}

namespace {

void ReportFailure(const Session& session, const Status& status, const QString& key) {
  if (status.Code() == PortReopenFailed) return;
  session.ReportError(PrinterIoText(QStringLiteral("_MSG_Title_Error")), PrinterIoText(key));
}

}  // namespace

void ReportFailedQuestion(const Session& session, const Status& status) {
  ReportFailure(session, status, QStringLiteral("_Err_ReadData"));
}

bool ReportIfLineFailed(const Session& session, const Status& status) {
  // A silent printer or a partial reply gives false, just as success does. PortReopenFailed gives
  // true although nothing is shown, so the caller still stops asking.
  if (!status.LineFailed()) return false;
  ReportFailedQuestion(session, status);
  return true;
}

void ReportFailedWrite(const Session& session, const Status& status) {
  ReportFailure(session, status, QStringLiteral("_Err_WriteData"));
}

}  // namespace printer
