#include "service/ui/CaptureWindow.h"

#include <QCloseEvent>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "platform/Dialogs.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace service::ui {

CaptureWindow::CaptureWindow(QWidget* parent) : QDialog(parent) {
  connect(&reader_, &CaptureReader::Finished, this, &CaptureWindow::ReaderFinished);
}

CaptureWindow::~CaptureWindow() { StopCapture(); }

bool CaptureWindow::SendStreamStart(const QByteArray& command) {
  printer::Session& session = printer::CurrentSession();
  const printer::Status sent = printer::SendDo(session, command);
  if (!sent.Ok()) printer::ReportFailedWrite(session, sent);
  return sent.Ok();
}

void CaptureWindow::BeginCapture(printer::Connection port, CaptureReader::Sink sink) {
  capturePort_ = std::move(port);
  reader_.Start(std::move(sink));
  SetRunning(true);
}

void CaptureWindow::ReaderFinished() {
  // A sink that takes no more, or a line that is gone, ends the capture as End
  // would: a window that looked as if it still captured would drop the
  // printer's stream unseen, or wait on a line that brings nothing more.
  const bool sinkEnded = capturePort_ && reader_.EndedBySink();
  const bool lineLost = capturePort_ && reader_.EndedByLostLine();
  if (!ending_ && !sinkEnded && !lineLost) {
    SetRunning(capturePort_.has_value());
    return;
  }
  ending_ = false;
  capturePort_.reset();
  SetRunning(false);
  if (lineLost)
    platform::ShowError(core::Language().msgTitleError, core::Language().errReadData);
  else if (sinkEnded && !SinkFailed())
    platform::ShowPlain(core::LangCurrentText(kCaptureCapKey));
  CaptureEnded();
}

void CaptureWindow::StopCapture() {
  if (!capturePort_) return;
  ending_ = false;
  reader_.RequestStop();
  capturePort_.reset();
}

void CaptureWindow::closeEvent(QCloseEvent* event) {
  StopCapture();
  SetRunning(false);
  QDialog::closeEvent(event);
}

void CaptureWindow::reject() {
  StopCapture();
  SetRunning(false);
  QDialog::reject();
}

}  // namespace service::ui
