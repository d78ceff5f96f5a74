#include "service/ui/WaveCaptureWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/CurrentLanguage.h"
#include "core/ui/NamedWidget.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/TextCommands.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

WaveCaptureWindow::WaveCaptureWindow(QWidget* parent, qint64 cap) : QDialog(parent), buffer_(cap) {
  setObjectName(QStringLiteral("FormPrintTestWaveData"));
  auto* row = new QHBoxLayout(this);
  btnStart = core::Named<QPushButton>("btnStart", this);
  btnEnd = core::Named<QPushButton>("btnEnd", this);
  row->addWidget(btnStart);
  row->addWidget(btnEnd);
  connect(btnStart, &QPushButton::clicked, this, &WaveCaptureWindow::btnStartClick);
  connect(btnEnd, &QPushButton::clicked, this, &WaveCaptureWindow::btnEndClick);
  connect(&reader_, &CaptureReader::Finished, this, &WaveCaptureWindow::ReaderFinished);
  FormCreate();
}

WaveCaptureWindow::~WaveCaptureWindow() { StopCapture(); }

void WaveCaptureWindow::FormCreate() {
  setWindowTitle(QStringLiteral("FormPrintTestWaveData"));
  SetCaptionFromKey(btnStart, "FormCommandTest_btnSend1");
  SetCaptionFromKey(btnEnd, "FormCommandTest_btnSend2");
  SetRunning(false);
}

void WaveCaptureWindow::SetRunning(bool running) {
  btnStart->setEnabled(!running && !reader_.Running());
  btnEnd->setEnabled(running);
}

void WaveCaptureWindow::btnStartClick() {
  if (reader_.Running()) return;
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  printer::SendDoCmd(printer::CmdName_graph_sensor);
  buffer_.Clear();
  capturePort_ = std::move(port);
  reader_.Start([this](const QByteArray& piece) { return buffer_.Append(piece); });
  SetRunning(true);
}

void WaveCaptureWindow::btnEndClick() {
  if (!capturePort_) return;
  saveWhenFinished_ = true;
  reader_.RequestStop();
  SetRunning(false);
  if (!reader_.Running()) ReaderFinished();  // it ended at the cap already
}

void WaveCaptureWindow::ReaderFinished() {
  if (!saveWhenFinished_) {  // the cap was reached (the capture goes on until End), or the window closed
    SetRunning(capturePort_.has_value());
    return;
  }
  saveWhenFinished_ = false;
  capturePort_.reset();
  SetRunning(false);
  SaveCapture();
}

void WaveCaptureWindow::SaveCapture() {
  if (buffer_.Bytes().isEmpty()) return platform::ShowPlain(QStringLiteral("Data is null！"));
  const QString text = SensorCaptureText(buffer_.Bytes());
  platform::paths::EnsurePrivateDir(platform::paths::UserDataDir());
  const QString path = platform::ChooseFile({platform::FileRequest::Kind::Save, {},
                                             QStringLiteral("CSV 文件 (*.csv)"), platform::paths::UserDataDir(),
                                             QStringLiteral("wave.csv")});
  if (path.isEmpty()) return;
  const QString file = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".csv");
  if (!SaveSensorCapture(file, text))
    return platform::ShowError(core::Language().msgTitleError, QStringLiteral("ERRNO:,") + file);
  platform::ShowPlain(QStringLiteral("Save Successfully！"));
}

void WaveCaptureWindow::StopCapture() {
  if (!capturePort_) return;
  saveWhenFinished_ = false;
  reader_.RequestStop();
  capturePort_.reset();
}

void WaveCaptureWindow::closeEvent(QCloseEvent* event) {
  StopCapture();
  SetRunning(false);
  QDialog::closeEvent(event);
}

void WaveCaptureWindow::reject() {
  StopCapture();
  SetRunning(false);
  QDialog::reject();
}

}  // namespace service::ui
