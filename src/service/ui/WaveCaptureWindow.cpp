#include "service/ui/WaveCaptureWindow.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/CurrentLanguage.h"
#include "core/ui/NamedWidget.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

WaveCaptureWindow::WaveCaptureWindow(QWidget* parent, qint64 cap)
    : CaptureWindow(parent), buffer_(std::make_shared<SensorBuffer>(cap)) {
  setObjectName(QStringLiteral("FormPrintTestWaveData"));
  auto* row = new QHBoxLayout(this);
  btnStart = core::Named<QPushButton>("btnStart", this);
  btnEnd = core::Named<QPushButton>("btnEnd", this);
  row->addWidget(btnStart);
  row->addWidget(btnEnd);
  connect(btnStart, &QPushButton::clicked, this, &WaveCaptureWindow::btnStartClick);
  connect(btnEnd, &QPushButton::clicked, this, &WaveCaptureWindow::btnEndClick);
  FormCreate();
}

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
  if (!SendStreamStart(printer::CmdName_graph_sensor)) return;
  buffer_->Clear();
  BeginCapture(std::move(port), [buffer = buffer_](const QByteArray& piece) { return buffer->Append(piece); });
}

void WaveCaptureWindow::btnEndClick() {
  if (!Capturing()) return;
  ending_ = true;
  reader_.RequestStop();
  SetRunning(false);
  if (!reader_.Running()) ReaderFinished();  // it has ended already; its Finished finds nothing left to do
}

void WaveCaptureWindow::SaveCapture() {
  if (buffer_->Bytes().isEmpty()) return platform::ShowPlain(QStringLiteral("Data is null！"));
  const QString text = SensorCaptureText(buffer_->Bytes());
  platform::paths::EnsurePrivateDir(platform::paths::UserDataDir());
  const QString path = platform::ChooseFile({platform::FileRequest::Kind::Save, {},
                                             QStringLiteral("CSV 文件 (*.csv)"), platform::paths::UserDataDir(),
                                             QStringLiteral("wave.csv")});
  if (path.isEmpty()) return;
  const std::optional<QString> file = SavePathAsked(path, QStringLiteral(".csv"));
  if (!file) return;
  if (!SaveSensorCapture(*file, text))
    return platform::ShowError(core::Language().msgTitleError, QStringLiteral("ERRNO:,") + *file);
  platform::ShowPlain(QStringLiteral("Save Successfully！"));
}

}  // namespace service::ui
