#include "printer_io/Session.h"

#include "core/AppContext.h"
#include "core/CommandsMessage.h"
#include "printer_io/PrinterIoObjects.h"

namespace printer {

void Session::ReportError(const QString& title, const QString& text) const {
  if (const ErrorSink sink = errorSink_.Get()) sink(title, text);
}

void Session::ReportNotice(const QString& title, const QString& text) const {
  if (const ErrorSink sink = noticeSink_.Get()) sink(title, text);
  else ReportError(title, text);
}

void Session::PassIoMessage(const core::CommandsMessage& message) const {
  if (const IoMessageSink sink = messageSink_.Get()) sink(message);
}

void MakePrinterIoObjects(core::AppContext& context) { context.EmplaceIfMissing<Session>(); }

}  // namespace printer
